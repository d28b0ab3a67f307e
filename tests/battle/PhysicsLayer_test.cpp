// The battle's contact rules and lines, in the running game's physics world.
#include <gtest/gtest.h>

#include <cmath>

#include "BattleFixture.h"
#include "EventCounter.h"
#include "battle/BattleStats.h"
#include "game/GameData.h"
#include "event/GameEvent.h"
#include "game/GameMgr.h"
#include "event/GameSubject.h"

namespace {

using skytest::BattleTest;
using skytest::EventCounter;

// Drives the running game frame by frame and reads the outcome of each contact from velocities,
// positions, the obstacle lists and running counters. Setting up launches the game and stops the
// spawner, so the obstacles that appear are those a test places. Bullets and obstacles are placed
// by screen points, and the field is crossed by three lines that share one index order: 0 is the
// top line, 1 the warning line, 2 the bottom line. Counters run on through the game, so tests
// compare them with a value taken just before.
class PhysicsLayerTest : public BattleTest {
protected:
    void SetUp() override {
        launch();
        stopSpawning();
    }
    // Angles are in degrees from straight up, clockwise: 0 flies up, 90 to the right, -90 to the
    // left. The point is given in screen space and converted, because a child's position is
    // relative to its layer. A bullet that already has a parent is not added a second time.
    Bullet* fire(sky::Vec2 at, float angleDegrees, const BigNum& attack = BigNum(10)) {
        sky::RefPtr<Bullet> b =
            BulletFac::getInstance()->createBullet("bullet_1", angleDegrees * 0.017453292f, attack, 1);
        if (!b->getParent()) layer()->addChild(b);
        b->setPosition(layer()->convertToNodeSpace(at));
        b->launch();
        return b.get();
    }
    // The picture is turned by the node above the sprite, so neither the sprite's own rotation nor
    // the body's velocity shows this angle.
    static float imageRotation(const Bullet* b) { return b->getSprite()->getParent()->getRotation(); }
};

TEST_F(PhysicsLayerTest, BulletsCrossingNeverDeflectEachOther) {
    Bullet* right = fire({340.f, 1000.f}, 90.f);
    Bullet* left = fire({740.f, 1000.f}, -90.f);
    // Meeting after 15 frames means about 200 units each, or 13 a frame. Forty frames therefore
    // carry each bullet some 530 units, past the other's start 400 units away.
    frames(40);  // they meet half-way after about 15 frames
    ASSERT_TRUE(right->isFlying() && left->isFlying());
    EXPECT_GT(right->getPositionX(), 740.f);
    EXPECT_LT(left->getPositionX(), 340.f);
    EXPECT_NEAR(right->getPositionY(), 1000.f, 0.01f);
    EXPECT_NEAR(right->getBody()->getVelocity().y, 0.f, 0.01f);
}

TEST_F(PhysicsLayerTest, ABulletPassesTheWarningLineAndLeavesAtTheTopLine) {
    Bullet* b = fire({540.f, lineY(2) + 60.f}, 0.f);
    // Fired straight up, so the y component is the whole speed, and a bounce would show as a
    // change of sign or size.
    const float speed = b->getBody()->getVelocity().y;
    frames(40);  // past the warning line
    ASSERT_GT(b->getPositionY(), lineY(1) + 30.f);
    EXPECT_TRUE(b->isFlying());
    EXPECT_NEAR(b->getBody()->getVelocity().y, speed, 0.01f) << "no bounce";
    // Read between the two lines, so the one extra recycle below can be put down to the top line.
    const uint64_t atLines = BattleStats::get().lineRecycles;
    frames(120);
    EXPECT_FALSE(b->isFlying());
    EXPECT_EQ(BattleStats::get().lineRecycles, atLines + 1) << "the top line took it";
}

TEST_F(PhysicsLayerTest, AnObstaclePassesTheTopLineAndBecomesATarget) {
    Turret* t = addActiveTurret(1, {540.f, 700.f});
    ASSERT_EQ(t->getState(), TurretState::Idle);
    // It starts above the top line, still waiting. The large life keeps it alive while the turret
    // shoots at it, so it can be followed down past the line.
    Obstacle* o = addObstacle({540.f, lineY(0) + 120.f}, BigNum(1000000), {0.f, -300.f});
    frames(15);
    EXPECT_EQ(ObstacleMgr::getIntance()->getBattleObstacles(), (std::vector<Obstacle*>{o}));
    EXPECT_TRUE(ObstacleMgr::getIntance()->getWaitingObstacles().empty());
    EXPECT_EQ(t->getTarget(), o);
    EXPECT_EQ(t->getState(), TurretState::Attacking);
    frames(30);
    EXPECT_LT(o->getPositionY(), lineY(0) - 60.f) << "it passed through";
    // A missing body reads as 0, far outside the tolerance around -300, so the check fails instead
    // of crashing.
    EXPECT_NEAR(o->getPhysicsBody() ? static_cast<sky::PhysicsBody*>(o->getPhysicsBody())->getVelocity().y : 0.f,
                -300.f, 0.5f);
}

TEST_F(PhysicsLayerTest, AnObstacleOnTheBottomLineEndsTheWaveAndClearsTheField) {
    std::vector<bool> states;
    // The event carries a pointer to a bool; the value is copied out during the call so the
    // sequence can be compared afterwards.
    EventCounter warnings(GameEvent::WarningStateChanged, [&](void* d) { states.push_back(*static_cast<bool*>(d)); });
    addObstacle({200.f, 1800.f}, BigNum(10));  // still waiting
    Obstacle* falling = addBattleObstacle({540.f, lineY(1) + 100.f}, BigNum(10), {0.f, -600.f});
    (void)falling;
    // Kept well to the side of the falling obstacle: the default attack of 10 would use up its
    // life of 10, and the wave would not end at the line.
    Bullet* b = fire({900.f, lineY(2) + 60.f}, 0.f);
    (void)b;
    const int overs = GameData::getInstance()->gameOverCount;
    frames(60);
    EXPECT_EQ(states, (std::vector<bool>{true, false})) << "the warning line, then the bottom line";
    EXPECT_EQ(GameData::getInstance()->gameOverCount, overs + 1);
    EXPECT_TRUE(ObstacleMgr::getIntance()->getWaitingObstacles().empty());
    EXPECT_TRUE(ObstacleMgr::getIntance()->getBattleObstacles().empty());
    EXPECT_EQ(inFlight(), 0u);
}

TEST_F(PhysicsLayerTest, ABulletBouncingOffTheLeftEdgeTurnsItsPictureOnTheNextFrame) {
    Bullet* b = fire({60.f, 900.f}, -60.f);
    frames(1);
    EXPECT_NEAR(imageRotation(b), -60.f, 0.01f);
    // Bounds the wait to 30 frames; the assertion after the loop tells a real bounce from a
    // timeout.
    int frame = 0;
    while (b->getBody()->getVelocity().x < 0.f && frame++ < 30) frames(1);
    ASSERT_GT(b->getBody()->getVelocity().x, 0.f) << "it bounced";
    frames(2);  // the separate comes a step after the bounce, the turn in the next frame
    const sky::Vec2 v = b->getBody()->getVelocity();
    // atan2 measures counter-clockwise from the right, the picture clockwise from up, hence 90
    // minus the angle. A bounce off the side flips x alone, so a heading of -60 becomes 60: the
    // velocity then points 30 degrees above the right, and 90 - 30 = 60.
    EXPECT_NEAR(imageRotation(b), 90.f - std::atan2(v.y, v.x) * 57.29578f, 0.5f);
    EXPECT_NEAR(imageRotation(b), 60.f, 0.5f);
}

TEST_F(PhysicsLayerTest, ABulletDamagesAnObstacleOnceForEachBounce) {
    std::vector<sky::Vec2> sparks;
    EventCounter hits(GameEvent::BulletHit, [&](void* d) { sparks.push_back(*static_cast<sky::Vec2*>(d)); });
    Obstacle* o = addBattleObstacle({540.f, 1200.f}, BigNum(1000));
    Bullet* b = fire({540.f, 750.f}, 0.f, BigNum(10));
    // Stops in the frame of the first spark, so the life and velocity below are read before a
    // second hit could happen.
    int frame = 0;
    while (sparks.empty() && frame++ < 60) frames(1);
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(o->getLife(), BigNum(990));
    EXPECT_LT(b->getBody()->getVelocity().y, 0.f) << "bounced back down";
    EXPECT_LT(sparks[0].y, 1200.f - 40.f) << "the spark sits at the bullet's head, below the obstacle";
    EXPECT_NEAR(sparks[0].x, 540.f, 2.f);
    frames(1);
    EXPECT_NEAR(imageRotation(b), 180.f, 0.5f) << "re-aimed downward";
}

TEST_F(PhysicsLayerTest, AFullPageHidesTheBattleUntilItCloses) {
    GameSubject::getInstance()->notify(nullptr, GameEvent::FullPageOpened, nullptr);
    EXPECT_FALSE(layer()->isVisible());
    GameSubject::getInstance()->notify(nullptr, GameEvent::FullPageClosed, nullptr);
    EXPECT_TRUE(layer()->isVisible());
}

TEST_F(PhysicsLayerTest, LinesSitWhereTheirMarkersAreDrawnWhateverTheMarkersSpace) {
    // A HUD root that does not share the layer's origin (as on a screen taller than its layout).
    sky::RefPtr<sky::Node> hudRoot = sky::Node::create();
    // The offset makes a marker's local height differ from its height on the screen; code that
    // took the local value would be 57 units off.
    hudRoot->setPosition(0.f, 57.f);
    hudRoot->setScale(1.f);
    sky::Director::instance().getRunningScene()->addChild(hudRoot);
    sky::RefPtr<sky::Node> markers[3];
    const float ys[3] = {1500.f, 800.f, 400.f};
    for (int i = 0; i < 3; ++i) {
        markers[i] = sky::Node::create();
        markers[i]->setPosition(20.f, ys[i]);
        hudRoot->addChild(markers[i]);
    }
    layer()->addPhysicsLine(markers[0].get(), markers[1].get(), markers[2].get());
    for (int i = 0; i < 3; ++i) {
        const sky::Vec2 world = layer()->convertToWorldSpace(layer()->getLine(i)->getPosition());
        EXPECT_FLOAT_EQ(world.y, ys[i] + 57.f);
        // The markers stand at x 20, so a line takes its height from the marker but its centre
        // from the screen, half of 1080.
        EXPECT_FLOAT_EQ(world.x, 540.f) << "lines span the whole width";
    }
    EXPECT_FLOAT_EQ(topY(), 1557.f);
    EXPECT_FLOAT_EQ(bottomY(), 457.f);
    EXPECT_EQ(layer()->getLine(2)->getGroup(), BottomLineGroup);
}

}  // namespace
