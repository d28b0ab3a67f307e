/*
 * Draws a string as a row of pictures, one per character, whose paths are built from the path of
 * the 0 picture. setGlyphs() fixes that path and the cell size, relayout() sizes the node to the
 * row, and draw() asks glyphImage() for each cell.
 */
#include "ui/TextAtlas.h"

#include <cctype>

#include "render/Renderer.h"
#include "scene/ImageInfo.h"

namespace sky {

namespace {
const char* signName(char c) {
    switch (c) {
        case '.':
            return "dot";
        case ',':
            return "comma";
        case ':':
            return "colon";
        case '/':
            return "slash";
        case '+':
            return "plus";
        case '-':
            return "minus";
        case '%':
            return "percent";
        default:
            return nullptr;
    }
}
constexpr const char kZeroTail[] = "0.png";
// Leaves out the terminating null, giving 5.
constexpr size_t kZeroTailLength = sizeof kZeroTail - 1;
}  // namespace

bool TextAtlas::isGlyphPath(const std::string& p) {
    // Strictly longer, so a bare "0.png" is refused.
    return p.size() > kZeroTailLength &&
           p.compare(p.size() - kZeroTailLength, kZeroTailLength, kZeroTail) == 0;
}

TextAtlas::TextAtlas() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<TextAtlas> TextAtlas::create(const std::string& text, const std::string& zeroPicture, Size cell) {
    RefPtr<TextAtlas> atlas(new TextAtlas());
    atlas->m_text = text;
    atlas->setGlyphs(zeroPicture, cell);
    return atlas;
}

void TextAtlas::setString(const std::string& text) {
    m_text = text;
    relayout();
}

void TextAtlas::setGlyphs(const std::string& zeroPicture, Size cell) {
    SKY_ASSERT(zeroPicture.empty() || isGlyphPath(zeroPicture), "the 0 picture's path must end in \"0.png\"");
    SKY_ASSERT(cell.width >= 0.f && cell.height >= 0.f, "a cell size cannot be negative");
    m_glyphs = zeroPicture;
    m_cell = cell;
    // One missing dimension is enough to replace both with the picture's size.
    if ((m_cell.width <= 0.f || m_cell.height <= 0.f) && !zeroPicture.empty())
        m_cell = imageSize(zeroPicture);
    relayout();
}

std::string TextAtlas::glyphImage(char c) const {
    if (m_glyphs.empty()) return std::string();
    // Cuts "0.png" off, so "digit_0.png" becomes "digit_". This relies on the path check in
    // setGlyphs().
    std::string stem = m_glyphs.substr(0, m_glyphs.size() - kZeroTailLength);
    // The cast matters because isalnum() is undefined for negative values, which a plain char can
    // hold.
    if (std::isalnum(static_cast<unsigned char>(c))) return stem + c + ".png";
    if (const char* name = signName(c)) return stem + name + ".png";
    return std::string();
}

void TextAtlas::relayout() {
    // Counts bytes, so a character that takes two bytes in UTF-8 takes two cells.
    setContentSize({m_cell.width * static_cast<float>(m_text.size()), m_cell.height});
}

void TextAtlas::draw(Renderer& renderer, const Affine& world, float opacity) {
    if (m_glyphs.empty() || opacity <= 0.f) return;
    for (size_t i = 0; i < m_text.size(); ++i) {
        std::string image = glyphImage(m_text[i]);
        // The cell stays blank but keeps its place, since positions come from the index: with 20
        // pixel cells the third character is at x = 40 regardless.
        if (image.empty()) continue;
        Affine at = world * Affine{1.f, 0.f, 0.f, 1.f, m_cell.width * static_cast<float>(i), 0.f};
        renderer.drawImage(image, at, m_cell, getColor(), opacity);
    }
}

}  // namespace sky
