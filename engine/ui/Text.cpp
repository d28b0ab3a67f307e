#include "ui/Text.h"

#include <cmath>

#include "render/Renderer.h"

namespace sky {

Text::Text() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Text> Text::create(const std::string& text, float fontSize) {
    RefPtr<Text> t(new Text());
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

void Text::setOutline(Color3B color, float width) {
    SKY_ASSERT(width >= 0.f, "an outline width cannot be negative");
    m_outlineColor = color;
    m_outlineWidth = width;
}

void Text::measure() {
    setContentSize(TextMetrics::current().measure(m_text, m_fontSize));
}

void Text::draw(Renderer& renderer, const Affine& world, float opacity) {
    if (m_text.empty() || opacity <= 0.f) return;
    if (m_outlineWidth > 0.f) {
        // Eight copies around the text make a ring as wide as asked.
        for (int i = 0; i < 8; ++i) {
            const float angle = static_cast<float>(i) * 0.7853982f;
            Affine shift;
            shift.tx = m_outlineWidth * std::cos(angle);
            shift.ty = m_outlineWidth * std::sin(angle);
            renderer.drawText(m_text, m_fontSize, world * shift, getContentSize(), TextAlign::Center,
                              m_outlineColor, opacity);
        }
    }
    renderer.drawText(m_text, m_fontSize, world, getContentSize(), TextAlign::Center, tinted(m_textColor),
                      opacity);
}

}  // namespace sky
