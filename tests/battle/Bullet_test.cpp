// Bullets and their pool: speed, shape, the band and the slowing rule, pausing,
// the pool's refill and refusal rules, and the fastest bullet against the
// smallest obstacle and the screen's edges.
#include <gtest/gtest.h>

#include <cmath>

#include "BattleFixture.h"
#include "LogCapture.h"
#include "battle/BattleStats.h"
#include "battle/BulletPool.h"
#include "game/GameData.h"
#include "game/GameMgr.h"
#include "gift/GiftMgr.h"
#include "physics/detail/BodyImpl.h"
#include "scene/Sprite.h"

namespace {

using skytest::BattleTest;

class BulletTest : public BattleTest {
protected:
    void SetUp() override {
        launch();
        stopSpawning();
    }
    /// A bullet of kind bullet_2 launched from `at` (world space) along `angle` radians.
    Bullet* fire(sky::Vec2 at, float angle, int level = 2) {
        sky::RefPtr<Bullet> b = BulletFac::getInstance()->createBullet("bullet_2", angle, BigNum(10), level);
        if (!b->getParent()) layer()->addChild(b);
        b->setPosition(layer()->convertToNodeSpace(at));
        b->launch();
        return b.get();
    }
    static const sky::Shape& shapeOf(const Bullet* b) {
        return sky::detail::BodyImpl::of(*b->getBody()).def.shape;
    }
};

TEST_F(BulletTest, FliesStraightAtItsSpeedAndTwiceAsFastWithTheSpeedUp) {
    for (float factor : {0.f, 1.f}) {
        GameData::getInstance()->bulletSpeedFactor = factor;
        const float speed = BulletFac::getInstance()->getBulletInfo("bullet_2").speed;
        Bullet* b = fire({540.f, 700.f}, 0.f);
        frames(1);
        const float y0 = b->getPositionY();
        frames(12);
        EXPECT_NEAR((b->getPositionY() - y0) / (12.f / 60.f), speed * (1.f + factor), 1.f);
        EXPECT_NEAR(b->getPositionX(), 540.f, 1e-3f) << "angle 0 flies straight up";
        EXPECT_NEAR(b->getBody()->getVelocity().length(), speed * (1.f + factor), 0.5f);
        b->recyle();
    }
}

TEST_F(BulletTest, ThePictureDecidesBetweenCircleAndBox) {
    Bullet* b = fire({540.f, 700.f}, 0.f);
    b->recyle();
    const struct {
        sky::Size picture;
        int shape;
        sky::Size expected;  // radius in width for a circle
    } cases[] = {{{20.f, 27.f}, 0, {10.f, 0.f}}, {{20.f, 28.f}, 0, {10.f, 0.f}}, {{20.f, 29.f}, 1, {20.f, 29.f}}};
    for (const auto& c : cases) {
        b->getSprite()->setContentSize(c.picture);
        b->setInfo(b->getInfo());
        EXPECT_EQ(b->getInfo().shape, c.shape) << c.picture.width << " x " << c.picture.height;
        if (c.shape == 0) {
            EXPECT_FLOAT_EQ(shapeOf(b).radius, c.expected.width);
        } else {
            EXPECT_EQ(shapeOf(b).size, c.expected);
        }
    }
}

TEST_F(BulletTest, LeavesPlayAtTheBandEdgesAndWhenSlowed) {
    // Bounced down below the bottom line: out on the next frame.
    Bullet* down = fire({540.f, 700.f}, 0.f);
    down->getBody()->setVelocity({0.f, -900.f});
    down->setPosition(layer()->convertToNodeSpace({540.f, bottomY() - 40.f}));
    frames(1);
    EXPECT_FALSE(down->isFlying());
    EXPECT_FALSE(down->isVisible());

    // Slowed below 0.4 of its speed by something pinching it.
    const float speed = down->getInfo().speed;
    Bullet* slow = fire({300.f, 900.f}, 0.f);
    slow->getBody()->setVelocity({0.f, 0.39f * speed});
    const uint64_t slowed = BattleStats::get().slowedRecycles;
    frames(1);
    EXPECT_FALSE(slow->isFlying());
    EXPECT_EQ(BattleStats::get().slowedRecycles, slowed + 1);

    Bullet* fine = fire({700.f, 900.f}, 0.f);
    fine->getBody()->setVelocity({0.f, 0.41f * speed});
    frames(1);
    EXPECT_TRUE(fine->isFlying());
    EXPECT_EQ(inFlight(), 1u);
}

TEST_F(BulletTest, PausingFreezesAndResumingKeepsTheVelocity) {
    Bullet* b = fire({540.f, 700.f}, 0.5f);
    frames(2);
    const sky::Vec2 v = b->getBody()->getVelocity();
    BulletFac::getInstance()->pause();
    const sky::Vec2 at = b->getPosition();
    frames(30);
    EXPECT_EQ(b->getPosition(), at);
    BulletFac::getInstance()->resume();
    frames(2);
    EXPECT_NEAR(b->getBody()->getVelocity().x, v.x, 0.01f);
    EXPECT_NEAR(b->getBody()->getVelocity().y, v.y, 0.01f);
    EXPECT_NE(b->getPosition(), at);
}

TEST_F(BulletTest, TheSpeedUpTrailFlickersWhileTheBulletFlies) {
    Bullet* b = fire({540.f, 700.f}, 0.f);
    EXPECT_FALSE(b->getTrail()->isVisible());
    b->showSpeedUpAction();
    EXPECT_TRUE(b->getTrail()->isVisible());
    const struct {
        int frames;
        float scaleY;
    } steps[] = {{6, 0.9f}, {6, 0.8f}, {6, 0.9f}, {6, 1.f}, {6, 0.9f}};
    for (const auto& s : steps) {
        frames(s.frames);
        EXPECT_NEAR(b->getTrail()->getScaleY(), s.scaleY, 0.01f);
    }
    b->recyle();
    EXPECT_FALSE(b->getTrail()->isVisible());
    EXPECT_FLOAT_EQ(b->getTrail()->getScaleY(), 1.f);
}

TEST_F(BulletTest, TheEightyFirstPopRefillsFifty) {
    BulletPool* pool = BulletPool::getInstance();
    ASSERT_EQ(pool->size(), BulletPool::INITCOUNT);
    std::vector<sky::RefPtr<Bullet>> taken;
    for (int i = 0; i < 80; ++i) taken.push_back(pool->pop());
    EXPECT_EQ(pool->size(), 20u);
    taken.push_back(pool->pop());
    EXPECT_EQ(pool->size(), 20u + 50u - 1u);
    for (const auto& b : taken) pool->pushBack(b.get());
    pool->pushBack(taken.front().get());  // a second hand-back queues nothing
    EXPECT_EQ(pool->size(), 150u);
}

TEST_F(BulletTest, AFullPoolLetsTheBulletGo) {
    BulletPool* pool = BulletPool::getInstance();
    Bullet* flying = fire({540.f, 700.f}, 0.f);
    while (pool->size() < BulletPool::MAXCOUNT) pool->fillBullet();
    pool->fillBullet();
    EXPECT_EQ(pool->size(), BulletPool::MAXCOUNT);
    const size_t children = layer()->getChildrenCount();
    flying->recyle();
    EXPECT_EQ(pool->size(), BulletPool::MAXCOUNT);
    EXPECT_EQ(layer()->getChildrenCount(), children - 1) << "no hidden bullet stays behind";
    EXPECT_EQ(inFlight(), 0u);
}

/// A catalogue that lacks the kind the top turret fires ("bullet_50").
class UnknownBulletKindTest : public BattleTest {
protected:
    void SetUp() override {
        writeConfig("Bullet.json", R"([{"id": "bullet_2", "speed": 800}])");
        launch();
        stopSpawning();
        // Nor gift boxes or the UFO: the scene's size is what the test watches.
        sky::Director::instance().getRunningScene()->unschedule(GiftMgr::DROPTIMERKEY);
    }
    static uint64_t shots() { return BattleStats::get().shots; }
    size_t sceneNodes() const { return sky::Director::instance().getRunningScene()->countNodes(); }
};

TEST_F(UnknownBulletKindTest, ItsBulletsLeavePlayOnTheirFirstFrameAndTheSceneStaysFlat) {
    skytest::LogCapture log;
    addActiveTurret(User::MAX_TURRET_LEVEL, {540.f, 700.f});  // two guns, about three shots a second
    addBattleObstacle({540.f, 1300.f}, BigNum("1000000000000"));

    // The first shot, then one frame of flight.
    const uint64_t before = shots();
    for (int i = 0; i < 120 && shots() == before; ++i) frames(1);
    ASSERT_EQ(shots(), before + 2) << "one bullet per gun";
    ASSERT_EQ(inFlight(), 2u);
    const std::vector<Bullet*> fired = BulletFac::getInstance()->getLiveBullets();
    EXPECT_FLOAT_EQ(fired[0]->getInfo().speed, 0.f);
    frames(1);
    for (const Bullet* bullet : fired) {
        EXPECT_FALSE(bullet->isFlying());
        EXPECT_FALSE(bullet->isVisible());
    }
    EXPECT_EQ(inFlight(), 0u);
    EXPECT_EQ(log.count(sky::LogLevel::Error, "\"bullet_50\""), 1u) << "the bad catalogue is told once";

    // Each pooled bullet joins the physics layer at its first launch and stays
    // there; once the pool has gone round, nothing more may be added.
    seconds(30.0);
    const size_t nodes = sceneNodes();
    seconds(120.0);
    EXPECT_GT(shots(), before + 600) << "the turret kept firing";
    EXPECT_EQ(sceneNodes(), nodes) << "no bullet stays behind";
    EXPECT_EQ(inFlight(), 0u);
    EXPECT_EQ(log.count(sky::LogLevel::Error, "\"bullet_50\""), 1u);
}

/// The fastest bullet the shipped data may hold (900 px/s, the catalogue's cap,
/// twice that with the speed-up) and, by default, the smallest obstacle (scale 0.6).
class FastBulletTest : public BattleTest {
protected:
    static constexpr float kSpeed = 1800.f;

