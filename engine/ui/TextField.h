// TextField: an editable line of text in a box of its own size. A tap on the
// field gives it the keyboard; a touch that begins anywhere else, leaving the
// scene or dying takes it away. At most one field has the keyboard.
//
// Keyboard input comes from the host: on the desktop the window forwards typed
// text to getFocused()->insertText() and Backspace to deleteBackward(), and
// Return to detachKeyboard(). Start the platform's text input while
// getFocused() is not null.
//
// Texts are UTF-8; lengths count code points. Shown left-aligned, the
// placeholder in grey while the text is empty, with a caret while focused.
// Anchor (0.5, 0.5) by default.
//
// Thread rule: game thread only.
#pragma once

#include <string>

#include "ui/Widget.h"

namespace sky {

class TextField : public Widget {
public:
    static constexpr float kDefaultFontSize = 36.f;  // design pixels

    static RefPtr<TextField> create(const std::string& placeholder = "", float fontSize = kDefaultFontSize,
                                    Size box = {});
    ~TextField() override;

    /// The field with the keyboard, or null.
    static TextField* getFocused();

    /// Replaces the text (cut to the maximum length).
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setPlaceHolder(const std::string& text) { m_placeholder = text; }
    const std::string& getPlaceHolder() const { return m_placeholder; }
    /// Code points the field accepts; 0 for no limit.
    void setMaxLength(int codePoints);
    int getMaxLength() const { return m_maxLength; }
    void setFontSize(float designPixels);
    float getFontSize() const { return m_fontSize; }
    void setTextColor(Color3B color) { m_textColor = color; }
    Color3B getTextColor() const { return m_textColor; }

    void attachKeyboard();
    void detachKeyboard();
    bool isKeyboardAttached() const { return getFocused() == this; }
    /// Typed text; control characters are dropped and the maximum length holds.
    void insertText(const std::string& utf8);
    /// Removes the last code point.
    void deleteBackward();

    void onExit() override;
    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    const char* typeName() const override { return "TextField"; }

protected:
    TextField();
    void onTouchEnded(Touch& touch) override;

private:
    std::string m_text;
    std::string m_placeholder;
    int m_maxLength = 0;
    float m_fontSize = kDefaultFontSize;
    Color3B m_textColor = Color3B::white();
};

}  // namespace sky
