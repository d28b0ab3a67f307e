// The world's clock, the link between bodies and nodes, and the body settings
// as they show in motion.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PhysicsFixture.h"
#include "scene/Director.h"

namespace sky {
namespace {

using testing::Call;

class WorldTest : public testing::PhysicsFixture {
protected:
    // A node's position is in its parent's space, so it is the parent that converts it to world
    // space; the node must therefore have a parent.
    Vec2 worldPositionOf(const RefPtr<Node>& node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
};

// The ball serves as a step counter: it covers 10 px per step, so its x tells how many steps ran.
// Four steps put it at 140, sixty at 700. The tolerance grows with the step count to allow for
// float rounding that adds up.
TEST_F(WorldTest, StepsAreFixedAndBoundedPerFrame) {
    struct Case {
        const char* name;
        std::vector<float> frames;
        int repeat;
        int steps;
    };
    const float f = 1.f / 60.f;
    // A one-second frame holds 60 steps' worth of time but may run only 4. The last row adds one
    // ordinary frame and expects 5 steps in total: had the remaining 56 been kept for later, that
    // second frame would have run more than one.
    const Case cases[] = {
        {"a 1/60 s frame", {f}, 1, 1},
        {"half a step waits", {f / 2}, 1, 0},
        {"two halves make one", {f / 2, f / 2}, 1, 1},
        {"a 1/30 s frame", {2 * f}, 1, 2},
        {"ten seconds of frames", {f}, 600, 600},
        {"a one-second frame is capped", {1.f}, 1, 4},
        {"and its rest is dropped", {1.f, f}, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        RefPtr<Node> n = addBody(ball(10.f, {600.f, 0.f}), {100.f, 500.f});
        for (int r = 0; r < c.repeat; ++r)
            for (float dt : c.frames) Director::instance().step(dt);
        // 600 px/s moves 10 px per step.
        EXPECT_NEAR(n->getPositionX(), 100.f + 10.f * c.steps, 0.01f + 1e-4f * c.steps);
    }
}

// The node sits at its parent's origin, so it starts at world (300, 400). Sixty frames at 600 px/s
// carry it 600 px along world x to 900, which in the turned parent's own space is a move along +y
// from 0 to 600.
TEST_F(WorldTest, NodeFollowsItsBodyThroughARotatedParent) {
    RefPtr<Node> parent = Node::create();
    parent->setPosition(300.f, 400.f);
    parent->setRotation(90.f);
    scene->addChild(parent);
    RefPtr<Node> n = Node::create();
    n->setRotation(15.f);
    n->setPhysicsBody(PhysicsBody::create(ball(10.f, {600.f, 0.f})));
    parent->addChild(n);

    frames(60);
    Vec2 at = worldPositionOf(n);
    EXPECT_NEAR(at.x, 900.f, 0.1f);  // velocity is in world space, whatever the parent's turn
    EXPECT_NEAR(at.y, 400.f, 0.1f);
    EXPECT_NEAR(n->getPositionY(), 600.f, 0.1f);  // the parent's +y points to world +x
    EXPECT_EQ(n->getRotation(), 15.f);            // a body that does not turn leaves it untouched
}

// The probe's near face is at x = 125, so the 10 px ball first touches it when its centre reaches
// 115. Game code moves the node away after one frame, at 110, before any contact. Only the
// callback case touches the probe, which is why a single Begin is expected over both cases.
TEST_F(WorldTest, MovingTheNodeMovesTheBody) {
    RefPtr<Node> probe = addBody(wall({30.f, 30.f}), {140.f, 100.f});
    RefPtr<Node> n = addBody(ball(10.f, {600.f, 0.f}), {100.f, 100.f});
    bool fromCallback = false;
    // Returning false lets the ball pass through the probe. A bounce would change its velocity and
    // spoil the last check, which expects another 10 px to the right.
    record([&](Contact&) {
        if (fromCallback) n->setPosition(500.f, 700.f);
        return false;
    });
    struct Case {
        const char* name;
        bool fromCallback;
    };
    for (const Case c : {Case{"by game code", false}, Case{"from a contact callback", true}}) {
        SCOPED_TRACE(c.name);
        fromCallback = c.fromCallback;
        // Both cases use the same node, so each one first puts it back at the start.
        n->setPosition(100.f, 100.f);
        frames(1);
        if (!fromCallback) n->setPosition(500.f, 700.f);
        // When game code has moved the node, x is already 500 and the loop ends at once. In the
        // callback case it runs until the contact has moved the node, with ten frames as the limit
        // so that a missed contact fails the test instead of hanging it.
        for (int i = 0; i < 10 && n->getPositionX() < 500.f; ++i) frames(1);
        // The body starts again from where the node was put, at its old velocity.
        EXPECT_FLOAT_EQ(n->getPositionY(), 700.f);
        float x = n->getPositionX();
        EXPECT_NEAR(x, 500.f, 0.01f);
        frames(1);
        EXPECT_NEAR(n->getPositionX(), x + 10.f, 0.01f);
    }
    EXPECT_EQ(count(Call::Begin), 1);
}

// The body's circle sits 100 px to the right of its node, so turning or scaling the node or its
// parent swings the circle to another spot. Eight small probes stand around the centre, four at
// 100 px and four at 200 px, and the one that is touched tells where the circle went. Turns are
// clockwise in degrees: 90 takes (100, 0) to (0, -100).
TEST_F(WorldTest, ShapesTurnAndScaleWithTheirNodes) {
    struct Case {
        const char* name;
        float parentRotation, nodeRotation, parentScale;
        Vec2 expected;  ///< where a circle set 100 px right of the node ends up
    };
    const Case cases[] = {
        {"unturned", 0.f, 0.f, 1.f, {100.f, 0.f}},
        {"node turned 90 clockwise", 0.f, 90.f, 1.f, {0.f, -100.f}},
        {"parent turned 90 clockwise", 90.f, 0.f, 1.f, {0.f, -100.f}},
        {"turns add up", 45.f, 45.f, 1.f, {0.f, -100.f}},
        {"turned back", 0.f, -90.f, 1.f, {0.f, 100.f}},
        {"half a turn", 0.f, 180.f, 1.f, {-100.f, 0.f}},
        {"parent scaled twice", 0.f, 0.f, 2.f, {200.f, 0.f}},
        {"scaled and turned", 0.f, -90.f, 2.f, {0.f, 200.f}},
    };
    // The spots are offsets from this point and share their index with the probes, so a touched
    // probe leads straight to the offset that the case expects.
    const Vec2 centre{500.f, 500.f};
    std::vector<RefPtr<Node>> probes;
    std::vector<Vec2> spots;
    for (float d : {100.f, 200.f})
        for (Vec2 dir : {Vec2{1.f, 0.f}, Vec2{-1.f, 0.f}, Vec2{0.f, 1.f}, Vec2{0.f, -1.f}}) {
            spots.push_back(dir * d);
            probes.push_back(addBody(wall({30.f, 30.f}), centre + dir * d));
        }
    record([](Contact&) { return false; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is set up once for all cases. Without clearing, Begin calls would add up
        // and calls[0] would belong to an earlier case.
        calls.clear();
        RefPtr<Node> parent = Node::create();
        parent->setPosition(centre);
        parent->setRotation(c.parentRotation);
        parent->setScale(c.parentScale);
        RefPtr<Node> n = Node::create();
        n->setRotation(c.nodeRotation);
        BodyDef def = ball(5.f);
        def.shape.offset = {100.f, 0.f};
        // The body is attached and the node parented before anything joins the scene, so the first
        // step already sees the final turn and scale.
        n->setPhysicsBody(PhysicsBody::create(def));
        parent->addChild(n);
        scene->addChild(parent);
        frames(1);
        ASSERT_EQ(count(Call::Begin), 1);
        for (size_t i = 0; i < probes.size(); ++i)
            if (calls[0].involves(&body(probes[i]))) {
                EXPECT_EQ(spots[i], c.expected);
            }
        // The circle must leave the world before the next case, or it would stay among the probes
        // beside the next circle.
        parent->removeFromParent();
    }
}

// Follows one body through its whole life: attached outside a running scene, joined, taken out
// with its holder, joined again, removed directly, and finally detached from the node. The body's
// velocity survives leaving the scene.
TEST_F(WorldTest, BodiesJoinAndLeaveWithTheirNodes) {
    RefPtr<Node> holder = Node::create();
    RefPtr<Node> n = Node::create();
    RefPtr<PhysicsBody> b = PhysicsBody::create(ball(10.f, {60.f, 0.f}));
    n->setPhysicsBody(b);
    holder->addChild(n);
    EXPECT_EQ(world->getBodyCount(), 0u);  // not in a running scene yet
    EXPECT_EQ(b->getNode(), nullptr);

    scene->addChild(holder);
    EXPECT_TRUE(b->isInWorld());
    EXPECT_EQ(b->getNode(), n.get());
    frames(60);
    EXPECT_NEAR(n->getPositionX(), 60.f, 0.01f);

    holder->removeFromParent();
    EXPECT_EQ(world->getBodyCount(), 0u);
    EXPECT_NEAR(b->getVelocity().x, 60.f, 1e-4f);
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 60.f, 0.01f);

    // The 30 frames spent outside the scene add no movement: after another 60 frames the node is
    // at 120, not 150.
    scene->addChild(holder);  // joins again where the node is, at the same velocity
    frames(60);
    EXPECT_NEAR(n->getPositionX(), 120.f, 0.02f);

    // This takes only the body out. The node stays in the scene but nothing moves it any more.
    b->removeFromWorld();
    EXPECT_FALSE(b->isInWorld());
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 120.f, 0.02f);

    n->setPhysicsBody(nullptr);
    EXPECT_EQ(b->getNode(), nullptr);
    n = nullptr;
    holder = nullptr;
    b->setVelocity({1.f, 2.f});  // a body outlives its node
    EXPECT_EQ(b->getVelocity(), (Vec2{1.f, 2.f}));
}

// Each velocity is read after 60 steps. Gravity adds 980 / 60 px/s downwards per step, which makes
// -980 in a second. Damping multiplies by 1 / (1 + 1/60) per step, and 60 such factors leave about
// 0.371 of the initial 100.
TEST_F(WorldTest, SettingsShowInMotion) {
    struct Case {
        const char* name;
        bool gravity;
        float damping;
        Vec2 velocityAfterOneSecond;
        float tolerance;
    };
    const Case cases[] = {
        {"gravity off", false, 0.f, {100.f, 0.f}, 1e-3f},
        {"gravity on pulls at 980 px/s²", true, 0.f, {100.f, -980.f}, 1.f},
        // Box2D damps by 1 / (1 + dt * damping) per step: e^-1 over a second, near enough.
        {"damping 1 per second", false, 1.f, {37.1f, 0.f}, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart(WorldDef{});
        BodyDef b = ball(10.f, {100.f, 0.f});
        b.gravityEnabled = c.gravity;
        b.linearDamping = c.damping;
        RefPtr<Node> n = addBody(b, {500.f, 5000.f});
        frames(60);
        Vec2 v = body(n).getVelocity();
        EXPECT_NEAR(v.x, c.velocityAfterOneSecond.x, c.tolerance);
        EXPECT_NEAR(v.y, c.velocityAfterOneSecond.y, c.tolerance);
    }
}

// The expected values are those of a head-on elastic collision with B at rest: A keeps (mA - mB) /
// (mA + mB) of its speed and B gets 2 mA / (mA + mB). For three to one that gives 2/4 = 0.5 and
// 6/4 = 1.5. A mass of 0 means the mass follows from the area, so radii 20 and 40 act as 1 to 4
// and give -3/5 and 2/5.
TEST_F(WorldTest, MassesDecideTheBounce) {
    struct Case {
        const char* name;
        float massA, massB, radiusA, radiusB;
        float afterA, afterB;  ///< velocities as fractions of A's speed before
    };
    const Case cases[] = {
        {"equal masses swap", 1.f, 1.f, 20.f, 20.f, 0.f, 1.f},
        {"three to one", 3.f, 1.f, 20.f, 20.f, 0.5f, 1.5f},
        {"bullet on obstacle", 1000.f, 999999999.f, 10.f, 60.f, -1.f, 0.f},
        {"masses from density: areas 1 to 4", 0.f, 0.f, 20.f, 40.f, -0.6f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BodyDef a = ball(c.radiusA, {300.f, 0.f});
        a.mass = c.massA;
        BodyDef b = ball(c.radiusB);
        b.mass = c.massB;
        // A's front starts 20 px short of B's near side at x = 500. At 5 px per step they meet
        // after about 4 steps, well within the 30 frames.
        RefPtr<Node> na = addBody(a, {500.f - c.radiusA - 20.f, 500.f});
        RefPtr<Node> nb = addBody(b, {500.f + c.radiusB, 500.f});
        frames(30);
        EXPECT_NEAR(body(na).getVelocity().x, 300.f * c.afterA, 3.f);
        EXPECT_NEAR(body(nb).getVelocity().x, 300.f * c.afterB, 3.f);
        // The world is not restarted between cases, so both balls must go before the next pair is
        // placed on the same spot.
        na->removeFromParent();
        nb->removeFromParent();
    }
}

// After 10 frames the first ball stands at x = 150 and the other is at (160, 600), falling 10 px
// per step. Their centres then pass 10 px apart while the radii add up to 20, so they would
// collide if the first ball were still enabled.
TEST_F(WorldTest, DisabledBodyStaysPutAndResumesItsVelocity) {
    RefPtr<Node> n = addBody(ball(10.f, {300.f, 0.f}), {100.f, 500.f});
    RefPtr<Node> crossing = addBody(ball(10.f, {0.f, -600.f}), {160.f, 700.f});
    record();
    frames(10);
    body(n).setEnabled(false);
    const Vec2 at = n->getPosition();
    frames(30);  // the other ball passes through where it stands
    EXPECT_EQ(n->getPosition(), at);
    EXPECT_FALSE(body(n).isEnabled());
    EXPECT_EQ(body(n).getVelocity(), (Vec2{300.f, 0.f}));
    EXPECT_TRUE(calls.empty());
    EXPECT_FLOAT_EQ(body(crossing).getVelocity().y, -600.f);

    body(n).setEnabled(true);
    // Six steps of 5 px make the 30 px expected, starting from where the ball was disabled.
    frames(6);
    EXPECT_NEAR(n->getPositionX(), at.x + 30.f, 0.01f);
    EXPECT_FLOAT_EQ(n->getPositionY(), at.y);
}

}  // namespace
}  // namespace sky
