/*
 * Picks one of three image paths from the widget's state and hands it, then the title, to the
 * renderer. The button stores only paths and reads an image's size just to set its own content
 * size. Automatic sizing goes through Widget::setContentSize, while the override here marks the
 * size as chosen and ends it.
 */
#include "ui/Button.h"

#include "render/Renderer.h"
#include "scene/ImageInfo.h"

namespace sky {

Button::Button() {
    setTouchEnabled(true);
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Button> Button::create(const std::string& normal, const std::string& pressed,
                              const std::string& disabled) {
    RefPtr<Button> button(new Button());
    button->loadTextures(normal, pressed, disabled);
    return button;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    loadTextureNormal(normal);
    m_pressed = pressed;
    m_disabled = disabled;
}

void Button::loadTextureNormal(const std::string& path) {
    m_normal = path;
    if (m_customSize || path.empty()) return;
    Size size = imageSize(path);
    // The qualified call skips the override, which would set m_customSize and freeze the size at
    // the first image. A size with a zero side leaves the previous one in place.
    if (size.width > 0.f && size.height > 0.f) Widget::setContentSize(size);
}

void Button::setContentSize(Size size) {
    m_customSize = true;
    Widget::setContentSize(size);
}

bool Button::setImage(const std::string& path) {
    loadTextureNormal(path);
    return true;
}

const std::string& Button::getCurrentImage() const {
    if (!isEnabled()) return m_disabled.empty() ? m_normal : m_disabled;
    if (isHighlighted()) return m_pressed.empty() ? m_normal : m_pressed;
    return m_normal;
}

void Button::draw(Renderer& renderer, const Affine& world, float opacity) {
    if (opacity <= 0.f) return;
    Size size = getContentSize();
    const std::string& image = getCurrentImage();
    if (!image.empty()) renderer.drawImage(image, world, size, getColor(), opacity);
    // Drawn after the image so it lies on top.
    if (!m_title.empty())
        renderer.drawText(m_title, m_titleSize, world, size, TextAlign::Center, m_titleColor, opacity);
}

}  // namespace sky
