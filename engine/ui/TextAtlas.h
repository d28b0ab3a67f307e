// TextAtlas: a short text (a number, usually) drawn from one picture per
// character, side by side in cells of one size. It is given the picture of
// the character 0, a path ending in "0.png"; the picture of any other
// character lies beside it, with that 0 replaced by the character itself for
// digits and letters, or by "dot", "comma", "colon", "slash", "plus", "minus"
// or "percent" for those signs. Other characters leave their cell empty.
// For example with "res/common/digit_0.png", '7' is "res/common/digit_7.png".
//
// The cell size is given, or else taken from the 0 picture. The content size
// is the row of cells. Anchor (0.5, 0.5) by default.
//
// Thread rule: game thread only.
#pragma once

#include <string>

#include "ui/Widget.h"

namespace sky {

class TextAtlas : public Widget {
public:
    /// True for a path that can name the 0 picture (it ends in "0.png").
    static bool isGlyphPath(const std::string& zeroPicture);

    static RefPtr<TextAtlas> create(const std::string& text = "", const std::string& zeroPicture = "",
                                    Size cell = {});

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    /// `zeroPicture` empty or a glyph path; `cell` in pixels, (0, 0) takes the 0 picture's size.
    void setGlyphs(const std::string& zeroPicture, Size cell = {});
    const std::string& getGlyphs() const { return m_glyphs; }
    Size getCellSize() const { return m_cell; }
    /// The picture of one character, or empty when the character has none.
    std::string glyphImage(char c) const;

    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    const char* typeName() const override { return "TextAtlas"; }

protected:
    TextAtlas();

private:
    void relayout();
    /// Writes the picture path of c into `path`; false when c has no picture.
    bool writeGlyphImage(char c, std::string& path) const;

    std::string m_text;
    std::string m_glyphs;
    Size m_cell;
    // Reused by draw for each glyph's path, so that drawing allocates nothing
    // once the longest path has been written.
    std::string m_drawPath;
};

}  // namespace sky
