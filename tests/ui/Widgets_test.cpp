/*
 * Checks each widget in a running scene by the exact sizes it reports and the exact draw calls it
 * makes. Text is measured by a fixed rule and pictures have made-up sizes, so an expected number
 * can be worked out by hand from the strings and paths in a test. Touches go in through the
 * fixture and take effect in the next frame, while drawing happens only when a test calls draw(),
 * after which the details of each call are read from the renderer. The text metrics and the
 * picture sizes are global settings, put in place before each test and taken away after it.
 */
#include <gtest/gtest.h>

#include "RecordingRenderer.h"
#include "UiFixture.h"
#include "scene/ImageInfo.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"
#include "ui/TextField.h"

namespace sky {
namespace {

// Ten pixels per byte at every font size, one font size tall: easy to check.
class FixedMetrics : public TextMetrics {
public:
    // Counts bytes, not characters: an accented letter that takes two bytes in UTF-8 is 20 wide.
    Size measure(const std::string& text, float fontSize) override {
        return {10.f * float(text.size()), fontSize};
    }
};

class WidgetsTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // From here on the global setting points at a member of this test object, so TearDown has
        // to clear it before the object goes.
        TextMetrics::setCurrent(&metrics);
        // Every picture is 30 x 40, except the big ones.
        setImageSizeProvider([](const std::string& path) {
            return path.find("big") != std::string::npos ? Size{300.f, 400.f} : Size{30.f, 40.f};
        });
    }
    void TearDown() override {
        TextMetrics::setCurrent(nullptr);
        setImageSizeProvider(nullptr);
        UiFixture::TearDown();
    }
    // Returns one short text per draw call of this frame. Tests index renderer.calls from 0 after
    // a second draw as well, so they count on each frame starting an empty recording.
    std::vector<std::string> draw() {
        Director::instance().drawScene(renderer);
        return renderer.summary();
    }

    FixedMetrics metrics;
    testing::RecordingRenderer renderer;
};

TEST_F(WidgetsTest, TextTakesItsSizeFromTheFontMetrics) {
    RefPtr<Text> text = Text::create("Level", 40.f);
    EXPECT_EQ(text->getContentSize(), (Size{50.f, 40.f}));
    text->setString("Lv 12");
    text->setFontSize(20.f);
    // "Lv 12" has five bytes like "Level", so the width stays 50 and only the height follows the
    // new font size.
    EXPECT_EQ(text->getContentSize(), (Size{50.f, 20.f}));

    TextMetrics::setCurrent(nullptr);      // headless: 0.55 em per code point
    text->setString("\xC3\xA9t\xC3\xA9");  // "ete" with accents: 3 code points, 5 bytes
    // The font size is still 20, so this expects 33 x 25. Counting bytes instead of code points
    // would give a width of 55.
    EXPECT_FLOAT_EQ(text->getContentSize().width, 3.f * 0.55f * 20.f);
    EXPECT_FLOAT_EQ(text->getContentSize().height, 1.25f * 20.f);
}

TEST_F(WidgetsTest, TextDrawsInItsColourTintedByTheNode) {
    RefPtr<Text> text = Text::create("Hi", 30.f);
    text->setTextColor({54, 94, 130});
    scene->addChild(text);
    EXPECT_EQ(draw(), (std::vector<std::string>{"text:Hi"}));
    EXPECT_EQ(renderer.calls[0].color, (Color4B{54, 94, 130, 255}));
    text->setColor({255, 0, 255});
    draw();
    // The two colours multiply per channel: 94 x 0 / 255 takes the green away, while red and blue
    // meet 255 and stay as they were.
    EXPECT_EQ(renderer.calls[0].color, (Color4B{54, 0, 130, 255}));
}

TEST_F(WidgetsTest, ATextFieldTypesWhileItHasTheKeyboard) {
    RefPtr<TextField> field = TextField::create("name", 30.f, {400.f, 60.f});
    field->setPosition(540.f, 960.f);
    field->setMaxLength(4);
    scene->addChild(field);
    EXPECT_EQ(TextField::getFocused(), nullptr);

    tap({540.f, 960.f});
    ASSERT_EQ(TextField::getFocused(), field.get());
    field->insertText("ab\n\x7F");     // control characters are dropped
    // The escape ends before the x because x is no hex digit; a letter from a to f there would be
    // read as part of it.
    field->insertText("\xC3\xA9xyz");  // a two-byte character counts once; the rest is cut
    EXPECT_EQ(field->getString(), "ab\xC3\xA9x");
    field->deleteBackward();
    field->deleteBackward();  // takes both bytes of the accented letter
    EXPECT_EQ(field->getString(), "ab");

    tap({100.f, 100.f});  // a touch elsewhere ends typing
    EXPECT_EQ(TextField::getFocused(), nullptr);
    tap({540.f, 960.f});
    // The test still holds a reference, so the field outlives its removal: the keyboard is given
    // up on leaving the scene, not on destruction.
    field->removeFromParent();  // and so does leaving the scene
    EXPECT_EQ(TextField::getFocused(), nullptr);
}

