// The bot against the real game: what it does on boards and popups set up
// through the save, seen through the game's own state afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Bot.h"
#include "BotGame.h"
#include "BotSight.h"
#include "battle/Turret.h"
#include "battle/TurretFac.h"
#include "board/TowerFootMgr.h"
#include "data/User.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "event/VexObserver.h"
#include "game/ViewMgr.h"
#include "progress/LevelMgr.h"
#include "progress/ShopMgr.h"
#include "store/KeyValueStore.h"

namespace {

using skytest::BotGame;
using skytest::SaveSeed;

constexpr int kPlayScreen = 115;

std::vector<int> front(const std::vector<int>& board) {
    return {board.begin(), board.begin() + 5};
}

TEST(BotSight, ReadsTheLevelFromTheAircraftPicture) {
    // Only a name ending in aircraft_, digits and .png has a level, with or without a folder
    // before it. The near misses, such as no digits or a further ending, give 0.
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
    // The two 3s make a 4, and the 4 and the 2 then belong in front. Having no coins at the start
    // keeps bought turrets from blurring the merge count.
    save.texts = {{"turrets", "0:0:0:0:0:3:3:2:0:0:0:0:0:0:0"}, {"coin", "0"}};
    save.ints = {{"unLockTowerTopLevel", 5}};  // level 4 is known: no unlock popup
    BotGame game(save);
    ASSERT_TRUE(game.launch());
    game.play(4.0);
    // Lets a drag end first, so the board is not read with a turret still held by the bot.
    game.settle();

    const std::vector<int> board = game.board();
    EXPECT_EQ(std::count(board.begin(), board.end(), 3), 0) << skytest::joinLevels(board);
    const std::vector<int> inFront = front(board);
    // Counts, not slot numbers: which front slot the bot picks is left open.
    EXPECT_EQ(std::count(inFront.begin(), inFront.end(), 4), 1) << skytest::joinLevels(board);
    EXPECT_EQ(std::count(inFront.begin(), inFront.end(), 2), 1) << skytest::joinLevels(board);
    EXPECT_EQ(game.bot().tally().merges, 1u);
    EXPECT_EQ(game.harness().store().getString("turrets"), skytest::joinLevels(board));
}

TEST(BotPlay, ClaimsTheUnlockPopupAndTheNewTurretShows) {
    SaveSeed save;
    // Two level 2 turrets make a 3, one above the highest level in the save, and that opens the
    // unlock popup.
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
        // An empty slot passes; a turret left hidden after the popup closed would fail here.
        EXPECT_TRUE(!turret || turret->isVisibleInTree()) << "slot " << foot->getSlotIndex();
    }
}

TEST(BotPlay, LevelsUpThroughBothPopupsByClaim) {
    SaveSeed save;
    save.texts = {{"turrets", "0:0:0:0:0:0:0:0:0:0:0:0:0:0:0"}, {"coin", "0"}, {"star", "30"}};
    save.ints = {{"level", 1}, {"curExepressValue", 320}};  // level 1's bar is full
    BotGame game(save);
    ASSERT_TRUE(game.launch());
    // Stops here with a clear reason if the level table no longer matches the 320 in the save;
    // otherwise the checks below would fail for no visible cause.
    ASSERT_EQ(LevelMgr::getInstance()->getInfoByLevel(1).upgradeExp, 320) << "the level table changed";
    game.play(5.0);
    game.settle();

    EXPECT_EQ(game.harness().user().getLevel(), 2);
    // The bar held exactly the 320 needed, so nothing is carried into level 2.
    EXPECT_EQ(game.harness().user().getCurExepressValue(), 0);
    // Claimed, not doubled by a video: the bot takes the free way.
    EXPECT_EQ(game.harness().user().getStarCount(),
              30 + LevelMgr::getInstance()->getInfoByLevel(2).rewardStar);
    EXPECT_EQ(game.harness().topViewId(), kPlayScreen);
    EXPECT_EQ(game.bot().tally().levelUpTaps, 1u);
}

// Front 11..15, idle 1..10: nothing pairs, the front holds the strongest.
const char* const kFullBoard = "11:12:13:14:15:1:2:3:4:5:6:7:8:9:10";

// Nothing to merge, move or buy: the weakest idle turret goes to the bin and
// the sale is confirmed; with no coins to buy again the bot then waits.
TEST(BotPlay, SellsTheWeakestIdleTurretOfAFullBoardThroughTheSalePopup) {
    SaveSeed save;
    save.texts = {{"turrets", kFullBoard}, {"coin", "0"}};
    save.ints = {{"unLockTowerTopLevel", 15}};
    BotGame game(save);
    ASSERT_TRUE(game.launch());
    game.play(5.0);
    game.settle();

    EXPECT_EQ(skytest::joinLevels(game.board()), "11:12:13:14:15:0:2:3:4:5:6:7:8:9:10");
    EXPECT_EQ(game.harness().store().getString("turrets"), skytest::joinLevels(game.board()));
    // The sale paid its price (and the front row's kills a little more).
    EXPECT_FALSE(TurretFac::getInstance()->getTurretInfo(1).priceCell > game.harness().user().getCoin());
    EXPECT_EQ(game.bot().tally().sales, 1u);
    EXPECT_EQ(game.bot().tally().buyTaps, 0u);
    EXPECT_EQ(game.harness().topViewId(), kPlayScreen);
}

