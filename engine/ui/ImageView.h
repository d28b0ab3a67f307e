// ImageView: an image widget. Its content size follows the image until a size
// is set, after which the image is stretched over that size (bars that show a
// part of their length, gauge cells) and later images keep it.
// Anchor (0.5, 0.5) by default.
//
// Thread rule: game thread only.
#pragma once

#include <string>

#include "ui/Widget.h"

namespace sky {

class ImageView : public Widget {
public:
    /// `path` is an asset path; empty makes an image view that draws nothing.
    static RefPtr<ImageView> create(const std::string& path = "");

    void loadTexture(const std::string& path);
    const std::string& getImage() const { return m_image; }
    /// Fixes the size: later images are stretched over it.
    void setContentSize(Size size) override;
    /// Whether a size was set (rather than taken from the image).
    bool hasCustomSize() const { return m_customSize; }

    /// Frame animations go through loadTexture.
    bool setImage(const std::string& path) override;
    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    const char* typeName() const override { return "ImageView"; }

protected:
    ImageView();

private:
    std::string m_image;
    bool m_customSize = false;
};

}  // namespace sky
