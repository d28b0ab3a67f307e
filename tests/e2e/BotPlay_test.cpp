// The bot against the real game: what it does on boards and popups set up
// through the save, seen through the game's own state afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BotGame.h"
#include "BotSight.h"
#include "battle/Turret.h"
#include "board/TowerFootMgr.h"
#include "data/User.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "event/VexObserver.h"
#include "game/ViewMgr.h"
#include "progress/LevelMgr.h"
#include "store/KeyValueStore.h"

namespace {

using skytest::BotGame;
using skytest::SaveSeed;

constexpr int kPlayScreen = 115;

std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<int> front(const std::vector<int>& board) {
    return {board.begin(), board.begin() + 5};
}

TEST(BotSight, ReadsTheLevelFromTheAircraftPicture) {
    const struct {
        const char* path;
        int level;
    } cases[] = {{"res/turret/aircraft_1.png", 1},
                 {"res/turret/aircraft_50.png", 50},
                 {"aircraft_7.png", 7},
                 {"res/turret/aircraft_.png", 0},
                 {"res/turret/aircraft_3.jpg", 0},
                 {"res/turret/aircraft_3.png.bak", 0},
                 {"res/gift/case_blue.png", 0},
                 {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(skybot::aircraftLevel(c.path), c.level) << c.path;
}

TEST(BotPlay, MergesEqualTurretsAndFillsTheFrontSlots) {
    SaveSeed save;
    save.texts = {{"turrets", "0:0:0:0:0:3:3:2:0:0:0:0:0:0:0"}, {"coin", "0"}};
    save.ints = {{"unLockTowerTopLevel", 5}};  // level 4 is known: no unlock popup
    BotGame game(save);
    ASSERT_TRUE(game.launch());
    game.play(4.0);
    game.settle();

    const std::vector<int> board = game.board();
    EXPECT_EQ(std::count(board.begin(), board.end(), 3), 0) << skytest::joinLevels(board);
    const std::vector<int> inFront = front(board);
    EXPECT_EQ(std::count(inFront.begin(), inFront.end(), 4), 1) << skytest::joinLevels(board);
    EXPECT_EQ(std::count(inFront.begin(), inFront.end(), 2), 1) << skytest::joinLevels(board);
    EXPECT_EQ(game.bot().tally().merges, 1u);
    EXPECT_EQ(game.harness().store().getString("turrets"), skytest::joinLevels(board));
}

TEST(BotPlay, ClaimsTheUnlockPopupAndTheNewTurretShows) {
    SaveSeed save;
    save.texts = {{"turrets", "0:0:0:0:0:2:2:0:0:0:0:0:0:0:0"}, {"coin", "0"}};
    save.ints = {{"unLockTowerTopLevel", 2}};
    BotGame game(save);
    ASSERT_TRUE(game.launch());
    game.play(5.0);
    game.settle();

    EXPECT_EQ(game.harness().user().getUnLockTowerTopLevel(), 3);
    EXPECT_EQ(game.harness().topViewId(), kPlayScreen);
    EXPECT_GE(game.bot().tally().popupAnswers, 1u);
    const std::vector<int> board = game.board();
    ASSERT_EQ(std::count(board.begin(), board.end(), 3), 1) << skytest::joinLevels(board);
    for (const TowerFoot* foot : TowerFootMgr::getInstance()->getAllTowerFoot()) {
        const Turret* turret = foot->getTurret();
        EXPECT_TRUE(!turret || turret->isVisibleInTree()) << "slot " << foot->getSlotIndex();
    }
}

TEST(BotPlay, LevelsUpThroughBothPopupsByClaim) {
    SaveSeed save;
    save.texts = {{"turrets", "0:0:0:0:0:0:0:0:0:0:0:0:0:0:0"}, {"coin", "0"}, {"star", "30"}};
    save.ints = {{"level", 1}, {"curExepressValue", 320}};  // level 1's bar is full
    BotGame game(save);
    ASSERT_TRUE(game.launch());
    ASSERT_EQ(LevelMgr::getInstance()->getInfoByLevel(1).upgradeExp, 320) << "the level table changed";
    game.play(5.0);
    game.settle();

    EXPECT_EQ(game.harness().user().getLevel(), 2);
    EXPECT_EQ(game.harness().user().getCurExepressValue(), 0);
    // Claimed, not doubled by a video: the bot takes the free way.
    EXPECT_EQ(game.harness().user().getStarCount(),
              30 + LevelMgr::getInstance()->getInfoByLevel(2).rewardStar);
    EXPECT_EQ(game.harness().topViewId(), kPlayScreen);
    EXPECT_EQ(game.bot().tally().levelUpTaps, 1u);
}

// Front 11..15, idle 1..10: nothing pairs, the front holds the strongest.
const char* const kFullBoard = "11:12:13:14:15:1:2:3:4:5:6:7:8:9:10";

TEST(BotPlay, LeavesAFullBoardAlone) {
    SaveSeed save;
    save.texts = {{"turrets", kFullBoard}, {"coin", "1000000000"}};
    save.ints = {{"unLockTowerTopLevel", 15}};
    BotGame game(save);
    ASSERT_TRUE(game.launch());
    game.play(5.0);

    EXPECT_EQ(skytest::joinLevels(game.board()), kFullBoard);
    EXPECT_EQ(game.bot().tally().taps, 0u);
    EXPECT_EQ(game.bot().tally().drags, 0u);
}

TEST(BotPlay, BuysWhileTheButtonIsEnabledAndAnIdleSlotIsFree) {
    SaveSeed save;
    save.texts = {{"turrets", "11:12:13:14:15:1:2:3:4:5:6:7:8:9:0"}, {"coin", "1000000000"}};
    save.ints = {{"unLockTowerTopLevel", 15}};
    BotGame game(save);
    ASSERT_TRUE(game.launch());
    game.play(5.0);
    game.settle();

    EXPECT_GE(game.bot().tally().buyTaps, 1u);
    EXPECT_TRUE(BigNum(1000000000) > game.harness().user().getCoin());
    const std::vector<int> board = game.board();
    EXPECT_EQ(sorted(front(board)), (std::vector<int>{11, 12, 13, 14, 15})) << skytest::joinLevels(board);
    EXPECT_EQ(game.harness().store().getString("turrets"), skytest::joinLevels(board));
}

// Every tenth coin purchase waits for its upgrade popup; closing it, as the
// bot does, still places the turret that was paid for.
TEST(BotPlay, EveryPaidTurretIsPlacedTheTenthAfterItsPopup) {
    struct Placements : VexObserver {
        void onNotify(void*, int, void*) override { ++count; }
        uint64_t count = 0;
    } placed;
    SaveSeed save;
    save.texts = {{"turrets", "0:0:0:0:0:0:0:0:0:0:0:0:0:0:0"}, {"coin", "100000000"}};
    BotGame game(save);
    ASSERT_TRUE(game.launch());
    GameSubject::getInstance()->addObserver(GameEvent::TurretPurchased, &placed);
    game.play(15.0);
    // Stop at a moment when no finger is down and nothing covers the board.
    for (int i = 0; i < 600 && (game.bot().isBusy() || game.harness().topViewId() != kPlayScreen); ++i)
        game.frame();
    GameSubject::getInstance()->removeObserver(GameEvent::TurretPurchased, &placed);

    ASSERT_EQ(game.harness().topViewId(), kPlayScreen);
    EXPECT_GE(game.bot().tally().buyTaps, 10u);
    EXPECT_EQ(placed.count, game.bot().tally().buyTaps);
    EXPECT_EQ(game.bot().tally().popupStuck, 0.0);
}

}  // namespace
