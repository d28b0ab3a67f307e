/*
 * Runs actions on nodes frame by frame and checks the frame on which they end and the values they
 * leave behind. The fixture supplies a running scene; a test hands an action to a node with
 * runAction, steps the director through frames at 1/60 s a step, then reads the node back. Time
 * passes only in those steps, so sixty frames are one second and a duration maps to a known frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SceneFixture.h"
#include "scene/Action.h"

namespace sky {
namespace {

class ActionTest : public testing::SceneFixture {};

// Frames until the node reaches its end value, and whether the action is gone then.
struct TimingCase {
    const char* name;
    float duration;
    // Duration times 60 in whole frames, at least one: 0.25 s gives 15 and 0.01 s gives 1. A
    // rounding error in the summed frame time that cost or saved a frame would show here.
    int expectedFrames;
};

TEST_F(ActionTest, EndsOnTheFrameThatReachesItsDurationAtTheExactEndValue) {
    const TimingCase cases[] = {{"0.3 s", 0.3f, 18}, {"1 s", 1.f, 60}, {"0.25 s", 0.25f, 15},
                                {"0.01 s (under one frame)", 0.01f, 1}, {"0 s", 0.f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> n = addNode();
        n->setPosition(10.f, 20.f);
        n->runAction(MoveTo(c.duration, Vec2{317.3f, -41.9f}));
        // The loop's cap of 200 stops it from hanging on an action that never ends; the longest
        // case needs 60. Even a zero duration counts one frame, because the action ends in a step
        // and not inside runAction.
        int count = 0;
        while (n->getNumberOfRunningActions() > 0 && count < 200) count += frames(1);
        EXPECT_EQ(count, c.expectedFrames);
        EXPECT_EQ(n->getPosition(), (Vec2{317.3f, -41.9f}));
        n->removeFromParent();
    }
}

TEST_F(ActionTest, PropertyActionsReachExactEndValues) {
    RefPtr<Node> n = addNode();
    n->setScale(0.7f);
    n->setRotation(350.f);
    n->setOpacity(200);
    // Spawn runs its parts side by side but counts as one running action, so the count stays 1
    // until the parts end together on frame 18.
    n->runAction(Spawn(ScaleBy(0.3f, 1.3f), RotateTo(0.3f, 10.f), FadeTo(0.3f, 17), MoveBy(0.3f, Vec2{3.3f, 1.1f})));
    frames(17);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(n->getScaleX(), 0.7f * 1.3f);
    // The turn goes upward from 350 through 360, yet the end must read 10 and not 370.
    EXPECT_EQ(n->getRotation(), 10.f);
    EXPECT_EQ(n->getOpacity(), 17);
    EXPECT_FLOAT_EQ(n->getPositionX(), 3.3f);
}

TEST_F(ActionTest, RotateToTakesTheShorterWay) {
    // From 350 to 10 the short way is 20 degrees up, so half-way is 360 and not 180. Values on the
    // way are not wrapped into one full turn, but the last one is exactly the angle asked for.
    struct Case { float from, to, midExpected; } cases[] = {
        {350.f, 10.f, 360.f}, {10.f, 350.f, 0.f}, {0.f, 90.f, 45.f}, {-170.f, 170.f, -180.f}};
    for (const auto& c : cases) {
        RefPtr<Node> n = addNode();
        n->setRotation(c.from);
        n->runAction(RotateTo(1.f, c.to));
        frames(30);
        EXPECT_NEAR(n->getRotation(), c.midExpected, 0.01f) << c.from << " -> " << c.to;
        frames(30);
        EXPECT_EQ(n->getRotation(), c.to);
    }
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeIntoTheNextPart) {
    RefPtr<Node> n = addNode();
    std::vector<int> calls;
    n->runAction(Sequence(MoveTo(0.1f, Vec2{100.f, 0.f}), CallFunc([&] { calls.push_back(1); }),
                          MoveBy(0.2f, Vec2{0.f, 60.f}), CallFunc([&] { calls.push_back(2); })));
    frames(6);  // 0.1 s: first move done and its callback fired in the same frame
    EXPECT_EQ(calls, std::vector<int>{1});
    EXPECT_EQ(n->getPositionX(), 100.f);
    EXPECT_NEAR(n->getPositionY(), 0.f, 1e-4f);  // the next move already took the frame's leftover
    frames(6);
    // After 12 frames the second move has used 0.1 s of its 0.2 s, which is half of 60.
    EXPECT_NEAR(n->getPositionY(), 30.f, 1e-3f);
    frames(6);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(n->getPosition(), (Vec2{100.f, 60.f}));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatAndRepeatForeverCompose) {
    RefPtr<Node> n = addNode();
    int ticks = 0;
    // Rounds end on frames 6, 12 and 18, so frame 17 still shows two ticks.
    n->runAction(Repeat(Sequence(DelayTime(0.1f), CallFunc([&] { ++ticks; })), 3));
    frames(17);
    EXPECT_EQ(ticks, 2);
    frames(1);
    EXPECT_EQ(ticks, 3);
    frames(30);
    EXPECT_EQ(ticks, 3);

    RefPtr<Node> m = addNode();
    int forever = 0;
    m->runAction(RepeatForever(Sequence(DelayTime(0.5f), CallFunc([&] { ++forever; }))));
    // 5 s hold ten rounds of 0.5 s; time lost between rounds would make the count fall short.
    frames(300);
    EXPECT_EQ(forever, 10);
    EXPECT_EQ(m->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, SineEasingKeepsEndPointsAndBendsTheMiddle) {
    // 0.785398 is a quarter of pi, the sine curve's angle at half time: about 29.3 for easing in,
    // 70.7 for easing out, and 50 for both.
    struct Case { ActionPtr (*ease)(ActionPtr); float mid; } cases[] = {
        {&EaseSineIn, 1.f - std::cos(0.785398f)}, {&EaseSineOut, std::sin(0.785398f)}, {&EaseSineInOut, 0.5f}};
    for (const auto& c : cases) {
        RefPtr<Node> n = addNode();
        n->runAction(c.ease(MoveTo(1.f, Vec2{100.f, 0.f})));
        frames(30);
        EXPECT_NEAR(n->getPositionX(), 100.f * c.mid, 0.05f);
        frames(30);
        EXPECT_EQ(n->getPositionX(), 100.f);
    }
}

TEST_F(ActionTest, PausedWithTheirNodeAndResumedAfter) {
    RefPtr<Node> n = addNode();
    n->runAction(MoveTo(1.f, Vec2{60.f, 0.f}));
    frames(30);
    n->pause();
    // Far more than the 30 frames the move still needs, so it would have finished if the pause let
    // time through.
    frames(100);
    EXPECT_NEAR(n->getPositionX(), 30.f, 1e-3f);
    n->resume();
    frames(30);
    EXPECT_EQ(n->getPositionX(), 60.f);
}

TEST_F(ActionTest, WaitsUntilTheNodeEntersTheScene) {
    RefPtr<Node> n = Node::create();
    n->runAction(MoveTo(0.5f, Vec2{50.f, 0.f}));
    frames(60);
    EXPECT_EQ(n->getPositionX(), 0.f);
    scene->addChild(n);
    frames(30);
    EXPECT_EQ(n->getPositionX(), 50.f);
}

// An effect that runs again and again keeps one action object: each run
// starts from the node's state at that moment and from the action's start.
TEST_F(ActionTest, AnEndedOrStoppedActionRunsAgainFromItsStart) {
    RefPtr<Node> n = addNode();
    // Six frames up by 10, then six frames down by 10, so a full run ends where it began.
    ActionPtr shake = Sequence(MoveBy(0.1f, {0.f, 10.f}), MoveBy(0.1f, {0.f, -10.f}));
    n->runAction(shake);
    frames(12);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(n->getPositionY(), 0.f);

    n->setPosition(5.f, 100.f);
    n->runAction(shake);
    frames(6);
    EXPECT_FLOAT_EQ(n->getPositionY(), 110.f);
    // Stopped at the top, at 110. A rerun that kept the old starting point of 100, or went on with
    // the second half, would end at 100.
    n->stopAction(shake.get());
    n->runAction(shake);
    frames(12);
    EXPECT_FLOAT_EQ(n->getPositionY(), 110.f) << "the second run starts from where the first was stopped";
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    // Another node, after this one's bookkeeping has been recycled.
    RefPtr<Node> other = addNode();
    other->runAction(shake);
    frames(6);
    EXPECT_FLOAT_EQ(other->getPositionY(), 10.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    RefPtr<Node> n = addNode();
    ActionPtr a = MoveBy(1.f, Vec2{10.f, 0.f});
    a->setTag(7);
    n->runAction(a);
    n->runAction(FadeOut(1.f));
    EXPECT_EQ(n->getActionByTag(7), a.get());
    n->stopActionByTag(7);
    frames(1);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, CallbackMayRemoveItsOwnNodeOrStopItsActions) {
    RefPtr<Node> n = addNode();
    Node* raw = n.get();
    // The callback holds a raw pointer so that it adds no reference to the node. It removes the
    // node while the move beside it in the Spawn is still unfinished.
    n->runAction(Spawn(CallFunc([raw] { raw->removeFromParent(); }), MoveBy(0.5f, Vec2{5.f, 0.f})));
    n.reset();  // the scene held the only other reference
    frames(2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    RefPtr<Node> m = addNode();
    Node* mm = m.get();
    int after = 0;
    // Both callbacks take no time and could run in the same frame, so the stop has to take effect
    // inside the sequence that is being stepped.
    m->runAction(Sequence(CallFunc([mm] { mm->stopAllActions(); }), CallFunc([&] { ++after; })));
    frames(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(m->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, FrameAnimationShowsEachImageForItsDelay) {
    struct Recorder : Node {
        std::vector<std::string> shown;
        // Notes the path and reports success without loading a picture.
        bool setImage(const std::string& p) override { shown.push_back(p); return true; }
    };
    RefPtr<Recorder> r = make<Recorder>();
    scene->addChild(r);
    r->runAction(Animate({"a.png", "b.png", "c.png"}, 0.1f));
    frames(5);
    EXPECT_EQ(r->shown, std::vector<std::string>{"a.png"});
    frames(1);
    EXPECT_EQ(r->shown, (std::vector<std::string>{"a.png", "b.png"}));
    // Frame 12 brings c.png and frame 18 ends the action; no image is set twice and the first is
    // not put back.
    frames(12);
    EXPECT_EQ(r->shown, (std::vector<std::string>{"a.png", "b.png", "c.png"}));
    EXPECT_EQ(r->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace sky
