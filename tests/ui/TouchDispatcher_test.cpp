/*
 * Checks which widgets take a touch, in what order, and what they hear until it ends. Tests build
 * overlapping boxes with box(), add them to the scene directly or under plain nodes, send touch
 * phases and compare the shared log with the expected list. Since the log keeps the order of
 * events across widgets, it shows front-to-back order as well as who was left out. Tests with
 * several touches clear it in between.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "ui/Layout.h"

namespace sky {
namespace {

using Log = std::vector<std::string>;

// Both helpers return a reference the test may keep. box() leaves adding the widget to the caller,
// while layer() adds its node to the scene itself.
class TouchDispatcherTest : public testing::UiFixture {
protected:
    /// A touchable box placed by its bottom-left corner.
    RefPtr<Layout> box(const std::string& name, Rect r, bool swallow) {
        RefPtr<Layout> b = Layout::create(r.size);
        b->setName(name);
        b->setPosition(r.origin);
        b->setTouchEnabled(true);
        b->setSwallowTouches(swallow);
        listen(*b);
        return b;
    }
    /// A full-screen container layer that is no widget of its own.
    RefPtr<Node> layer(int z) {
        RefPtr<Node> l = Node::create();
        l->setContentSize({1080.f, 1920.f});
        scene->addChild(l, z);
        return l;
    }
};

TEST_F(TouchDispatcherTest, OverlappingLayersTakeTouchesFrontToBackUntilOneSwallows) {
    // The game's stack: a HUD button, a full-screen touch layer above it that only listens,
    // and a popup cover above both that swallows while it is shown.
    RefPtr<Node> hud = layer(10), board = layer(15), popups = layer(20);
    // Covers 490..590 by 910..1010, so the tap at (540, 960) hits it and the one at (100, 100)
    // does not.
    hud->addChild(box("hudBtn", {490.f, 910.f, 100.f, 100.f}, true));
    board->addChild(box("surface", {0.f, 0.f, 1080.f, 1920.f}, false));
    RefPtr<Layout> cover = box("cover", {0.f, 0.f, 1080.f, 1920.f}, true);
    // Hidden at first, so the first two taps pass it although it would swallow them.
    cover->setVisible(false);
    popups->addChild(cover);

    tap({540.f, 960.f});
    // Each phase goes through all takers from front to back, and a widget's click follows its own
    // ended event before the next widget hears anything.
    EXPECT_EQ(log, (Log{"surface:began", "hudBtn:began", "surface:ended", "surface:click", "hudBtn:ended",
                        "hudBtn:click"}));

    log.clear();
    tap({100.f, 100.f});  // nothing of the HUD there: the surface alone
    EXPECT_EQ(log, (Log{"surface:began", "surface:ended", "surface:click"}));

    log.clear();
    cover->setVisible(true);
    tap({540.f, 960.f});
    EXPECT_EQ(log, (Log{"cover:began", "cover:ended", "cover:click"}));
}

TEST_F(TouchDispatcherTest, DrawingOrderDecidesWhoIsInFront) {
    struct Case {
        const char* what;
        int zA, zB;
        Log order;
    };
    // The orders are listed front to back. No box swallows, so the touch at (50, 50) reaches all
    // three and the began events reveal the whole order.
    const Case cases[] = {
        {"equal z: the later arrival is in front", 0, 0, {"b", "a", "parent"}},
        {"higher z beats arrival", 2, 0, {"a", "b", "parent"}},
        {"negative z lies below the parent", -1, 0, {"b", "parent", "a"}},
        {"both below the parent", -1, -2, {"parent", "a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        RefPtr<Layout> parent = box("parent", {0.f, 0.f, 500.f, 500.f}, false);
        parent->addChild(box("a", {0.f, 0.f, 100.f, 100.f}, false), c.zA);
        parent->addChild(box("b", {0.f, 0.f, 100.f, 100.f}, false), c.zB);
        scene->addChild(parent);
        log.clear();
        touch(TouchPhase::Began, {50.f, 50.f});
        // Ends the touch without clicks, so that the next case starts with none down.
        touch(TouchPhase::Cancelled, {50.f, 50.f});
        Log began;
        // Keeps the names from the began events and drops the cancelled ones: "parent:began"
        // without its last 6 characters is "parent".
        for (const std::string& e : log)
            if (e.size() > 6 && e.compare(e.size() - 6, 6, ":began") == 0)
                began.push_back(e.substr(0, e.size() - 6));
        EXPECT_EQ(began, c.order);
    }
}

TEST_F(TouchDispatcherTest, HiddenDisabledOrDetachedWidgetsLetTheTouchThrough) {
    RefPtr<Layout> below = box("below", {0.f, 0.f, 1080.f, 1920.f}, true);
    scene->addChild(below);
    RefPtr<Node> group = Node::create();
    scene->addChild(group, 1);
    // Its group has z 1, so it lies before the box below. Both swallow, so exactly one of them
    // should take the touch.
    RefPtr<Layout> front = box("front", {0.f, 0.f, 200.f, 200.f}, true);
    group->addChild(front);
    const Vec2 at{100.f, 100.f};

    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(Node& group, Layout& front);
        const char* taker;
    };
    const Case cases[] = {
        {"shown and enabled", [](Node&, Layout&) {}, "front"},
        {"a hidden ancestor", [](Node& g, Layout&) { g.setVisible(false); }, "below"},
        {"an ancestor scaled to nothing", [](Node& g, Layout&) { g.setScale(0.f); }, "below"},
        {"hidden itself", [](Node&, Layout& f) { f.setVisible(false); }, "below"},
        {"disabled", [](Node&, Layout& f) { f.setEnabled(false); }, "below"},
        {"not touch-enabled", [](Node&, Layout& f) { f.setTouchEnabled(false); }, "below"},
        {"not in the running scene", [](Node& g, Layout&) { g.removeFromParent(); }, "below"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes whatever the previous case changed, so that the cases do not depend on their
        // order.
        group->setVisible(true);
        group->setScale(1.f);
        front->setVisible(true);
        front->setEnabled(true);
        front->setTouchEnabled(true);
        // The detaching case removes the group; the test's own reference keeps it alive, so it can
        // be added again.
        if (!group->getParent()) scene->addChild(group, 1);
        c.change(*group, *front);
        log.clear();
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Cancelled, at);
        EXPECT_EQ(log, (Log{std::string(c.taker) + ":began", std::string(c.taker) + ":cancelled"}));
    }
}

TEST_F(TouchDispatcherTest, TheTakerFollowsItsTouchAndOnlyIt) {
    scene->addChild(box("left", {0.f, 0.f, 500.f, 500.f}, true));
    scene->addChild(box("right", {600.f, 0.f, 400.f, 500.f}, true));
    // Two steps give two moved events. The last point lies on the right box, which still hears
    // nothing because the touch did not begin there.
    drag({100.f, 100.f}, {800.f, 100.f}, 2);                                        // from left onto right
    EXPECT_EQ(log, (Log{"left:began", "left:moved", "left:moved", "left:ended"}));  // no click: ended outside

    log.clear();
    touch(TouchPhase::Moved, {100.f, 100.f});  // no touch is down: nobody hears it
    touch(TouchPhase::Ended, {100.f, 100.f});
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatcherTest, ATakerThatLeavesMidTouchIsCancelledOnce) {
    // Does not swallow, so the box behind takes the same touch and its events can be followed
    // after this one leaves.
    RefPtr<Layout> left = box("left", {0.f, 0.f, 500.f, 500.f}, false);
    scene->addChild(box("back", {0.f, 0.f, 1080.f, 1920.f}, true));
    scene->addChild(left, 1);
    touch(TouchPhase::Began, {100.f, 100.f});
    left->removeFromParent();
    touch(TouchPhase::Moved, {120.f, 100.f});
    touch(TouchPhase::Ended, {120.f, 100.f});
    // Only the widget that left is cancelled; the other follows the touch to its end and clicks,
    // since (120, 100) is inside it.
    EXPECT_EQ(log,
              (Log{"left:began", "back:began", "left:cancelled", "back:moved", "back:ended", "back:click"}));
}

TEST_F(TouchDispatcherTest, ANewTouchCancelsTheOneStillDown) {
    scene->addChild(box("left", {0.f, 0.f, 500.f, 500.f}, true));
    scene->addChild(box("right", {600.f, 0.f, 400.f, 500.f}, true));
    touch(TouchPhase::Began, {100.f, 100.f});
    // The first touch has had no end yet. Its taker must hear the cancel before the new touch
    // begins, and must not click.
    tap({800.f, 100.f});
    EXPECT_EQ(log, (Log{"left:began", "left:cancelled", "right:began", "right:ended", "right:click"}));
}

TEST_F(TouchDispatcherTest, ListenersMayRemoveTheirWidgetOrReplaceThemselves) {
    RefPtr<Layout> once = box("once", {0.f, 0.f, 500.f, 500.f}, true);
    int clicks = 0;
    once->setClickListener([&](Widget* sender) {
        ++clicks;
        // Replaces the listener while it is still running, so the code that calls it must not
        // depend on the stored copy staying alive.
        sender->setClickListener(nullptr);
        sender->removeFromParent();
    });
    scene->addChild(once);
    once.reset();  // the scene holds the only reference: the click removes the last owner
    tap({100.f, 100.f});
    // Finds no widget any more, so the count stays at 1.
    tap({100.f, 100.f});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace sky
