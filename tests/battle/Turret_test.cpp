// Turrets in battle: target choice, firing clock, guns, the finger, battle power.
#include <gtest/gtest.h>

#include <cmath>

#include "BattleFixture.h"
#include "EventCounter.h"
#include "battle/BattleStats.h"
#include "battle/TurretFac.h"
#include "game/GameData.h"
#include "event/GameEvent.h"
#include "scene/Sprite.h"

namespace {

using skytest::BattleTest;

// Checks how turrets pick targets, keep their firing clock, follow the finger and count towards
// the battle power. Tests either run the whole game for some time or call a turret's update
// directly with a chosen time step, which makes the shot count exact. Obstacles wait until they
// are put into battle, and that entry, a kill or the finger is what changes a turret's target or
// state. The managers and statistics are shared by the whole game, so loops take their turrets out
// again and counts are compared with earlier readings.
class TurretTest : public BattleTest {
protected:
    void SetUp() override {
        launch();
        stopSpawning();
        // With no speed-up the interval is plainly one second divided by the launch rate; a factor
        // of 1 would halve it.
        GameData::getInstance()->speedUpFactor = 0.f;
    }
    /// A level-2 turret (one gun) that fires `rate` times a second.
    Turret* turretFiring(float rate) {
        Turret* t = addActiveTurret(2, {540.f, 700.f});
        // The info is changed on a copy and set back whole, so everything but the rate stays as
        // level 2 defines it.
        TurretInfo info = t->getInfo();
        info.launchRate = rate;
        t->setInfo(info);
        return t;
    }
};

TEST_F(TurretTest, OnEqualDistancesTheEarlierEntrantIsChosen) {
    // Mirror images about the turret's vertical: the same distance to the pixel.
    Obstacle* second = addObstacle({340.f, 1100.f}, BigNum(1000));
    Obstacle* first = addObstacle({740.f, 1100.f}, BigNum(1000));
    // The obstacle created last enters first, so a choice by order of creation would pick the
    // wrong one. The turret is added after both and finds them each about 447 units away (200
    // across, 400 up).
    ObstacleMgr::getIntance()->obstacleInBattle(first);
    ObstacleMgr::getIntance()->obstacleInBattle(second);
    Turret* t = addActiveTurret(3, {540.f, 700.f});
    EXPECT_EQ(t->getTarget(), first);
    EXPECT_EQ(t->getState(), TurretState::Attacking);
    EXPECT_EQ(first->getAttackers(), (std::vector<Turret*>{t}));
    EXPECT_TRUE(second->getAttackers().empty());

    // A nearer one entering later does not take over: targets change on events only.
    Obstacle* near = addBattleObstacle({540.f, 800.f}, BigNum(1000));
    // The newcomer is 100 units away against 447, yet the target is kept.
    EXPECT_EQ(t->getTarget(), first);
    (void)near;
}

TEST_F(TurretTest, FiresOncePerIntervalAndNeverTwiceInOneFrame) {
    // Steps of 1/16 s add up exactly: rate 2 fires every 8 of them, with the speed-up every 4.
    const struct {
        float speedUp;
        float dt;
        int frames;
        uint64_t shots;
    } cases[] = {
        {0.f, 0.0625f, 7, 0},
        {0.f, 0.0625f, 8, 1},
        {0.f, 0.0625f, 16, 2},
        {1.f, 0.0625f, 8, 2},
        {0.f, 1.f, 3, 3},  // a frame of a whole second still fires only once
    };
    for (const auto& c : cases) {
        BulletFac::getInstance()->clear();
        GameData::getInstance()->speedUpFactor = c.speedUp;
        Turret* t = turretFiring(2.f);
        t->changeOperateType(OperateType::Manual);  // fires along the nose without a target
        const uint64_t before = BattleStats::get().shots;
        // Calling update directly gives the clock exactly these steps, with no game frames in
        // between. In the last case 3 seconds at rate 2 would be worth 6 shots, but three updates
        // give 3.
        for (int i = 0; i < c.frames; ++i) t->update(c.dt);
        EXPECT_EQ(BattleStats::get().shots - before, c.shots)
            << "speed-up " << c.speedUp << ", " << c.frames << " frames of " << c.dt << " s";
        // The next case puts a new turret on the same spot, so this one must leave both the
        // manager's list and the scene.
        TurretMgr::getInstance()->remFromActiveTowerFoot(t);
        t->removeFromParent();
    }
}

TEST_F(TurretTest, TwoGunsFireTwoBulletsFromTheirOwnPositions) {
    // One level on either side of 16, where the second gun appears.
    for (int level : {10, 20}) {
        BulletFac::getInstance()->clear();
        Turret* t = addActiveTurret(level, {540.f, 700.f});
        const int guns = t->getInfo().gunCount;
        ASSERT_EQ(guns, level < 16 ? 1 : 2);
        t->changeOperateType(OperateType::Manual);
        // One whole interval in a single update gives one volley. No game frame follows, so the
        // bullets are still where the guns released them.
        t->update(1.f / t->getInfo().launchRate);
        const auto& live = BulletFac::getInstance()->getLiveBullets();
        ASSERT_EQ(live.size(), static_cast<size_t>(guns));
        ASSERT_EQ(t->getGunPositions().size(), static_cast<size_t>(guns));
        for (int g = 0; g < guns; ++g) {
            // A bullet's position is relative to its parent while gun positions are on the screen,
            // so it is converted before comparing. Bullet g belongs to gun g.
            const sky::Vec2 at = live[g]->getParent()->convertToWorldSpace(live[g]->getPosition());
            EXPECT_NEAR(at.x, t->getGunPositions()[g].x, 0.01f);
            EXPECT_NEAR(at.y, t->getGunPositions()[g].y, 0.01f);
            EXPECT_GT(at.y, 700.f) << "guns sit ahead of the turret's centre";
        }
        if (guns == 2) {
            EXPECT_LT(t->getGunPositions()[0].x, t->getGunPositions()[1].x);
        }
        TurretMgr::getInstance()->remFromActiveTowerFoot(t);
        t->removeFromParent();
    }
}

TEST_F(TurretTest, TheFingerAimsAndFiresWithoutTargetsAndReleaseTurnsBack) {
    Turret* t = addActiveTurret(2, {540.f, 700.f});
    ASSERT_EQ(t->getState(), TurretState::Idle) << "no obstacle yet";
    // The finger is 300 units right of the turret and 300 above it, which gives the 45 degrees.
    TurretMgr::getInstance()->userTouchBattleAreaIng({840.f, 1000.f});  // up and to the right, 45 degrees
    EXPECT_EQ(t->getOperateType(), OperateType::Manual);
    EXPECT_EQ(t->getState(), TurretState::Attacking);
    EXPECT_NEAR(t->getBody()->getRotation(), 45.f, 1e-3f);
    seconds(1.2);
    ASSERT_GE(inFlight(), 1u);
    const sky::Vec2 v = BulletFac::getInstance()->getLiveBullets().front()->getBody()->getVelocity();
    // The arguments are x first, then y, so the angle runs clockwise from up like the turret's
    // rotation; equal x and y give 45.
    EXPECT_NEAR(std::atan2(v.x, v.y) * 57.29578f, 45.f, 0.5f) << "the bullet flies at the finger";

    TurretMgr::getInstance()->userTouchBattleAreaEnd();
    EXPECT_EQ(t->getOperateType(), OperateType::Auto);
    EXPECT_EQ(t->getState(), TurretState::Idle);
    // Release changes the mode and state at once, but the body turns back over time: 45 / 180 =
    // 0.25 s, just inside this wait.
    seconds(0.3);  // 45 degrees at 180 per second
    EXPECT_NEAR(t->getBody()->getRotation(), 0.f, 1e-3f);
    const uint64_t shots = BattleStats::get().shots;
    seconds(2.0);
    EXPECT_EQ(BattleStats::get().shots, shots) << "an idle turret does not fire";
}

TEST_F(TurretTest, LiftingAnIdleTurretKeepsTheBattlePowerLiftingAnActiveOneLowersIt) {
    skytest::EventCounter powerEvents(GameEvent::BattlePowerChanged);
    TurretMgr* mgr = TurretMgr::getInstance();
    const BigNum board = mgr->getAllTurretBattlePower();  // the turrets the board restored
    // The test holds its own references, so both turrets outlive their removal from the manager's
    // lists.
    sky::RefPtr<Turret> idle = mgr->creaTurret(3);
    sky::RefPtr<Turret> active = mgr->creaTurret(4);
    const BigNum idlePower = idle->getInfo().battlePower;
    const BigNum activePower = active->getInfo().battlePower;
    const int eventsBefore = powerEvents.count;
    mgr->addToIdleTowerFoot(idle.get());
    mgr->addToActiveTowerFoot(active.get());
    const BigNum all = mgr->getAllTurretBattlePower();
    EXPECT_EQ(all, board + idlePower + activePower);
    EXPECT_GT(powerEvents.count, eventsBefore);

    mgr->remTurret(idle.get());
    EXPECT_EQ(mgr->getAllTurretBattlePower(), all) << "until it is put down";
    // Putting the turret down again must not add its power a second time, since lifting it never
    // took the power away.
    mgr->addToIdleTowerFoot(idle.get());
    EXPECT_EQ(mgr->getAllTurretBattlePower(), all);

    mgr->remTurret(active.get());
    EXPECT_EQ(mgr->getAllTurretBattlePower(), board + idlePower);
}

TEST_F(TurretTest, AKillPaysOnceAndSendsEveryAttackerToTheNextTarget) {
    Obstacle* doomed = addBattleObstacle({540.f, 900.f}, BigNum(100));
    // Farther from both turrets than the first obstacle: about 608 against 244 units for one, 721
    // against 256 for the other. Both therefore start on the same target.
    Obstacle* next = addBattleObstacle({300.f, 1300.f}, BigNum(100000));
    Turret* a = addActiveTurret(1, {400.f, 700.f});
    Turret* b = addActiveTurret(1, {700.f, 700.f});
    ASSERT_EQ(a->getTarget(), doomed);
    ASSERT_EQ(b->getTarget(), doomed);
    const BigNum coins = game->user().getCoin();
    const int exp = game->user().getCurExepressValue();

    // The damage is dealt by hand and no frame runs afterwards, so the new targets, the reward and
    // the removal from the list all happen inside this call.
    doomed->collided(BigNum(100));  // after modifiers, 100: exactly its life
    EXPECT_EQ(a->getTarget(), next);
    EXPECT_EQ(b->getTarget(), next);
    EXPECT_EQ(next->getAttackers().size(), 2u);
    // Two turrets were attacking, yet the 7 coins and 3 experience are paid a single time.
    EXPECT_EQ(game->user().getCoin(), coins + BigNum(7));
    EXPECT_EQ(game->user().getCurExepressValue(), exp + 3);
    EXPECT_EQ(ObstacleMgr::getIntance()->getBattleObstacles(), (std::vector<Obstacle*>{next}));
}

}  // namespace
