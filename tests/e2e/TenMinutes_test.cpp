// Ten minutes of game time from a new player's save, played by the bot at a
// fixed seed, stepped as fast as the machine goes. Every game second (at the
// first frame after it where no finger is down, so no turret is in the air)
// the game's promises are checked; the bullet pool on every frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BotGame.h"
#include "battle/BattleStats.h"
#include "battle/BulletPool.h"
#include "battle/Turret.h"
#include "battle/TurretMgr.h"
#include "board/TowerFootMgr.h"
#include "data/User.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "store/KeyValueStore.h"
#include "util/BigNum.h"

namespace {

using skytest::BotGame;

constexpr int kSeconds = 600;
constexpr int kFramesPerSecond = 60;
// The play screen stands at about 700 nodes in these ten minutes. Even the
// bullet pool's 300 bullets all in flight (three nodes each) on a full board
// stay under 2000; a count past 2500 is something left behind.
constexpr size_t kMostNodes = 2500;

void checkInvariants(BotGame& game) {
    const User& user = game.harness().user();
    sky::KeyValueStore& store = game.harness().store();
    EXPECT_FALSE(BigNum(0) > user.getCoin()) << user.getCoin().getValueStr();
    EXPECT_NE(store.getString("coin", "0").front(), '-');
    EXPECT_GE(user.getStarCount(), 0);
    EXPECT_NE(store.getString("star", "0").front(), '-');

    const std::vector<int> board = game.board();
    EXPECT_EQ(store.getString("turrets"), skytest::joinLevels(board));
    EXPECT_EQ(user.getTurrets(), board);

    BigNum sum;
    for (const TowerFoot* foot : TowerFootMgr::getInstance()->getAllTowerFoot())
        if (const Turret* turret = foot->getTurret()) sum = sum + turret->getInfo().battlePower;
    EXPECT_EQ(TurretMgr::getInstance()->getAllTurretBattlePower().getValueStr(), sum.getValueStr());

    EXPECT_LE(sky::Director::instance().getRunningScene()->countNodes(), kMostNodes);
}

TEST(TenMinutes, TheGameKeepsItsPromisesEveryGameSecond) {
    BotGame game(skytest::SaveSeed(), 7);
    ASSERT_TRUE(game.launch());
    const int startLevel = game.harness().user().getLevel();
    int checked = 0;
    bool due = false;
    for (int frame = 1; frame <= kSeconds * kFramesPerSecond || due; ++frame) {
        game.frame();
        ASSERT_LE(BulletPool::getInstance()->size(), BulletPool::MAXCOUNT);
        due = due || frame % kFramesPerSecond == 0;
        if (!due || game.bot().isBusy()) continue;
        due = false;
        ++checked;
        SCOPED_TRACE("game second " + std::to_string(checked));
        checkInvariants(game);
        if (HasFailure()) return;  // the first broken promise says enough
    }
    EXPECT_EQ(checked, kSeconds);

    // The bot played: it merged, bought, levelled up, and the turrets fought.
    EXPECT_GE(game.bot().tally().merges, 1u);
    EXPECT_GE(game.bot().tally().buyTaps, 1u);
    EXPECT_GT(game.harness().user().getLevel(), startLevel);
    EXPECT_GT(BattleStats::get().kills, 0u);
    EXPECT_EQ(game.bot().tally().popupStuck, 0.0) << "a popup stood on top with no way out the bot could see";
}

}  // namespace
