// Obstacles: looks, hits, deaths and rewards.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "BattleFixture.h"
#include "EventCounter.h"
#include "event/GameEvent.h"
#include "scene/Sprite.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

namespace {

using skytest::BattleTest;
using skytest::EventCounter;

// Tests obstacles in a launched game by placing them by hand and calling collided(), dead() or the
// manager's clear() directly, so no bullet has to hit. Results are read from the life label, the
// player's coins, stars and experience, and the events sent on the bus, the last through
// EventCounter. Most checks run no frames, which means the effects must happen inside the call
// itself.
class ObstacleTest : public BattleTest {
protected:
    // With spawning stopped, the coins, stars and events counted below can come only from
    // obstacles a test adds.
    void SetUp() override {
        launch();
        stopSpawning();
    }
    // Reads the number the player sees, not the stored life, so both can be checked. The cast is
    // unchecked: the look must have a "lifeText" node and it must be a Text.
    static std::string lifeText(const Obstacle* o) {
        return static_cast<const sky::Text*>(o->getCsbNode()->findDescendant("lifeText"))->getString();
    }
};

TEST_F(ObstacleTest, EveryLookLoadsItsPartsAndDrawsAColourSet) {
    // Type -1 is the star. It has no picture to check because it does not draw a colour set.
    const struct {
        int type;
        std::vector<const char*> parts;
        const char* picture;  // a part whose picture carries the colour set
    } looks[] = {
        {1, {"pattern1", "pattern2", "baseboard", "innerCircle", "content"}, "innerCircle"},
        {2, {"patternNode", "pattern1", "baseboard", "content"}, "pattern1"},
        {3, {"pattern1", "pattern2", "baseboard", "content"}, "pattern2"},
        {4, {"patternNode", "pattern1", "baseboard", "content"}, "pattern1"},
        {5, {"patternNode", "pattern1", "baseboard", "innerCircle", "content"}, "innerCircle"},
        {6, {"patternNode", "pattern1", "baseboard", "innerCircle", "content"}, "pattern1"},
        {-1, {"patternNode", "content"}, nullptr},
    };
    for (const auto& look : looks) {
        Obstacle* o = addObstacle({540.f, 1200.f}, BigNum(1234567), {}, look.type);
        ASSERT_NE(o, nullptr) << look.type;
        EXPECT_EQ(o->getSize(), sky::Size(200.f, 200.f));
        EXPECT_FLOAT_EQ(o->getObstacleHeight(), 100.f);
        for (const char* part : look.parts) EXPECT_NE(o->getCsbNode()->findDescendant(part), nullptr) << part;
        // The label shortens large numbers: 1234567 shows as 1M, with the rest dropped.
        EXPECT_EQ(lifeText(o), "1M");
        EXPECT_GT(o->getCsbNode()->findDescendant("content")->getNumberOfRunningActions(), 0u) << "it turns";
        const int k = o->getImageIndex();
        if (!look.picture) {
            EXPECT_EQ(k, 1) << "the star keeps its own pictures";
        } else {
            EXPECT_GE(k, 1);
            EXPECT_LE(k, 8);
            // The coloured part is a Sprite in some looks and an ImageView in others, and each has
            // its own getImage(), hence the cast to find out which. With index 3 the picture's
            // name must contain "_3.png".
            const sky::Node* part = o->getCsbNode()->findDescendant(look.picture);
            const std::string image = dynamic_cast<const sky::Sprite*>(part)
                                          ? static_cast<const sky::Sprite*>(part)->getImage()
                                          : static_cast<const sky::ImageView*>(part)->getImage();
            EXPECT_NE(image.find("_" + std::to_string(k) + ".png"), std::string::npos) << image;
        }
        // Takes this look off the field before the next is added at the same spot. The pointer
        // must not be used after this, since nothing here keeps the obstacle alive.
        o->dead(false);
    }
}

TEST_F(ObstacleTest, AHitLowersTheLifeAndShakesOnlyOnceAtATime) {
    Obstacle* o = addBattleObstacle({540.f, 1200.f}, BigNum(100));
    const sky::Vec2 at = o->getPosition();
    o->collided(BigNum(30));
    EXPECT_EQ(o->getLife(), BigNum(70));
    EXPECT_EQ(lifeText(o), "70");
    // The pointer is kept for its identity: finding the same action after the second hit shows
    // that the shake was neither restarted nor replaced.
    sky::Action* shake = o->getCsbNode()->getActionByTag(Obstacle::SHAKETAG);
    ASSERT_NE(shake, nullptr);
    frames(2);  // 0.033 s: still shaking
    o->collided(BigNum(30));
    EXPECT_EQ(lifeText(o), "40");
    EXPECT_EQ(o->getCsbNode()->getActionByTag(Obstacle::SHAKETAG), shake) << "no second shake";
    // Eight frames after the first hit, about 0.13 s, the shake must be over.
    frames(6);
    EXPECT_EQ(o->getCsbNode()->getActionByTag(Obstacle::SHAKETAG), nullptr);
    // The shake moves the picture node inside the obstacle, so rest is the zero offset, while the
    // obstacle's own position must not have changed at all.
    EXPECT_EQ(o->getCsbNode()->getPosition(), sky::Vec2()) << "the shake ends where it began";
    EXPECT_NEAR(o->getPositionX(), at.x, 0.01f);
    EXPECT_NEAR(o->getPositionY(), at.y, 0.01f) << "the body is not pulled about by the shake";
}

TEST_F(ObstacleTest, AStarObstaclePaysAStarAndKeepsItsColourInItsDeath) {
    std::vector<std::pair<int, bool>> deaths;  // image index, killed
    // The value is copied out during delivery, so the checks below do not depend on the event's
    // data pointer.
    EventCounter dead(GameEvent::ObstacleDead, [&](void* d) {
        deaths.emplace_back(static_cast<ObstacleDeadData*>(d)->imageIndex, true);
    });
    Obstacle* star = addObstacle({540.f, 1200.f}, BigNum(50), {}, -1);
    // A star needs the type argument of addObstacle(), so it is moved into battle as a separate
    // step.
    ObstacleMgr::getIntance()->obstacleInBattle(star);
    const int64_t stars = game->user().getStarCount();
    const BigNum coins = game->user().getCoin();
    // Damage equal to the life kills: 50 - 50 leaves 0. The star comes on top of the usual 7
    // coins, not in their place.
    star->collided(BigNum(50));
    EXPECT_EQ(game->user().getStarCount(), stars + 1);
    EXPECT_EQ(game->user().getCoin(), coins + BigNum(7));
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].first, 1);
}

