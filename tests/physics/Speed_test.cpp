// Bullets must not bleed speed: elastic bounces at every angle, and the kept
// speed among the battle's moving obstacles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "physics/testing/BattleScene.h"

namespace sky {
namespace {

using testing::Call;

class SpeedTest : public testing::PhysicsFixture {};

// Hits on the end walls count as bounces too. At half a degree the ball drifts across at only
// about 10.5 px/s, but it runs the 1080 px length in under a second.
TEST_F(SpeedTest, ElasticBulletKeepsItsSpeedAndAngleOverAHundredBounces) {
    struct Case {
        const char* name;
        float degrees;    ///< between the path and the long walls
        float threshold;  ///< px/s
        bool staysElastic;
    };
    const Case cases[] = {
        {"45 degrees", 45.f, 0.f, true},
        {"20 degrees", 20.f, 0.f, true},
        {"5 degrees", 5.f, 0.f, true},
        {"2 degrees", 2.f, 0.f, true},
        {"1 degree", 1.f, 0.f, true},
        {"half a degree", 0.5f, 0.f, true},
        // Box2D's default: 5 degrees at 1200 px/s meets the wall at 105 px/s and
        // still bounces; 2 degrees (42 px/s) slides along it.
        {"default threshold, 5 degrees", 5.f, 100.f, true},
        {"default threshold, 2 degrees", 2.f, 100.f, false},
    };
    const float speed = 1200.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // A flat box, so that grazing bounces on the long walls come often.
        BodyDef box = wall({1080.f, 100.f});
        // Replaces the filled box from wall() with edges, so that the ball can start at the centre
        // and bounce around inside.
        box.shape = Shape::edgeBox({1080.f, 100.f}, 20.f);
        box.restitutionThreshold = c.threshold;
        addBody(box, {540.f, 500.f});
        const float rad = c.degrees * 0.017453292f;
        const Vec2 v0{speed * std::cos(rad), speed * std::sin(rad)};
        BodyDef b = ball(10.f, v0);
        // Set on the box and on the ball alike, since wall() and ball() both start it at 0.
        b.restitutionThreshold = c.threshold;
        b.bullet = true;
        RefPtr<Node> n = addBody(b, {540.f, 500.f});
        record();
        float worstSpeed = 0.f, worstNormal = 0.f;
        // The frame limit ends a run that does not reach 100 hits, and the assertion after the
        // loop then fails.
        for (int frame = 0; frame < 20000 && count(Call::Begin) < 100; ++frame) {
            frames(1);
            Vec2 v = body(n).getVelocity();
            worstSpeed = std::max(worstSpeed, std::fabs(v.length() - speed) / speed);
            // A bounce off a long wall flips the sign of v.y, so only its size is compared. Every
            // listed angle is above 0, which keeps the divisor v0.y above 0.
            worstNormal = std::max(worstNormal, std::fabs(std::fabs(v.y) - v0.y) / v0.y);
        }
        ASSERT_EQ(count(Call::Begin), 100);
        EXPECT_LT(worstSpeed, 0.01f);
        // Sliding takes away the 42 px/s across but hardly any speed, as cos 2° is 0.9994, so the
        // speed check above holds for both kinds of case.
        if (c.staysElastic)
            EXPECT_LT(worstNormal, 0.01f);
        else
            EXPECT_NEAR(body(n).getVelocity().y, 0.f, 1.f);
    }
}

TEST_F(SpeedTest, KeptSpeedHoldsAmongFallingObstacles) {
    struct Case {
        const char* name;
        bool keepSpeed;
    };
    // The second case is the control: it shows that the obstacles do change the speed when it is
    // not kept.
    for (const Case c : {Case{"kept", true}, Case{"not kept: the obstacles change it", false}}) {
        SCOPED_TRACE(c.name);
        scene = Scene::create();
        testing::BattlePlan plan = testing::makeBattlePlan(20, 11);
        plan.bulletsKeepSpeed = c.keepSpeed;
        testing::Battle battle = testing::buildBattle(*scene, plan);
        int hits = 0;
        ContactListener l;
        l.onBegin = [&hits](Contact& ct) {
            hits += ct.matchGroups(testing::kBulletGroup, testing::kObstacleGroup);
            // The answer to begin decides whether the pair collides, so this counting listener
            // must still apply the battle's own rule.
            return testing::battlePairCollides(ct.getGroupA(), ct.getGroupB());
        };
        battle.world->setContactListener(l);
        Director::instance().runScene(scene);
        float worst = 0.f;
        // One minute of play at 60 frames a second.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            frames(1);
            for (size_t i = 0; i < plan.bullets.size(); ++i) {
                // Bullet i of the battle is compared with entry i of the plan, so both lists must
                // keep the same order.
                float start = plan.bullets[i].velocity.length();
                float now = body(battle.bullets[i]).getVelocity().length();
                worst = std::max(worst, std::fabs(now - start) / start);
            }
        }
        // Without enough hits, the kept case could pass simply because nothing touched the
        // bullets.
        EXPECT_GT(hits, 100);
        if (c.keepSpeed)
            EXPECT_LT(worst, 0.01f);
        else
            EXPECT_GT(worst, 0.01f);
    }
}

}  // namespace
}  // namespace sky
