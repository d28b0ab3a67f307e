/*
 * Drives popups through the view manager and checks position, scale, touch blocking, callback
 * order and game state before, during and after each 0.3 s move. One routine walks a popup through
 * opening and closing, and a Motion holds the values expected for one way of moving. Every test
 * registers TouchView before the popup, because that is the view expected on top, with the game
 * running again, once the popup has gone.
 */
#include "game/PopViewBase.h"

#include <gtest/gtest.h>

#include "GameFlowFixture.h"
#include "LogCapture.h"
#include "ui/TouchDispatcher.h"

namespace {

using skytest::GameFlowTest;
using skytest::TestPopup;
using skytest::TestView;

// Where "animNode" starts, rests and ends for each way of opening and closing.
struct Motion {
    int type;
    sky::Vec2 openedAt;
    float openedScale;
    sky::Vec2 closedAt;
    float closedScale;
};

class PopupTest : public GameFlowTest {
protected:
    // Call this once per test. The journal is compared as a whole, so entries from an earlier
    // cycle would break the checks.
    void openAndClose(const Motion& m) {
        SCOPED_TRACE(m.type);
        TestPopup* popup = registerView<TestPopup>(SetView, m.type, &journal);
        run();
        const float top = sky::Director::instance().getVisibleSize().height;
        sky::Node* anim = popup->anim();
        anim->setPosition(40.f, 60.f);  // where the layout put it; only the centre type keeps it

        ViewMgr::getInstance()->addView(SetView);
        EXPECT_EQ(state(), Paused);
        EXPECT_TRUE(popup->swallow()->isVisible());
        // The start depends on the type: one screen height up, the popup's own point, or the
        // layout position left untouched.
        const sky::Vec2 startsAt = m.type == FromTop ? sky::Vec2(0.f, top)
                                   : m.type == FromPoint ? popup->point
                                                         : sky::Vec2(40.f, 60.f);
        EXPECT_EQ(anim->getPosition(), startsAt);
        // Read before any time passes: the slide from the top begins at full size, the other two
        // grow from nothing.
        EXPECT_EQ(anim->getScale(), m.type == FromTop ? 1.f : 0.f);

        seconds(0.15f);  // half-way
        EXPECT_TRUE(popup->isAnimating());
        EXPECT_TRUE(popup->swallow()->isVisible());
        EXPECT_EQ(journal, std::vector<std::string>{"enter"});
        seconds(0.15f);
        EXPECT_FALSE(popup->isAnimating());
        // The blocking layout has to be hidden at rest, or the popup's own buttons could not be
        // reached.
        EXPECT_FALSE(popup->swallow()->isVisible());
        EXPECT_EQ(journal, (std::vector<std::string>{"enter", "enterActionOver"}));
        EXPECT_EQ(anim->getPosition(), m.openedAt);
        EXPECT_EQ(anim->getScale(), m.openedScale);

        popup->close();
        seconds(0.15f);
        EXPECT_TRUE(popup->swallow()->isVisible());
        // The popup stays the top view until its way out is finished; only then may the view below
        // take over.
        EXPECT_EQ(topId(), SetView);
        seconds(0.15f);
        EXPECT_EQ(anim->getPosition(), m.closedAt);
        EXPECT_EQ(anim->getScale(), m.closedScale);
        // The popup has left its parent but is still read here, so something other than the scene
        // must keep it alive.
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_EQ(journal, (std::vector<std::string>{"enter", "enterActionOver", "exit", "exitActionOver"}));
        EXPECT_EQ(topId(), TouchView);
        EXPECT_EQ(state(), Running);
    }
};

TEST_F(PopupTest, FromTheTop) {
    registerView<TestView>(TouchView, 15);
    const float top = sky::Director::instance().getVisibleSize().height;
    openAndClose({FromTop, {0.f, 0.f}, 1.f, {0.f, top}, 1.f});
}

// The popup travels from its point to (0, top) while it grows, so the layout position (40, 60) is
// lost, and it ends at (300, 500) with scale 0.
TEST_F(PopupTest, FromAPoint) {
    registerView<TestView>(TouchView, 15);
    const float top = sky::Director::instance().getVisibleSize().height;
    openAndClose({FromPoint, {0.f, top}, 1.f, {300.f, 500.f}, 0.f});
}

// Only the scale changes here; the position stays at (40, 60) throughout.
TEST_F(PopupTest, FromTheCentre) {
    registerView<TestView>(TouchView, 15);
    openAndClose({FromCentre, {40.f, 60.f}, 1.f, {40.f, 60.f}, 0.f});
}

// Touches go nowhere while the popup moves, and pass again once it rests.
TEST_F(PopupTest, TouchesAreSwallowedOnlyWhileItMoves) {
    TestView* board = registerView<TestView>(TouchView, 15);
    // The pad is as large as the board, so a tap counts whenever nothing above it takes the touch.
    sky::RefPtr<sky::Layout> pad = sky::Layout::create(board->getContentSize());
    pad->setTouchEnabled(true);
    int taps = 0;
    pad->setClickListener([&taps](sky::Widget*) { ++taps; });
    board->addChild(pad);
    registerView<TestPopup>(SetView, FromTop, &journal);
    run();
    sky::TouchDispatcher touches;
    touches.install();
    // Touches are only queued, so a frame has to run before the count can change.
    auto tap = [this] {
        sky::Director::instance().queueTouch({sky::TouchPhase::Began, {500.f, 500.f}});
        sky::Director::instance().queueTouch({sky::TouchPhase::Ended, {500.f, 500.f}});
        frames(1);
    };

    tap();
    EXPECT_EQ(taps, 1);
    ViewMgr::getInstance()->addView(SetView);
    tap();
    EXPECT_EQ(taps, 1);
    seconds(0.3f);
    tap();
    EXPECT_EQ(taps, 2);
}

// A popup whose layout lacks its parts still opens and closes, and says so once.
TEST_F(GameFlowTest, APopupWithoutItsPartsStillClosesAndResumes) {
    struct Bare : PopViewBase {
        Bare() { setTag(SetView); }
        void enter() override { enterAction(FromTop); }
        void exit() override {}
        void onNotify(void*, int, void*) override {}
    };
    registerView<TestView>(TouchView, 15);
    Bare* bare = registerView<Bare>();
    run();
    skytest::LogCapture log;
    ViewMgr::getInstance()->addView(SetView);
    EXPECT_EQ(state(), Paused);
    EXPECT_FALSE(bare->isAnimating());
    // No frame runs between this call and the checks: with nothing to move, the popup must leave
    // at once.
    bare->exitAction(FromTop);
    EXPECT_EQ(topId(), TouchView);
    EXPECT_EQ(state(), Running);
    EXPECT_EQ(log.count(sky::LogLevel::Error), 1u);
}

}  // namespace
