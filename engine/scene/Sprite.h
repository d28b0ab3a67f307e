// A node that shows one image file, stretched over its content size. The
// content size starts as the image's own size.
//
// Thread rule: game thread only.
#pragma once

#include <string>

#include "scene/Node.h"

namespace sky {

class Sprite : public Node {
public:
    /// A sprite of the image at `path` (an asset path such as "res/turret/1.png");
    /// an empty path makes an empty sprite that draws nothing.
    static RefPtr<Sprite> create(const std::string& path = "");

    const std::string& getImage() const { return m_image; }
    /// Shows another image and takes its size as the content size.
    bool setImage(const std::string& path) override;
    /// Mirrors the picture without changing the node's geometry.
    void setFlippedX(bool flipped) { m_flipX = flipped; }
    void setFlippedY(bool flipped) { m_flipY = flipped; }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }

    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    const char* typeName() const override { return "Sprite"; }

protected:
    Sprite() = default;

private:
    std::string m_image;
    bool m_flipX = false;
    bool m_flipY = false;
};

}  // namespace sky
