/*
 * Shows a string as a row of pictures, one per byte, with each path built from the path of the 0
 * picture. Changing the text or the pictures ends in relayout, which keeps the content size in
 * step with the row. Drawing and glyphImage both get their paths from writeGlyphImage, so they
 * agree on which characters have a picture.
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
// Less the terminating NUL that sizeof counts, which leaves 5.
constexpr size_t kZeroTailLength = sizeof kZeroTail - 1;
}  // namespace

bool TextAtlas::isGlyphPath(const std::string& p) {
    // Strictly longer, so a bare "0.png" with nothing before it is refused.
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
    // One zero side is enough to drop both: {40, 0} takes the picture's whole size.
    if ((m_cell.width <= 0.f || m_cell.height <= 0.f) && !zeroPicture.empty())
        m_cell = imageSize(zeroPicture);
    relayout();
}

std::string TextAtlas::glyphImage(char c) const {
    std::string path;
    return writeGlyphImage(c, path) ? path : std::string();
}

bool TextAtlas::writeGlyphImage(char c, std::string& path) const {
    if (m_glyphs.empty()) return false;
    const char* name = signName(c);
    // The cast matters because isalnum is undefined for negative values, which UTF-8 bytes above
    // 127 can be.
    const bool digitOrLetter = std::isalnum(static_cast<unsigned char>(c)) != 0;
    if (!digitOrLetter && !name) return false;
    // Needs the ending setGlyphs asserts: "a/n_0.png" is cut to "a/n_", so ':' gives
    // "a/n_colon.png".
    path.assign(m_glyphs, 0, m_glyphs.size() - kZeroTailLength);
    if (digitOrLetter) {
        path += c;
    } else {
        path += name;
    }
    path += ".png";
    return true;
}

void TextAtlas::relayout() {
    setContentSize({m_cell.width * static_cast<float>(m_text.size()), m_cell.height});
}

void TextAtlas::draw(Renderer& renderer, const Affine& world, float opacity) {
    if (m_glyphs.empty() || opacity <= 0.f) return;
    for (size_t i = 0; i < m_text.size(); ++i) {
        if (!writeGlyphImage(m_text[i], m_drawPath)) continue;
        // The offset uses the byte index, so skipped characters leave a gap: with 20-wide cells,
        // index 2 starts at x = 40.
        Affine at = world * Affine{1.f, 0.f, 0.f, 1.f, m_cell.width * static_cast<float>(i), 0.f};
        renderer.drawImage(m_drawPath, at, m_cell, getColor(), opacity);
    }
}

}  // namespace sky