skybot::SlotSight slot(bool active, int level, bool ready = true) {
    skybot::SlotSight s;
    s.active = active;
    s.turretLevel = level;
    s.empty = level == 0;
    s.ready = ready && level > 0;
    return s;
}

// The board in sight order: five front slots, then ten idle ones.
skybot::Sight boardSight(const std::vector<int>& levels, int offer) {
    skybot::Sight sight;
    for (size_t i = 0; i < levels.size(); ++i) sight.slots.push_back(slot(i < 5, levels[i]));
    sight.offerLevel = offer;
    return sight;
}

TEST(BotSale, ChoosesTheWeakestIdleTurretWhenNothingElseCanBeDone) {
    const struct {
        const char* what;
        std::vector<int> board;
        int offer;
        int sold;  // slot position in the sight; -1: no sale
    } cases[] = {
        {"the weakest idle one", {11, 12, 13, 14, 15, 4, 2, 3, 1, 5, 6, 7, 8, 9, 10}, 7, 8},
        {"not the level the purchase offers", {11, 12, 13, 14, 15, 4, 2, 3, 1, 5, 6, 7, 8, 9, 10}, 1, 6},
        {"a free idle slot: buying needs no sale", {11, 12, 13, 14, 15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}, 7, -1},
        {"a pair waits to be merged", {11, 12, 13, 14, 15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9}, 7, -1},
        {"front turrets are never sold", {1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 30, 5},
        {"two of the highest level do not merge",
         {46, 47, 48, 49, 50, 50, 41, 42, 43, 44, 45, 40, 39, 38, 37},
         1,
         14},
    };
    for (const auto& c : cases) {
        const skybot::Sight sight = boardSight(c.board, c.offer);
        const skybot::SlotSight* chosen = skybot::saleChoice(sight);
        const int at = chosen ? static_cast<int>(chosen - sight.slots.data()) : -1;
        EXPECT_EQ(at, c.sold) << c.what;
    }

    // A turret in the air or under an effect cannot be picked up, and a gift box is opened, not sold.
    skybot::Sight busy = boardSight({11, 12, 13, 14, 15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 30);
    busy.slots[5].ready = false;
    busy.slots[6] = slot(false, 0);
    busy.slots[6].empty = false;
    busy.slots[6].giftReady = true;
    const skybot::SlotSight* chosen = skybot::saleChoice(busy);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->turretLevel, 3);
}

// The last free idle slot is bought into; the full board then makes room by
// a sale, and the coins left buy nothing more.
TEST(BotPlay, BuysWhileTheButtonIsEnabledAndAnIdleSlotIsFree) {
    SaveSeed save;
    save.texts = {{"turrets", "11:12:13:14:15:1:2:3:4:5:6:7:8:9:0"}, {"coin", "33000"}};
    save.ints = {{"unLockTowerTopLevel", 15}};
    BotGame game(save);
    ASSERT_TRUE(game.launch());
    ASSERT_EQ(ShopMgr::getInstance()->getBestLevel(), 10) << "the shop's prices changed";
    const BigNum price = ShopMgr::getInstance()->calculateTurretCoinByBuyCount(10);
    game.play(5.0);
    game.settle();

    EXPECT_EQ(game.bot().tally().buyTaps, 1u);
    EXPECT_EQ(game.bot().tally().sales, 1u);
    EXPECT_TRUE(BigNum(33000) - price + BigNum(1000) > game.harness().user().getCoin());
    const std::vector<int> board = game.board();
    EXPECT_EQ(skytest::joinLevels(board), "11:12:13:14:15:0:2:3:4:5:6:7:8:9:10");
    EXPECT_EQ(game.harness().store().getString("turrets"), skytest::joinLevels(board));
}

// Every tenth coin purchase waits for its upgrade popup; closing it, as the
// bot does, still places the turret that was paid for.
TEST(BotPlay, EveryPaidTurretIsPlacedTheTenthAfterItsPopup) {
    // Counts the notices of placed turrets, to be set against the bot's buy taps.
    struct Placements : VexObserver {
        void onNotify(void*, int, void*) override { ++count; }
        uint64_t count = 0;
    } placed;
    SaveSeed save;
    save.texts = {{"turrets", "0:0:0:0:0:0:0:0:0:0:0:0:0:0:0"}, {"coin", "100000000"}};
    BotGame game(save);
    ASSERT_TRUE(game.launch());
    // Registered before the bot's first frame, so none of its purchases goes uncounted.
    GameSubject::getInstance()->addObserver(GameEvent::TurretPurchased, &placed);
    game.play(15.0);
    // Stop at a moment when no finger is down and nothing covers the board.
    for (int i = 0; i < 600 && (game.bot().isBusy() || game.harness().topViewId() != kPlayScreen); ++i)
        game.frame();
    // The subject was given the address of a local of this test, so it must be taken out before
    // the test returns.
    GameSubject::getInstance()->removeObserver(GameEvent::TurretPurchased, &placed);

    ASSERT_EQ(game.harness().topViewId(), kPlayScreen);
    // At least ten taps, so the purchase that waits for its popup is among them.
    EXPECT_GE(game.bot().tally().buyTaps, 10u);
    // Equal counts mean that no paid tap was lost and none was placed twice.
    EXPECT_EQ(placed.count, game.bot().tally().buyTaps);
    EXPECT_EQ(game.bot().tally().popupStuck, 0.0);
}

}  // namespace
