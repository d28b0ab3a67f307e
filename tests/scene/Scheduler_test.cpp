/*
 * Checks timers and per-frame updates that nodes register with the scheduler: when they fire, how
 * often, and what happens when they are paused, replaced, cancelled or lose their node. Callbacks
 * count their own calls; a test steps the director and compares the counts with what the elapsed
 * time allows. At 1/60 s a frame, an interval of 0.1 s is six frames.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace sky {
namespace {

class SchedulerTest : public testing::SceneFixture {};

TEST_F(SchedulerTest, IntervalRepeatAndDelay) {
    // repeat is the number of calls after the first, so 3 gives four calls. With no delay the
    // first call comes after one interval; with a delay it comes when the delay ends, so 1 s and
    // then 0.5 s gives calls at frames 60 and 90.
    struct Case { const char* name; float interval; unsigned repeat; float delay; int frames; int calls; };
    const Case cases[] = {
        {"every 0.1 s for 1 s", 0.1f, kRepeatForever, 0.f, 60, 10},
        {"three repeats stop after four calls", 0.1f, 3, 0.f, 120, 4},
        {"delay before the first call", 0.5f, kRepeatForever, 1.f, 60, 1},
        {"delay then interval", 0.5f, kRepeatForever, 1.f, 90, 2},
        {"zero interval runs every frame", 0.f, kRepeatForever, 0.f, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> n = addNode();
        int calls = 0;
        n->schedule("t", [&](float) { ++calls; }, c.interval, c.repeat, c.delay);
        frames(c.frames);
        EXPECT_EQ(calls, c.calls);
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, OnceFiresOnceAndLongFramesCatchUp) {
    RefPtr<Node> n = addNode();
    int once = 0, ticks = 0;
    n->scheduleOnce("once", [&](float) { ++once; }, 0.25f);
    // The callback gets its interval and not the length of the frame: one step of 1 s makes ten
    // calls of 0.1 s each.
    n->schedule("tick", [&](float dt) { ++ticks; EXPECT_FLOAT_EQ(dt, 0.1f); }, 0.1f);
    Director::instance().step(1.f);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(ticks, 10);
    EXPECT_FALSE(n->isScheduled("once"));
}

TEST_F(SchedulerTest, SchedulingANameAgainReplacesIt) {
    RefPtr<Node> n = addNode();
    int first = 0, second = 0;
    n->schedule("t", [&](float) { ++first; }, 0.1f);
    frames(6);
    // The old timer fired once, on frame 6, and is gone. The new one needs 12 frames a call, which
    // makes five in 60.
    n->schedule("t", [&](float) { ++second; }, 0.2f);
    frames(60);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 5);
}

// Finished timers keep their storage for later ones: a later timer must start
// from its own settings, and a finished one must let go of what its callback held.
TEST_F(SchedulerTest, ALaterTimerStartsAfreshAndAFinishedOneLetsGo) {
    RefPtr<Node> first = addNode();
    RefPtr<Node> held = Node::create();
    // Taken before the callback copies the pointer, as the count to return to.
    const uint32_t heldAlone = held->referenceCount();
    int onceCalls = 0;
    // Captures held by value, which adds a reference for as long as the callback exists. It fires
    // on frame 30, well inside the 40 stepped.
    first->scheduleOnce("sound gap", [&onceCalls, held](float) { ++onceCalls; }, 0.5f);
    frames(40);
    EXPECT_EQ(onceCalls, 1);
    EXPECT_EQ(held->referenceCount(), heldAlone) << "a fired timer still holds its callback's captures";

    RefPtr<Node> second = addNode();
    int calls = 0;
    second->schedule("tick", [&](float) { ++calls; }, 0.1f);
    frames(30);  // 0.5 s: five calls, none carried over from the finished timer's clock or delay
    EXPECT_EQ(calls, 5);

    second->unschedule("tick");
    frames(1);
    // The same name on the same node again, now with 0.25 s: silent through frame 14, due on frame
    // 15.
    first->scheduleOnce("sound gap", [&](float) { ++onceCalls; }, 0.25f);
    frames(14);
    EXPECT_EQ(onceCalls, 1);
    frames(1);
    EXPECT_EQ(onceCalls, 2);
}

TEST_F(SchedulerTest, PausedTargetsWaitAndUnscheduleCancels) {
    RefPtr<Node> n = addNode();
    int calls = 0;
    n->schedule("t", [&](float) { ++calls; }, 0.1f);
    n->pause();
    frames(60);
    EXPECT_EQ(calls, 0);
    n->resume();
    // The 60 paused frames are not made up for; a full interval of six frames gives a single call.
    frames(6);
    EXPECT_EQ(calls, 1);
    n->unschedule("t");
    frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, APauseHoldsWhenTheNodeMovesToAnotherParent) {
    RefPtr<Node> n = addNode();
    int timers = 0;
    n->schedule(
        "t", [&](float) { ++timers; }, 0.1f);
    n->pause();
    // Leaving and entering again, as a board item does when it changes slots.
    RefPtr<Node> other = addNode();
    // The local pointer keeps the node alive while it has no parent.
    n->removeFromParent();
    other->addChild(n);
    frames(60);
    EXPECT_EQ(timers, 0) << "only resume() ends a pause";
    EXPECT_TRUE(n->isPaused());
    n->resume();
    frames(6);
    EXPECT_EQ(timers, 1);
}

TEST_F(SchedulerTest, TimerMayCancelOrReplaceItselfFromItsCallback) {
    RefPtr<Node> n = addNode();
    Node* raw = n.get();
    int calls = 0, replacement = 0;
    // Cancels the timer whose callback is running at that moment, so the scheduler has to cope
    // with its loss in mid-call.
    n->schedule("self", [&, raw](float) { ++calls; raw->unschedule("self"); }, 0.1f);
    // Replaces itself under its own name. In 1 s there are ten beats: the first goes to this
    // callback, the other nine to its replacement.
    n->schedule("swap", [&, raw](float) {
        raw->schedule("swap", [&](float) { ++replacement; }, 0.1f);
    }, 0.1f);
    frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(replacement, 9);  // replaced at 0.1 s, fires from 0.2 s on
}

TEST_F(SchedulerTest, UpdateMayRemoveNodesIncludingItself) {
    struct Remover : Node {
        std::vector<RefPtr<Node>> victims;
        int updates = 0;
        void update(float) override {
            ++updates;
            // Takes out nodes whose own update may still be due in this same frame.
            for (auto& v : victims) v->removeFromParent();
            // Comes last because it may drop the final reference to this node; no member is used
            // after it.
            removeFromParent();
        }
    };
    std::vector<RefPtr<Remover>> nodes;
    for (int i = 0; i < 4; ++i) {
        nodes.push_back(make<Remover>());
        scene->addChild(nodes.back());
        nodes.back()->scheduleUpdate();
    }
    nodes[0]->victims = {nodes[1], nodes[2]};
    Remover* watched = nodes[3].get();
    // Keeps the fourth node alive so that its counter can be read after the scene has let it go.
    RefPtr<Node> keep(watched);
    nodes.clear();  // the scene holds the only references now
    frames(3);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(watched->updates, 1);  // ran in the frame it removed itself, never again
}

TEST_F(SchedulerTest, DestroyedNodesTakeTheirTimersWithThem) {
    int calls = 0;
    {
        RefPtr<Node> n = addNode();
        // An interval of 0 would call on each of the frames below if the timer outlived its node.
        n->schedule("t", [&](float) { ++calls; }, 0.f);
        frames(1);
        n->removeFromParent();
    }
    frames(5);
    EXPECT_EQ(calls, 1);
    // The timer must be gone from the scheduler itself, not merely silent.
    EXPECT_EQ(Director::instance().scheduler().timerCount(), 0u);
}

}  // namespace
}  // namespace sky
