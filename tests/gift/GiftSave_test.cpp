// Gift boxes are part of what the player owns: the boxes on the board, a red
// box whose popup is open, and the blue boxes still owed are kept in the save
// as they change and come back to their slots when the game starts again.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "GiftGame.h"
#include "LogCapture.h"
#include "event/GameEvent.h"
#include "game/ViewMgr.h"
#include "store/KeyValueStore.h"

namespace {

using skytest::GiftGame;
using skytest::GiftTable;

std::string savedBoxes() {
    return sky::KeyValueStore::shared().getString(GiftMgr::STOREKEY, "none");
}

/// Fifteen slot entries for "turrets": `level` on the listed slots, 0 elsewhere.
std::string turretsOn(const std::vector<int>& slots, int level = 3) {
    std::string text;
    for (int i = 0; i < 15; ++i) {
        bool on = false;
        for (int s : slots) on = on || s == i;
        text += (i ? ":" : "") + std::to_string(on ? level : 0);
    }
    return text;
}

class GiftSaveTest : public GiftGame {};

TEST_F(GiftSaveTest, TheSaveFollowsEveryBoxAsItLandsOpensAndIsOwed) {
    GiftTable table;
    table.normal = 0.f;  // the first drop is red
    table.boxTime = 2;
    bootGifts(table);
    EXPECT_EQ(savedBoxes(), "none") << "nothing kept before a box exists";
    game->stepSeconds(2 + kLanding);
    ASSERT_NE(boxAt(5), nullptr);
    EXPECT_EQ(savedBoxes(), "5:1;owed:0") << "the red box in slot 5";

    fillBoard(2, {5, 6});
    tapBox(boxAt(5));
    game->stepSeconds(kPopupSettle);
    ASSERT_EQ(game->topViewId(), HighGiftOpenView);
    EXPECT_EQ(savedBoxes(), "owed:0;high:1") << "a red box behind its open popup is still the player's";

    startVideo(HighGiftOpenView, "adBtn");
    videoWatched();
    game->stepSeconds(kPopupSettle + kLanding);
    EXPECT_EQ(savedBoxes(), "5:0;6:0;owed:2") << "two blue boxes landed, two owed";

    slot(7)->remItem();  // a slot frees: the board asks for an owed box
    ASSERT_TRUE(gifts().dropNormalGiftByHighGift());
    EXPECT_EQ(savedBoxes(), "5:0;6:0;7:0;owed:1");

    tapBox(boxAt(6));
    game->stepSeconds(kLanding);
    EXPECT_EQ(boxAt(6), nullptr) << "opened into a turret";
    EXPECT_EQ(savedBoxes(), "5:0;7:0;owed:1");
}

struct RestoreCase {
    const char* name;
    std::optional<std::string> saved;             ///< "giftBoxes"; none: a save from before the key
    std::vector<int> turrets;                     ///< slots with a turret
    std::vector<std::pair<int, int>> boxesAfter;  ///< slot and level (0 blue, 1 red)
    int owedAfter;
    int errors;
};

void PrintTo(const RestoreCase& c, std::ostream* os) {
    *os << c.name;
}

class GiftRestore : public GiftGame, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(GiftRestore, BringsTheBoxesBack) {
    const RestoreCase& c = GetParam();
    GiftTable table;
    table.boxTime = 100000;  // no new box comes during the test
    config("Gift.json", table.json());
    stored("turrets", turretsOn(c.turrets));
    if (c.saved) stored(GiftMgr::STOREKEY, *c.saved);
    skytest::LogCapture log;
    boot();
    EXPECT_EQ(log.count(sky::LogLevel::Error, "box"), static_cast<size_t>(c.errors));
    std::vector<std::pair<int, int>> found;
    for (int i = 0; i < 15; ++i)
        if (GiftBox* box = boxAt(i)) found.emplace_back(i, static_cast<int>(box->getLevel()));
    EXPECT_EQ(found, c.boxesAfter);
    EXPECT_EQ(gifts().getPendingNormalGifts(), c.owedAfter);
    for (int i : c.turrets) EXPECT_EQ(turretLevelAt(i), 3) << "the turret keeps slot " << i;
    if (!c.saved) {
        EXPECT_EQ(savedBoxes(), "none") << "an old save stays as it was";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, GiftRestore,
    ::testing::Values(
        RestoreCase{"SaveWithoutTheKeyHasNone", std::nullopt, {5}, {}, 0, 0},
        RestoreCase{"BoxesBackInTheirSlots", "6:0;9:1;owed:0", {5, 7}, {{6, 0}, {9, 1}}, 0, 0},
        RestoreCase{"OwedBoxesLandInFreeSlots", "owed:2", {5}, {{6, 0}, {7, 0}}, 0, 0},
        RestoreCase{
            "OwedBoxesWaitOnAFullRow", "5:0;owed:3", {6, 7, 8, 9, 10, 11, 12, 13, 14}, {{5, 0}}, 3, 0},
        RestoreCase{"ARedBoxBehindItsPopupComesBack", "owed:0;high:1", {5}, {{6, 1}}, 0, 0},
        RestoreCase{"ATakenSlotSendsTheBoxToTheFirstFree", "7:0;owed:0", {5, 7}, {{6, 0}}, 0, 0},
        RestoreCase{
            "NoFreeSlotOwesTheBlueBoxAgain", "8:0;owed:1", {5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {}, 2, 0},
        RestoreCase{"DamagedEntriesAreLeftOutAndToldOnce", "6:0;x:1;9:7;owed:-1;20:0", {5}, {{6, 0}}, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GiftSaveTest, ARestoredRedBoxOpensItsPopupAndPaysAsBefore) {
    GiftTable table;
    table.boxTime = 100000;
    config("Gift.json", table.json());
    stored("turrets", turretsOn({5, 7, 8, 9, 10, 11, 12, 13, 14}));
    stored(GiftMgr::STOREKEY, "6:1;owed:0");
    boot();
    game->stepSeconds(kLanding);
    ASSERT_NE(boxAt(6), nullptr);
    tapBox(boxAt(6));
    game->stepSeconds(kPopupSettle);
    ASSERT_EQ(game->topViewId(), HighGiftOpenView);
    startVideo(HighGiftOpenView, "adBtn");
    videoWatched();
    game->stepSeconds(kPopupSettle + kLanding);
    EXPECT_EQ(highGiftResults(), std::vector<int>{2}) << "the restored red box pays its four blue boxes";
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(gifts().getPendingNormalGifts(), 3);
    EXPECT_EQ(savedBoxes(), "6:0;owed:3");
}

}  // namespace
