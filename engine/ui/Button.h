// Button: a touchable image with an optional title, clicked by a touch that is
// released inside it. It shows its pressed image while the finger is down
// inside it and its disabled image while disabled; a missing pressed or
// disabled image falls back to the normal one.
//
// The content size follows the normal image until a size is set; after that
// the images are stretched over it, later images included (a shop button keeps
// its size when it changes colour). Anchor (0.5, 0.5) by default: a button is
// placed by its centre.
//
// Thread rule: game thread only.
#pragma once

#include <string>

#include "ui/Widget.h"

namespace sky {

class Button : public Widget {
public:
    static constexpr float kDefaultTitleSize = 36.f;  // design pixels

    /// Image paths are asset paths; empty ones leave that state without a picture.
    static RefPtr<Button> create(const std::string& normal = "", const std::string& pressed = "",
                                 const std::string& disabled = "");

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    /// Also takes the image's size as the content size, unless a size was set.
    void loadTextureNormal(const std::string& path);
    void loadTexturePressed(const std::string& path) { m_pressed = path; }
    void loadTextureDisabled(const std::string& path) { m_disabled = path; }
    const std::string& getNormalImage() const { return m_normal; }
    const std::string& getPressedImage() const { return m_pressed; }
    const std::string& getDisabledImage() const { return m_disabled; }
    /// The image drawn in the current state.
    const std::string& getCurrentImage() const;

    /// One line centred on the button.
    void setTitleText(const std::string& text) { m_title = text; }
    const std::string& getTitleText() const { return m_title; }
    void setTitleFontSize(float designPixels) { m_titleSize = designPixels; }
    float getTitleFontSize() const { return m_titleSize; }
    void setTitleColor(Color3B color) { m_titleColor = color; }
    Color3B getTitleColor() const { return m_titleColor; }

    /// Fixes the size: images are stretched over it from now on.
    void setContentSize(Size size) override;
    /// Frame animations swap the normal image.
    bool setImage(const std::string& path) override;
    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    const char* typeName() const override { return "Button"; }

protected:
    Button();

private:
    std::string m_normal, m_pressed, m_disabled;
    bool m_customSize = false;
    std::string m_title;
    float m_titleSize = kDefaultTitleSize;
    Color3B m_titleColor = Color3B::white();
};

}  // namespace sky
