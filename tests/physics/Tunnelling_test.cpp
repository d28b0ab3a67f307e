// Bullets at the game's top speed, 1800 px/s (30 px per step), must never slip
// through what they should hit or be reported by.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

namespace sky {
namespace {

using testing::Call;

constexpr float kSpeed = 1800.f;
constexpr float kAngles[] = {0.f, 7.f, 15.f, 30.f, 45.f, 60.f, 70.f, 80.f};  // from the normal

class TunnellingTest : public testing::PhysicsFixture {
protected:
    static BodyDef bullet(Vec2 velocity, bool continuous = true) {
        BodyDef def = ball(10.f, velocity);
        def.mass = 1000.f;
        def.bullet = continuous;
        return def;
    }
    static Vec2 upAt(float degrees) {
        float rad = degrees * 0.017453292f;
        return {kSpeed * std::sin(rad), kSpeed * std::cos(rad)};
    }
};

TEST_F(TunnellingTest, LineThatLetsBulletsPassReportsEachOnce) {
    for (float angle : kAngles) {
        SCOPED_TRACE(angle);
        restart();
        addBody(wall({1080.f, 30.f}), {540.f, 1000.f});
        const Vec2 v = upAt(angle);
        RefPtr<Node> n = addBody(bullet(v), Vec2{540.f, 1000.f} - v.normalized() * 300.f);
        record([](Contact&) { return false; });
        frames(40);
        EXPECT_GT(n->getPositionY(), 1030.f);  // beyond the line
        EXPECT_NEAR(body(n).getVelocity().x, v.x, 1e-3f);
        EXPECT_NEAR(body(n).getVelocity().y, v.y, 1e-3f);
        EXPECT_EQ(count(Call::Begin), 1);
        EXPECT_EQ(count(Call::Separate), 1);
    }
}

// Static bodies get continuous collision from every moving body, so these hold
// with or without the bullet flag.
TEST_F(TunnellingTest, SolidLineAndEdgeBoxWallTurnBulletsBack) {
    struct Target {
        const char* name;
        bool edgeBox;  ///< else a 30 px line
    };
    for (const Target t : {Target{"30 px line", false}, Target{"20 px edge box wall", true}})
        for (bool continuous : {true, false})
            for (float angle : kAngles) {
                SCOPED_TRACE(t.name);
                SCOPED_TRACE(continuous ? "bullet" : "not a bullet");
                SCOPED_TRACE(angle);
                restart();
                // The top wall of a 2000 x 1000 edge box centred at (540, 500) lies on y = 1000.
                BodyDef target = wall({1080.f, 30.f});
                if (t.edgeBox) target.shape = Shape::edgeBox({2000.f, 1000.f}, 20.f);
                addBody(target, {540.f, t.edgeBox ? 500.f : 1000.f});
                const Vec2 v = upAt(angle);
                RefPtr<Node> n = addBody(bullet(v, continuous), Vec2{540.f, 1000.f} - v.normalized() * 400.f);
                record();
                float highest = 0.f;
                for (int i = 0; i < 30; ++i) {
                    frames(1);
                    highest = std::max(highest, n->getPositionY());
                }
                EXPECT_LT(highest, 1000.f);
                EXPECT_LT(body(n).getVelocity().y, 0.f);
                EXPECT_GE(count(Call::Begin), 1);
            }
}

// A world without continuous collision sees a wall only where a body overlaps
// it at the end of a step: one deeper than twice a step's travel still turns
// every bullet back, out of the face it came in by.
TEST_F(TunnellingTest, WithoutContinuousCollisionADeepWallStillTurnsBulletsBack) {
    WorldDef discrete = noGravity();
    discrete.continuousCollision = false;
    const float step = kSpeed / 60.f;
    for (float angle : kAngles)
        for (float phase : {0.f, 10.f, 20.f}) {
            SCOPED_TRACE(angle);
            SCOPED_TRACE(phase);
            restart(discrete);
            addBody(wall({1080.f, 200.f}), {540.f, 1100.f});  // its lower face on y = 1000
            const Vec2 v = upAt(angle);
            RefPtr<Node> n = addBody(bullet(v, false), Vec2{540.f, 1000.f} - v.normalized() * (400.f + phase));
            record();
            float highest = 0.f;
            for (int i = 0; i < 30; ++i) {
                frames(1);
                highest = std::max(highest, n->getPositionY());
            }
            EXPECT_LT(highest, 1000.f + step);
            EXPECT_NEAR(body(n).getVelocity().y, -v.y, 1e-2f);
            EXPECT_NEAR(body(n).getVelocity().x, v.x, 1e-2f);
            EXPECT_EQ(count(Call::Begin), 1);
        }
}

TEST_F(TunnellingTest, BulletNeverPassesThroughAMovingObstacle) {
    // Aimed across the whole obstacle up to its rim (radii add up to 70 px), from
    // starting points a few pixels apart, so that hits fall between steps.
    for (float offset : {0.f, 30.f, 55.f, 62.f, 65.f, 66.f, 67.f, 68.f})
        for (float start : {600.f, 605.f, 610.f, 620.f}) {
            SCOPED_TRACE(offset);
            SCOPED_TRACE(start);
            restart();
            BodyDef obstacle = ball(60.f, {0.f, -70.f});
            obstacle.mass = 999999999.f;
            addBody(obstacle, {540.f + offset, 1000.f});
            RefPtr<Node> n = addBody(bullet({0.f, kSpeed}), {540.f, start});
            record();
            frames(30);
            EXPECT_EQ(count(Call::Begin), 1);
            EXPECT_LT(body(n).getVelocity().normalized().y, 0.99f);  // deflected
        }
}

}  // namespace
}  // namespace sky