TEST_F(WidgetsTest, ATextFieldShowsItsPlaceholderUntilThereIsText) {
    RefPtr<TextField> field = TextField::create("Type here", 30.f, {400.f, 60.f});
    scene->addChild(field);
    EXPECT_EQ(draw(), (std::vector<std::string>{"text:Type here"}));
    field->setString("Bob");
    field->attachKeyboard();
    EXPECT_EQ(draw(), (std::vector<std::string>{"text:Bob", "rect"}));  // the caret, after the text
    // "Bob" measures 3 x 10. Taking the difference of the two origins keeps the field's own
    // position out of the check.
    EXPECT_FLOAT_EQ(renderer.calls[1].world.apply(Vec2{}).x - renderer.calls[0].world.apply(Vec2{}).x, 30.f);
}

TEST_F(WidgetsTest, ATextAtlasDrawsOnePictureACharacter) {
    RefPtr<TextAtlas> atlas = TextAtlas::create("12.5%", "res/num/d_0.png");
    EXPECT_EQ(atlas->getCellSize(), (Size{30.f, 40.f}));  // the 0 picture's size
    // Five characters in cells of 30 make 150; the dot and the percent sign are as wide as the
    // digits.
    EXPECT_EQ(atlas->getContentSize(), (Size{150.f, 40.f}));
    atlas->setString("x7?");
    scene->addChild(atlas);
    EXPECT_EQ(draw(), (std::vector<std::string>{"image:res/num/d_x.png", "image:res/num/d_7.png"}));
    EXPECT_FLOAT_EQ(renderer.calls[1].world.apply(Vec2{}).x - renderer.calls[0].world.apply(Vec2{}).x, 30.f);
    // A slash in a file name would be read as a folder, so this character's picture is named with
    // a word.
    EXPECT_EQ(atlas->glyphImage('/'), "res/num/d_slash.png");
    EXPECT_EQ(atlas->glyphImage('?'), "");  // no picture: an empty cell
    EXPECT_FALSE(TextAtlas::isGlyphPath("res/num/d_1.png"));
}

TEST_F(WidgetsTest, AnImageViewFollowsItsImageUntilGivenASize) {
    RefPtr<ImageView> image = ImageView::create("res/small.png");
    EXPECT_EQ(image->getContentSize(), (Size{30.f, 40.f}));
    image->loadTexture("res/big.png");
    EXPECT_EQ(image->getContentSize(), (Size{300.f, 400.f}));
    image->setContentSize({75.f, 40.f});  // a gauge cell a quarter full
    image->loadTexture("res/small.png");
    // Once a size has been set by hand, loading another picture no longer changes it.
    EXPECT_EQ(image->getContentSize(), (Size{75.f, 40.f}));
    scene->addChild(image);
    draw();
    ASSERT_EQ(renderer.calls.size(), 1u);
    // The picture is drawn at the widget's size, not at its own 30 x 40.
    EXPECT_EQ(renderer.calls[0].size, (Size{75.f, 40.f}));
}

TEST_F(WidgetsTest, ALayoutFillsItsBackgroundFadedByItsOpacity) {
    RefPtr<Layout> layout = Layout::create({200.f, 100.f});
    scene->addChild(layout);
    EXPECT_TRUE(draw().empty());  // transparent by default
    layout->setBackgroundColor({0, 0, 0, 200});
    layout->setOpacity(128);
    ASSERT_EQ(draw(), (std::vector<std::string>{"rect"}));
    EXPECT_EQ(renderer.calls[0].size, (Size{200.f, 100.f}));
    // 200 x 128 / 255 is 100.4, cut to 100.
    EXPECT_EQ(renderer.calls[0].color.a, 100);
}

TEST_F(WidgetsTest, AClippingLayoutClipsDrawingAndTouches) {
    RefPtr<Layout> window = Layout::create({100.f, 100.f});
    window->setPosition(500.f, 500.f);
    window->setClippingEnabled(true);
    RefPtr<Layout> inside = Layout::create({300.f, 300.f});  // sticks out of the window
    inside->setName("inside");
    inside->setTouchEnabled(true);
    inside->setBackgroundColor({1, 2, 3, 255});
    listen(*inside);
    window->addChild(inside);
    scene->addChild(window);

    EXPECT_EQ(draw(), (std::vector<std::string>{"push", "rect", "pop"}));
    EXPECT_EQ(renderer.calls[0].clip.size, (Size{100.f, 100.f}));
    tap({700.f, 700.f});  // on `inside`, outside the window
    EXPECT_TRUE(log.empty());
    tap({550.f, 550.f});
    EXPECT_FALSE(log.empty());

    window->setClippingEnabled(false);
    // The one rectangle belongs to `inside`; the window has no background and draws nothing
    // itself. Without clipping the push and pop around its children go, and the child stays
    // attached.
    EXPECT_EQ(draw(), (std::vector<std::string>{"rect"}));
    EXPECT_EQ(window->getChildrenCount(), 1u);
}

}  // namespace
}  // namespace sky
