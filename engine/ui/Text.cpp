/*
 * Draws a string centred in a box that the text metrics measure, with an optional outline made of
 * shifted copies. Changing the string or the font size measures again, so the content size is
 * current before the next draw; the outline doesn't count towards it and can reach past the box.
 */
#include "ui/Text.h"

#include <array>
#include <cmath>

#include "render/Renderer.h"

namespace sky {

namespace {
// The eight directions of an outline's copies, worked out once: every outlined
// text draws them on every frame.
struct Direction {
    float x, y;
};
const std::array<Direction, 8>& outlineDirections() {
    static const std::array<Direction, 8> directions = [] {
        std::array<Direction, 8> d{};
        for (int i = 0; i < 8; ++i) {
            // Steps of 45 degrees in radians. Each direction has length 1, so an outline 2 wide
            // shifts its diagonal copies by about 1.41 on both axes.
            const float angle = static_cast<float>(i) * 0.7853982f;
            d[static_cast<size_t>(i)] = {std::cos(angle), std::sin(angle)};
        }
        return d;
    }();
    return directions;
}
}  // namespace

Text::Text() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Text> Text::create(const std::string& text, float fontSize) {
    RefPtr<Text> t(new Text());
    // Set directly, since setFontSize() measures the text anyway.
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
        for (const Direction& d : outlineDirections()) {
            Affine shift;
            shift.tx = m_outlineWidth * d.x;
            shift.ty = m_outlineWidth * d.y;
            // The shift applies before the world transform, so the outline turns and scales with
            // the text.
            renderer.drawText(m_text, m_fontSize, world * shift, getContentSize(), TextAlign::Center,
                              m_outlineColor, opacity);
        }
    }
    // Drawn last, to lie over the outline copies.
    renderer.drawText(m_text, m_fontSize, world, getContentSize(), TextAlign::Center, tinted(m_textColor),
                      opacity);
}

}  // namespace sky
