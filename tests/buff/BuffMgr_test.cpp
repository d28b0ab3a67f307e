// The buffs in the running game: the table of kinds, the countdown and its
// pauses, extending and renewing, the modifiers they set, and the time kept
// across the background and a restart.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "BuffGame.h"
#include "battle/BattleStats.h"
#include "battle/Bullet.h"
#include "battle/BulletFac.h"
#include "battle/Turret.h"
#include "battle/TurretMgr.h"
#include "game/GameData.h"
#include "game/GameMgr.h"
#include "physics/PhysicsBody.h"
#include "store/KeyValueStore.h"
#include "util/DateUtils.h"

namespace {

using skytest::BuffEvents;

class BuffTest : public skytest::BuffGame {};

TEST_F(BuffTest, EachNameMakesItsKindWithItsDefaultTimeAndType) {
    boot();
    struct Case {
        const char* name;
        float time;
        int type;
        bool made;
    };
    const Case cases[] = {{"attackAditionBuff", 10.f, 1, true},
                          {"coinAditionBuff", 60.f, 0, true},
                          {"speedUpBuff", 300.f, 1, true},
                          {"autoMergeBuff", 300.f, 1, true},
                          {"shieldBuff", 300.f, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuffMgr::getBuffTime(c.name), c.time);
        EXPECT_EQ(BuffMgr::getBuffType(c.name), c.type);
        std::unique_ptr<BuffBase> buff = buffs()->createBuff(c.name, -1);
        ASSERT_EQ(buff != nullptr, c.made);
        if (!buff) continue;
        EXPECT_EQ(buff->getName(), c.name);
        EXPECT_EQ(buff->getTime(), c.time);
        EXPECT_EQ(buff->getType(), c.type);
        EXPECT_TRUE(buff->isPaused());
        EXPECT_FALSE(buff->isEffective());
    }
    // A first time above the cap is kept as it is: only later grants are capped.
    EXPECT_EQ(buffs()->createBuff("speedUpBuff", 1300)->getTime(), 1300.f);
    buffs()->addBuff("shieldBuff", -1);
    EXPECT_TRUE(buffs()->getBuffs().empty());
}

TEST_F(BuffTest, ABuffCountsDownWhileTheGameRunsAndStopsWithItsPause) {
    // An empty board: the starting pair would merge by itself and the unlock popup would pause the game.
    stored("turrets", "0:0:0:0:0:0:0:0:0:0:0:0:0:0:0");
    boot();
    buffs()->addBuff("autoMergeBuff", -1);
    // Created paused: nothing counts until the next resume, which a running game gives at once.
    game->stepSeconds(1.0);
    EXPECT_FLOAT_EQ(left("autoMergeBuff"), 300.f);
    buffs()->resume();
    game->stepSeconds(10.0);
    EXPECT_NEAR(left("autoMergeBuff"), 290.f, 0.15f);
    EXPECT_TRUE(GameData::getInstance()->autoMergeOn);

    GameMgr::getInstance()->pause();
    const float paused = left("autoMergeBuff");
    game->stepSeconds(5.0);
    EXPECT_FLOAT_EQ(left("autoMergeBuff"), paused);
    // Time granted during the pause waits for the resume as well.
    buffs()->addBuff("coinAditionBuff", -1);
    game->stepSeconds(3.0);
    EXPECT_FLOAT_EQ(left("coinAditionBuff"), 60.f);
    GameMgr::getInstance()->resume();
    game->stepSeconds(2.0);
    EXPECT_NEAR(left("autoMergeBuff"), paused - 2.f, 0.15f);
    EXPECT_NEAR(left("coinAditionBuff"), 58.f, 0.15f);
}

TEST_F(BuffTest, AStackingBuffIsExtendedUpToTwentyMinutesOrSetToAGivenTime) {
    boot();
    BuffEvents events;
    buffs()->addBuff("speedUpBuff", 1000);
    BuffBase* first = buffs()->buffIsEffect("speedUpBuff");
    buffs()->addBuff("speedUpBuff", -1);
    EXPECT_FLOAT_EQ(left("speedUpBuff"), 1200.f);
    buffs()->addBuff("speedUpBuff", 50);
    EXPECT_FLOAT_EQ(left("speedUpBuff"), 50.f);
    EXPECT_EQ(buffs()->buffIsEffect("speedUpBuff"), first) << "the same buff, not a second one";
    EXPECT_EQ(buffs()->getBuffs().size(), 1u);
    // Every start reports its time: the HUD and the popup show it at once.
    EXPECT_EQ(events.of(GameEvent::SpeedUpTimeChanged), (std::vector<float>{1000.f, 1200.f, 50.f}));
    // Re-started three times, one countdown still runs: 1 s takes 1 s off.
    buffs()->resume();
    game->stepSeconds(1.0);
    EXPECT_NEAR(left("speedUpBuff"), 49.f, 0.15f);
}

TEST_F(BuffTest, RenewingTheCoinBuffEndsTheOldOneAndRunsTheFullTime) {
    boot();
    buffs()->resume();
    buffs()->addBuff("coinAditionBuff", -1);
    buffs()->resume();
    game->stepSeconds(40.0);
    ASSERT_NEAR(left("coinAditionBuff"), 20.f, 0.15f);
    BuffEvents events;
    buffs()->addBuff("coinAditionBuff", -1);
    EXPECT_EQ(events.of(GameEvent::CoinBuffChanged), (std::vector<float>{0.f, 1.f}));
    EXPECT_FLOAT_EQ(left("coinAditionBuff"), 60.f);
    EXPECT_EQ(buffs()->getBuffs().size(), 1u) << "the renewed buff was removed";
    EXPECT_EQ(GameData::getInstance()->coinAddition, 5.f);
    EXPECT_EQ(GameMgr::getInstance()->calculateCoin(BigNum(10)), BigNum(60));

    buffs()->resume();
    game->stepSeconds(60.2);
    EXPECT_FALSE(on("coinAditionBuff"));
    EXPECT_EQ(GameData::getInstance()->coinAddition, 0.f);
    EXPECT_EQ(events.of(GameEvent::CoinBuffChanged), (std::vector<float>{0.f, 1.f, 0.f}));
}

TEST_F(BuffTest, AnExpiringSpeedUpReportsZeroTwiceAndTakesItsFactorsAway) {
    boot();
    buffs()->addBuff("speedUpBuff", 2);
    buffs()->resume();
    EXPECT_EQ(GameData::getInstance()->speedUpFactor, 1.f);
    EXPECT_EQ(GameData::getInstance()->bulletSpeedFactor, 1.f);
    BuffEvents events;
    game->stepSeconds(3.0);
    const std::vector<float> times = events.of(GameEvent::SpeedUpTimeChanged);
    ASSERT_GE(times.size(), 3u);
    EXPECT_EQ(times[times.size() - 1], 0.f);
    EXPECT_EQ(times[times.size() - 2], 0.f);
    EXPECT_GT(times[times.size() - 3], 0.f);
    EXPECT_FALSE(on("speedUpBuff"));
    EXPECT_EQ(GameData::getInstance()->speedUpFactor, 0.f);
    EXPECT_EQ(GameData::getInstance()->bulletSpeedFactor, 0.f);
    // The expired buff stays listed with no time; a new grant makes a new one after it.
    buffs()->addBuff("speedUpBuff", -1);
    EXPECT_EQ(buffs()->getBuffs().size(), 2u);
    EXPECT_FLOAT_EQ(left("speedUpBuff"), 300.f);
}

// Shots of `turret` over two seconds of its own updates, and the launch speed of its
// last bullet relative to the bullet's catalogue speed.
struct Volley {
    uint64_t shots;
    float speedRatio;
};
Volley fireForTwoSeconds(Turret* turret) {
    BulletFac::getInstance()->clear();
    const uint64_t before = BattleStats::get().shots;
    for (int i = 0; i < 32; ++i) turret->update(0.0625f);  // steps of 1/16 s add up exactly
    const std::vector<Bullet*>& live = BulletFac::getInstance()->getLiveBullets();
    const Bullet* last = live.empty() ? nullptr : live.back();
    const float ratio = last ? last->getBody()->getVelocity().length() / last->getInfo().speed : 0.f;
    return {BattleStats::get().shots - before, ratio};
}

TEST_F(BuffTest, TheSpeedUpDoublesTheFireRateAndTheBulletSpeedWhileItRuns) {
    stored("turrets", "2:0:0:0:0:0:0:0:0:0:0:0:0:0:0");  // one turret in the front row
    boot();
    ASSERT_EQ(TurretMgr::getInstance()->getActiveTurrets().size(), 1u);
    Turret* turret = TurretMgr::getInstance()->getActiveTurrets()[0];
    TurretInfo info = turret->getInfo();
    info.launchRate = 2.f;
    turret->setInfo(info);
    turret->changeOperateType(OperateType::Manual);  // fires along its nose, with or without a target

    const Volley plain = fireForTwoSeconds(turret);
    EXPECT_EQ(plain.shots, 4u);
    EXPECT_NEAR(plain.speedRatio, 1.f, 0.001f);

    buffs()->addBuff("speedUpBuff", -1);
    const Volley fast = fireForTwoSeconds(turret);
    EXPECT_EQ(fast.shots, 8u);
    EXPECT_NEAR(fast.speedRatio, 2.f, 0.002f);

    buffs()->remBuff("speedUpBuff");
    EXPECT_EQ(fireForTwoSeconds(turret).shots, 4u) << "back to the plain rate once it ends";
}

std::string savedBuffs() {
    return sky::KeyValueStore::shared().getString("buff", "none");
}

TEST_F(BuffTest, TheBackgroundKeepsTheWholeSecondsOfTheTwoLongBuffs) {
    boot();
    game->enterBackground();
    EXPECT_EQ(savedBuffs(), "speed:0;merge:0") << "nothing granted yet";
    game->enterForeground();

    buffs()->addBuff("speedUpBuff", -1);
    buffs()->addBuff("coinAditionBuff", -1);
    buffs()->resume();
    game->stepSeconds(175.1);
    ASSERT_NEAR(left("speedUpBuff"), 124.9f, 0.15f);
    game->enterBackground();
    EXPECT_EQ(savedBuffs(), "speed:124;merge:0");
    game->step(100);  // the engine is paused: nothing counts
    game->enterForeground();
    EXPECT_FLOAT_EQ(left("speedUpBuff"), 124.f);
    game->stepSeconds(1.0);
    EXPECT_NEAR(left("speedUpBuff"), 123.f, 0.15f);
}

TEST_F(BuffTest, ARestartGrantsTheSavedTimeAndSkipsWhatIsNotANumber) {
    stored("buff", "speed:124;merge:ten");
    boot();
    EXPECT_NEAR(left("speedUpBuff"), 124.f - kPopupSettle, 0.15f) << "restored, and counting";
    EXPECT_FALSE(on("autoMergeBuff"));
}

// A popup at start holds play back; leaving or quitting then must not write
// the empty buff list over the saved times.
struct BeforePlayCase {
    const char* name;
    bool offlinePopup;  ///< else the sign-in popup
    bool quit;          ///< the game ends (background, then terminate) instead of coming back
};

void PrintTo(const BeforePlayCase& c, std::ostream* os) {
    *os << c.name;
}

class BuffsBeforePlay : public BuffTest, public ::testing::WithParamInterface<BeforePlayCase> {};

TEST_P(BuffsBeforePlay, KeepTheSavedTimes) {
    const BeforePlayCase& c = GetParam();
    stored("buff", "speed:500;merge:300");
    if (c.offlinePopup)
        stored("lastOffLine",
               Ko::DateUtils::myDateToString(Ko::DateUtils::localDate(std::time(nullptr) - 3600)));
    else
        stored("signInDateKey", "");  // never claimed: the calendar opens
    boot();
    ASSERT_EQ(GameData::getInstance()->gameState, NotStarted) << "a popup holds play back";
    game->enterBackground();
    EXPECT_EQ(savedBuffs(), "speed:500;merge:300");
    if (c.quit) {
        game.reset();
        sky::KeyValueStore save;
        ASSERT_TRUE(save.open(data.path()).ok());
        EXPECT_EQ(save.getString("buff"), "speed:500;merge:300");
        return;
    }
    game->enterForeground();
    EXPECT_FALSE(on("speedUpBuff")) << "granted once, when play starts";
    ASSERT_TRUE(tapPart(c.offlinePopup ? OffLineRewardView : SignInView, "closeBtn"));
    game->stepSeconds(kPopupSettle);
    ASSERT_EQ(GameData::getInstance()->gameState, Running);
    EXPECT_NEAR(left("speedUpBuff"), 500.f, 0.5f);
    EXPECT_NEAR(left("autoMergeBuff"), 300.f, 0.5f);
    game->enterBackground();
    EXPECT_NE(savedBuffs(), "speed:0;merge:0") << "once play runs, leaving saves the time left";
}

INSTANTIATE_TEST_SUITE_P(Popups, BuffsBeforePlay,
                         ::testing::Values(BeforePlayCase{"OfflineRewardThenBack", true, false},
                                           BeforePlayCase{"OfflineRewardThenQuit", true, true},
                                           BeforePlayCase{"SignInThenBack", false, false},
                                           BeforePlayCase{"SignInThenQuit", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuffTest, AGarbledSaveGrantsNothingAndIsRewrittenClean) {
    stored("buff", ";;speed;merge:-5:x;speed:1e3");
    boot();
    EXPECT_TRUE(buffs()->getBuffs().empty());
    game->enterBackground();
    EXPECT_EQ(savedBuffs(), "speed:0;merge:0");
}

}  // namespace