    void SetUp() override {
        writeConfig("Bullet.json", R"([{"id": "bullet_50", "speed": 900}])");
        launch();
        stopSpawning();
        GameData::getInstance()->bulletSpeedFactor = 1.f;
    }
    Bullet* fire(sky::Vec2 at, sky::Vec2 direction) {
        const float angle = std::atan2(direction.x, direction.y);  // clockwise from straight up
        sky::RefPtr<Bullet> b = BulletFac::getInstance()->createBullet("bullet_50", angle, BigNum(10), 50);
        if (!b->getParent()) layer()->addChild(b);
        b->setPosition(layer()->convertToNodeSpace(at));
        b->launch();
        return b.get();
    }
    static float radiusOf(const Bullet* b) {
        return sky::detail::BodyImpl::of(*b->getBody()).def.shape.radius * b->getScale();
    }
    static sky::Vec2 direction(float degreesClockwiseFromUp) {
        const float rad = degreesClockwiseFromUp * 0.017453292f;
        return {std::sin(rad), std::cos(rad)};
    }
};

// Bullets have no continuous collision against obstacles. Seen from the
// obstacle, a step moves the bullet at most 31.5 px (its 30 px and the
// obstacle's fall towards it), so a path that cuts 2 px or more into the rim
// (up to 70 px off centre, of the 72 px the two radii make) has a chord longer
// than a step and overlaps the obstacle at the end of some step. Up to 60 px
// off centre the overlap comes before the closest point and the bullet bounces;
// nearer the rim a step may land past it, and then the hit counts without a bounce.
TEST_F(FastBulletTest, TheFastestBulletHitsTheSmallestObstacleOnceWhereverItCutsIn) {
    const struct {
        float offset;  ///< px between the relative path and the obstacle's centre
        bool bounces;
    } rows[] = {{0.f, true}, {25.f, true}, {45.f, true}, {60.f, true}, {66.f, false}, {70.f, false}};
    const float headings[] = {0.f, 40.f, -65.f};  // degrees clockwise from straight up
    // Still, and drifting sideways while falling as fast as on the tallest screen.
    const sky::Vec2 obstacleVelocities[] = {{0.f, 0.f}, {20.f, -90.f}};
    const float phases[] = {0.f, 7.5f, 15.f, 22.5f};  // px: where the steps fall along the path
    const sky::Vec2 centre{540.f, 1150.f};
    const BigNum life(1000000);
    const BigNum damage = GameMgr::getInstance()->calculateAttack(BigNum(10));
    for (const auto& row : rows)
        for (float heading : headings)
            for (sky::Vec2 velocity : obstacleVelocities)
                for (float phase : phases) {
                    SCOPED_TRACE(testing::Message()
                                 << "offset " << row.offset << ", heading " << heading << ", obstacle moving "
                                 << velocity.y << ", phase " << phase);
                    Obstacle* o = addBattleObstacle(centre, life, velocity);
                    ASSERT_NE(o, nullptr);
                    const sky::Vec2 u = direction(heading);
                    const sky::Vec2 path = (u * kSpeed - velocity).normalized();
                    const sky::Vec2 side{path.y, -path.x};
                    Bullet* b = fire(centre - path * (250.f + phase) - side * row.offset, u);
                    const uint64_t hits = BattleStats::get().hits;
                    frames(20);  // the meeting comes after about 8 frames; 12 more carry it well clear
                    EXPECT_EQ(BattleStats::get().hits, hits + 1);
                    EXPECT_EQ(o->getLife(), life - damage);
                    const sky::Vec2 v = b->getBody()->getVelocity();
                    const float closing = (u * kSpeed - velocity).length();
                    EXPECT_NEAR((v - velocity).length(), closing, closing * 0.005f) << "bounces are elastic";
                    if (row.bounces) {
                        EXPECT_LT(v.normalized().dot(u), std::cos(10.f * 0.017453292f)) << "turned";
                    }
                    const float reach = o->getObstacleHeight() * o->getScale() + radiusOf(b);
                    EXPECT_GT(b->getPosition().distance(o->getPosition()), reach) << "nothing stays inside";
                    b->recyle();
                    ObstacleMgr::getIntance()->clear();
                }
}

// The battle's world has no continuous collision, so a bullet may end a step
// inside a wall, by at most one step's travel; the walls are deep enough that
// it always comes back out on the screen's side, turned back and as fast.
TEST_F(FastBulletTest, TheEdgesTurnTheFastestBulletBackAtEveryAngle) {
    const float width = sky::Director::instance().getVisibleSize().width;
    // The walls' inner faces lie 10 px inside the screen's sides.
    const float halfWall = 10.f;
    const float step = kSpeed / 60.f;
    const float fromNormal[] = {0.f, 30.f, 60.f, 80.f};  // degrees
    const float phases[] = {0.f, 10.f, 20.f};            // px
    for (float side : {-1.f, 1.f})
        for (float angle : fromNormal)
            for (float phase : phases) {
                SCOPED_TRACE(testing::Message()
                             << "side " << side << ", " << angle << " degrees, phase " << phase);
                const float rad = angle * 0.017453292f;
                const sky::Vec2 u{side * std::cos(rad), std::sin(rad)};
                const float wallFace = side < 0.f ? halfWall : width - halfWall;
                Bullet* b = fire({540.f, 700.f}, u);
                const float r = radiusOf(b);
                const float gap = r + 4.f * kSpeed * std::fabs(u.x) / 60.f + phase;  // about four steps away
                b->setPosition(layer()->convertToNodeSpace({wallFace - side * gap, 700.f}));
                for (int f = 0; f < 12; ++f) {
                    frames(1);
                    const float x = layer()->convertToWorldSpace(b->getPosition()).x;
                    ASSERT_GT(x, halfWall - step) << "frame " << f;
                    ASSERT_LT(x, width - halfWall + step) << "frame " << f;
                }
                const sky::Vec2 v = b->getBody()->getVelocity();
                EXPECT_LT(v.x * side, 0.f) << "turned back";
                EXPECT_NEAR(v.length(), kSpeed, kSpeed * 0.005f) << "bounces are elastic";
                EXPECT_NEAR(v.y, u.y * kSpeed, kSpeed * 0.005f);
                b->recyle();
            }
}

}  // namespace