TEST_F(ObstacleTest, AHitOnADeadObstacleIsIgnored) {
    Obstacle* o = addBattleObstacle({540.f, 1200.f}, BigNum(10));
    sky::RefPtr<Obstacle> keep(o);  // outlives its death for the second hit
    const BigNum coins = game->user().getCoin();
    o->collided(BigNum(1000));
    o->collided(BigNum(1000));
    EXPECT_EQ(game->user().getCoin(), coins + BigNum(7)) << "paid once";
    // No frame has run since the hits, so leaving the scene and losing the body happen within the
    // fatal hit, even while another reference keeps the object alive.
    EXPECT_EQ(o->getParent(), nullptr);
    EXPECT_EQ(o->getPhysicsBody(), nullptr);
}

TEST_F(ObstacleTest, ClearingPaysNothingAndSaysSoInTheCoinEvent) {
    std::vector<bool> killed;
    EventCounter coins(GameEvent::ObstacleCoinDrop, [&](void* d) {
        killed.push_back(static_cast<ObstacleCoinDropData*>(d)->destroyedByFire);
    });
    EventCounter deaths(GameEvent::ObstacleDead);
    // One obstacle is left waiting and the other is in battle, so the clear has to empty both
    // lists.
    addObstacle({200.f, 1800.f}, BigNum(10));
    addBattleObstacle({540.f, 1000.f}, BigNum(10));
    Turret* t = addActiveTurret(1, {540.f, 700.f});
    // Without a target at this point, the later check that it is forgotten would prove nothing.
    ASSERT_NE(t->getTarget(), nullptr);
    const BigNum before = game->user().getCoin();
    const int exp = game->user().getCurExepressValue();
    ObstacleMgr::getIntance()->clear();
    EXPECT_EQ(killed, (std::vector<bool>{false, false}));
    EXPECT_EQ(deaths.count, 2);
    EXPECT_EQ(game->user().getCoin(), before);
    EXPECT_EQ(game->user().getCurExepressValue(), exp);
    // A target kept past the clear would leave the turret pointing at an obstacle that has left
    // the field.
    EXPECT_EQ(t->getTarget(), nullptr) << "a cleared target is forgotten";
    EXPECT_TRUE(ObstacleMgr::getIntance()->getWaitingObstacles().empty());
    EXPECT_TRUE(ObstacleMgr::getIntance()->getBattleObstacles().empty());
}

// The draws are static functions, so this runs without the fixture or a launched game.
TEST(ObstacleDraws, PulsesAreNeverTheTwoMostLopsidedAndPeriodsDiffer) {
    std::set<std::pair<int, int>> pulses;
    // With 23 possible pairs, 3000 draws give about 130 of each if they are evenly likely, so a
    // missing pair points to the rule and not to chance.
    for (int i = 0; i < 3000; ++i) {
        int p = 0, q = 0;
        Obstacle::drawPulse(p, q);
        ASSERT_GE(std::min(p, q), Obstacle::MINSCALE);
        ASSERT_LE(std::max(p, q), Obstacle::MAXSCALE);
        pulses.insert({p, q});
        int a = 0, b = 0;
        Obstacle::drawPeriods(a, b);
        // Strictly less: equal periods are refused, and the shorter one comes first.
        ASSERT_LT(a, b);
        ASSERT_GE(a, Obstacle::MINACTIONTIME);
        ASSERT_LE(b, Obstacle::MAXACTIONTIME);
    }
    EXPECT_EQ(pulses.count({8, 12}) + pulses.count({12, 8}), 0u);
    // Only the mixed extremes are barred; the even pairs at both ends of the range must still
    // occur.
    EXPECT_EQ(pulses.count({8, 8}) + pulses.count({12, 12}), 2u);
    // Five values on each side make 5 x 5 = 25 ordered pairs, less the two barred ones.
    EXPECT_EQ(pulses.size(), 23u) << "every other pair of 8..12 occurs";
}

}  // namespace
