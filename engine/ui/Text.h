// Text: one line of text. Its content size is the text's size as the current
// TextMetrics measure it (the renderer's real font, or the headless
// approximation), taken again whenever the text or the font size changes.
// Anchor (0.5, 0.5) by default.
//
// The text colour is multiplied by the node's colour (white by default). An
// optional outline (a ring of copies in the outline colour behind the text, not
// tinted by the node's colour) keeps the text readable on any background.
//
// Thread rule: game thread only.
#pragma once

#include <string>

#include "ui/Widget.h"

namespace sky {

class Text : public Widget {
public:
    static constexpr float kDefaultFontSize = 36.f;  // design pixels

    /// `text` is UTF-8.
    static RefPtr<Text> create(const std::string& text = "", float fontSize = kDefaultFontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontSize(float designPixels);
    float getFontSize() const { return m_fontSize; }
    void setTextColor(Color3B color) { m_textColor = color; }
    Color3B getTextColor() const { return m_textColor; }
    /// An outline `width` design pixels wide; 0 removes it. The content size does
    /// not change: the outline may reach `width` beyond the text box.
    void setOutline(Color3B color, float width);
    float getOutlineWidth() const { return m_outlineWidth; }

    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    const char* typeName() const override { return "Text"; }

protected:
    Text();

private:
    void measure();

    std::string m_text;
    float m_fontSize = kDefaultFontSize;
    Color3B m_textColor = Color3B::white();
    Color3B m_outlineColor = Color3B::black();
    float m_outlineWidth = 0.f;
};

}  // namespace sky
