/*
 * Holds a line of UTF-8 text that is edited at its end, and tracks which field has the keyboard in
 * one shared pointer. Typed text passes through insertText() into setString(), which applies the
 * length limit, so edits cannot exceed it. Drawing shows the text or the placeholder, then the
 * caret if this field has the keyboard.
 */
#include "ui/TextField.h"

#include "render/Renderer.h"

namespace sky {

namespace {

// Does not own the field, so the destructor and onExit() must clear it or it would dangle.
TextField* g_focused = nullptr;

constexpr Color3B kPlaceholderColor{160, 160, 160};
constexpr float kCaretWidth = 3.f;

bool isContinuation(unsigned char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx; all others start a code point.
    return (c & 0xC0) == 0x80;
}

// The first `count` code points of s.
std::string firstCodePoints(const std::string& s, size_t count) {
    // Cuts just before the code point after the last wanted one: two code points of "héllo" are
    // three bytes, "hé".
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(s[i]))) continue;
        if (seen == count) return s.substr(0, i);
        ++seen;
    }
    return s;
}

}  // namespace

TextField::TextField() {
    setTouchEnabled(true);
    setAnchorPoint({0.5f, 0.5f});
}

TextField::~TextField() {
    if (g_focused == this) g_focused = nullptr;
}

RefPtr<TextField> TextField::create(const std::string& placeholder, float fontSize, Size box) {
    RefPtr<TextField> field(new TextField());
    field->m_placeholder = placeholder;
    field->setFontSize(fontSize);
    field->setContentSize(box);
    return field;
}

TextField* TextField::getFocused() {
    return g_focused;
}

void TextField::setString(const std::string& text) {
    // The conditional builds a new string before the assignment, so setMaxLength() can pass m_text
    // itself to trim it.
    m_text = m_maxLength > 0 ? firstCodePoints(text, static_cast<size_t>(m_maxLength)) : text;
}

void TextField::setMaxLength(int codePoints) {
    SKY_ASSERT(codePoints >= 0, "a maximum length cannot be negative");
    m_maxLength = codePoints;
    setString(m_text);
}

void TextField::setFontSize(float designPixels) {
    SKY_ASSERT(designPixels > 0.f, "a font size must be positive");
    m_fontSize = designPixels;
}

void TextField::attachKeyboard() {
    g_focused = this;
}

void TextField::detachKeyboard() {
    if (g_focused == this) g_focused = nullptr;
}

void TextField::insertText(const std::string& utf8) {
    std::string typed;
    // Compared as unsigned, because bytes of multi-byte characters may be negative as plain char
    // and would be dropped.
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) typed += c;
    setString(m_text + typed);
}

void TextField::deleteBackward() {
    if (m_text.empty()) return;
    // Steps back over continuation bytes to the start of the last code point, so erasing never
    // leaves half a character.
    size_t end = m_text.size() - 1;
    while (end > 0 && isContinuation(static_cast<unsigned char>(m_text[end]))) --end;
    m_text.erase(end);
}

void TextField::onExit() {
    detachKeyboard();
    Widget::onExit();
}

void TextField::onTouchEnded(Touch& touch) {
    // A finger that slides off before lifting does not focus the field.
    if (isEnabled() && hitTest(touch.location)) attachKeyboard();
}

void TextField::draw(Renderer& renderer, const Affine& world, float opacity) {
    if (opacity <= 0.f) return;
    Size box = getContentSize();
    if (!m_text.empty())
        renderer.drawText(m_text, m_fontSize, world, box, TextAlign::Left, tinted(m_textColor), opacity);
    else if (!m_placeholder.empty())
        renderer.drawText(m_placeholder, m_fontSize, world, box, TextAlign::Left, kPlaceholderColor, opacity);
    if (!isKeyboardAttached()) return;
    float x = m_text.empty() ? 0.f : TextMetrics::current().measure(m_text, m_fontSize).width;
    float h = m_fontSize;
    // Puts the caret after the text and centres it vertically: a 36 pixel font in a box 60 high
    // starts at y = 12.
    Affine at = world * Affine{1.f, 0.f, 0.f, 1.f, x, (box.height - h) * 0.5f};
    Color3B c = tinted(m_textColor);
    renderer.fillRect(at, {kCaretWidth, h}, Color4B{c.r, c.g, c.b, static_cast<uint8_t>(255.f * opacity)});
}

}  // namespace sky
