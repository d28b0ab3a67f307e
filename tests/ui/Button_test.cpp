/*
 * Sends touches through the scene to one button and checks the events it logs, the image it shows
 * and the calls it makes when drawn. SetUp fixes the image size, then builds the button around the
 * point that the tests press. Events of the listeners land in the log inherited from the fixture,
 * so a test can check their order as well as their kind.
 */
#include "ui/Button.h"

#include <gtest/gtest.h>

#include "RecordingRenderer.h"
#include "UiFixture.h"
#include "scene/ImageInfo.h"
#include "ui/Layout.h"

namespace sky {
namespace {

class ButtonTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Answers 200 x 80 for any path, so the tests need no image files. It has to be in place
        // before create, because the button takes its size from the normal image.
        setImageSizeProvider([](const std::string&) { return Size{200.f, 80.f}; });
        button = Button::create("res/n.png", "res/p.png", "res/d.png");
        button->setName("btn");
        button->setPosition(540.f, 960.f);  // centred there: x 440..640, y 920..1000
        listen(*button);
        scene->addChild(button);
    }
    void TearDown() override {
        // The provider is not part of the fixture and would outlast this test if it stayed set.
        setImageSizeProvider(nullptr);
        UiFixture::TearDown();
    }

    RefPtr<Button> button;
    const Vec2 inside{540.f, 960.f};
    const Vec2 outside{900.f, 300.f};
};

TEST_F(ButtonTest, ClicksOnlyWhenReleasedInside) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves;
        Vec2 end;
        bool cancelled;
        bool clicks;
    };
    // The box spans 440..640 by 920..1000, so the border case ends on its upper right corner and
    // still counts as inside.
    const Case cases[] = {
        {"released where pressed", {}, {540.f, 960.f}, false, true},
        {"released on the border", {}, {640.f, 1000.f}, false, true},
        {"pressed and released outside it", {}, {900.f, 300.f}, false, false},
        {"slid out and back in", {{900.f, 300.f}, {560.f, 950.f}}, {560.f, 950.f}, false, true},
        {"slid out and released there", {{900.f, 300.f}}, {900.f, 300.f}, false, false},
        {"cancelled inside", {}, {540.f, 960.f}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same button serves all cases; front() and back() below need a log that holds one
        // touch only.
        log.clear();
        touch(TouchPhase::Began, inside);
        for (Vec2 m : c.moves) touch(TouchPhase::Moved, m);
        touch(c.cancelled ? TouchPhase::Cancelled : TouchPhase::Ended, c.end);
        bool clicked = std::find(log.begin(), log.end(), "btn:click") != log.end();
        EXPECT_EQ(clicked, c.clicks);
        EXPECT_EQ(log.front(), "btn:began");
        // A click is logged after the ended event, so a release that clicks leaves btn:click as
        // the last entry.
        EXPECT_EQ(log.back(), c.clicks ? "btn:click" : c.cancelled ? "btn:cancelled" : "btn:ended");
    }
}

TEST_F(ButtonTest, ShowsTheImageOfItsState) {
    EXPECT_EQ(button->getContentSize(), (Size{200.f, 80.f}));  // from the normal image
    EXPECT_EQ(button->getCurrentImage(), "res/n.png");
    touch(TouchPhase::Began, inside);
    EXPECT_EQ(button->getCurrentImage(), "res/p.png");
    touch(TouchPhase::Moved, outside);
    EXPECT_EQ(button->getCurrentImage(), "res/n.png");
    touch(TouchPhase::Moved, inside);
    EXPECT_EQ(button->getCurrentImage(), "res/p.png");
    touch(TouchPhase::Ended, inside);
    EXPECT_EQ(button->getCurrentImage(), "res/n.png");
    button->setEnabled(false);
    EXPECT_EQ(button->getCurrentImage(), "res/d.png");

    RefPtr<Button> plain = Button::create("res/only.png");
    plain->setEnabled(false);
    EXPECT_EQ(plain->getCurrentImage(), "res/only.png");  // no disabled image: the normal one
}

TEST_F(ButtonTest, ADisabledButtonPassesTheTouchOnAndNeverClicks) {
    RefPtr<Layout> below = Layout::create({1080.f, 1920.f});
    below->setName("below");
    below->setTouchEnabled(true);
    listen(*below);
    // z -1 puts the layout behind the button. The button has listeners too, so a log with nothing
    // from it shows that it took no part.
    scene->addChild(below, -1);
    button->setEnabled(false);
    tap(inside);
    EXPECT_EQ(log, (std::vector<std::string>{"below:began", "below:ended", "below:click"}));
}

TEST_F(ButtonTest, DrawsItsImageAndTitleOverItsWholeBox) {
    button->setTitleText("OK");
    button->setTitleFontSize(44.f);
    button->setTitleColor({10, 20, 30});
    button->setContentSize({300.f, 100.f});                       // stretches the images
    // The provider still says 200 x 80 for these paths, so a reload that took the image size again
    // would fail the 300 x 100 checks below.
    button->loadTextures("res/n.png", "res/p.png", "res/d.png");  // a change of colour keeps the size
    testing::RecordingRenderer r;
    Director::instance().drawScene(r);
    ASSERT_EQ(r.summary(), (std::vector<std::string>{"image:res/n.png", "text:OK"}));
    EXPECT_EQ(r.calls[0].size, (Size{300.f, 100.f}));
    // The left edge: 540 - 300 / 2 = 390.
    EXPECT_FLOAT_EQ(r.calls[0].world.apply(Vec2{}).x, 390.f);  // anchored by its centre
    EXPECT_EQ(r.calls[1].size, (Size{300.f, 100.f}));
    EXPECT_FLOAT_EQ(r.calls[1].fontSize, 44.f);
    EXPECT_EQ(r.calls[1].color, (Color4B{10, 20, 30, 255}));
}

}  // namespace
}  // namespace sky
