/*
 * Draws one line of text in a node that is kept exactly as large as the measured text. Changes to
 * the string or font size therefore end in measure().
 */
#include "ui/Text.h"

#include "render/Renderer.h"

namespace sky {

Text::Text() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Text> Text::create(const std::string& text, float fontSize) {
    RefPtr<Text> t(new Text());
    // Set directly, because setFontSize() measures straight afterwards and once is enough.
    t->m_text = text;
    t->setFontSize(fontSize);
    return t;
}

void Text::setString(const std::string& text) {
    m_text = text;
    measure();
}

void Text::setFontSize(float designPixels) {
    SKY_ASSERT(designPixels > 0.f, "a font size must be positive");
    m_fontSize = designPixels;
    measure();
}

void Text::measure() {
    setContentSize(TextMetrics::current().measure(m_text, m_fontSize));
}

void Text::draw(Renderer& renderer, const Affine& world, float opacity) {
    if (m_text.empty() || opacity <= 0.f) return;
    renderer.drawText(m_text, m_fontSize, world, getContentSize(), TextAlign::Center, tinted(m_textColor),
                      opacity);
}

}  // namespace sky
