// Bullets and their pool: speed, shape, the band and the slowing rule, pausing,
// and the pool's refill and refusal rules.
#include <gtest/gtest.h>

#include <cmath>

#include "BattleFixture.h"
#include "battle/BattleStats.h"
#include "battle/BulletPool.h"
#include "game/GameData.h"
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

}  // namespace
