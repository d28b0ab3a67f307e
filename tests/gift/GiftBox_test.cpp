// Gift boxes on the board: when the countdown drops one and where, how a blue
// box opens (tap or by itself) into a turret of the right level, why a red
// one never opens itself, what pauses the countdown, and the gift table's
// reading.
#include <gtest/gtest.h>

#include <set>

#include "GiftGame.h"
#include "LogCapture.h"
#include "data/User.h"
#include "game/GameData.h"
#include "game/ViewMgr.h"
#include "gift/GiftConfig.h"

namespace {

using skytest::GiftGame;
using skytest::GiftTable;

class GiftBoxTest : public GiftGame {};

TEST_F(GiftBoxTest, TheShippedTableKeepsBoxesAndTheUFOComingAtAPlayersPace) {
    boot();
    const GiftConfig& c = gifts().getConfig();
    EXPECT_GT(c.createProbability, 0.f);
    EXPECT_LE(c.createProbability, 1.f);
    EXPECT_GT(c.normalProbability, 0.5f) << "most boxes are blue";
    EXPECT_GE(c.boxInterval, 30);
    EXPECT_LE(c.boxInterval, 60);
    EXPECT_GE(c.autoOpenTime, 10);
    EXPECT_LE(c.autoOpenTime, 20);
    EXPECT_GE(c.ufoUnclaimedInterval, 60);
    EXPECT_GE(c.ufoClaimedInterval, c.ufoUnclaimedInterval);
    // Boxes take their waiting time from this static member, so it has to agree with the table
    // that was loaded.
    EXPECT_EQ(GiftBox::m_autoOpenTime, c.autoOpenTime);
}

TEST_F(GiftBoxTest, ABadTableIsToldOnceNamingItsMembersAndReadsAsZero) {
    skytest::LogCapture log;
    // Five members are bad in different ways: a string, a negative number, a fraction, and two
    // that are absent (box.higher and ufo.unGetTime). The valid ones, normal and getTime, must
    // keep their values of 1 and 9. Both the capture and the table have to be in place before
    // boot() reads the file.
    config("Gift.json", R"({"box": {"create": "1", "autoOpenTime": -3, "normal": 1, "time": 2.5},
                            "ufo": {"getTime": 9}})");
    boot();
    EXPECT_EQ(log.count(sky::LogLevel::Error, "config/Gift.json"), 1u);
    EXPECT_EQ(log.count(sky::LogLevel::Error, "box.create, box.autoOpenTime, box.higher, box.time, ufo.unGetTime"),
              1u);
    const GiftConfig& c = gifts().getConfig();
    EXPECT_EQ(c.createProbability, 0.f);
    EXPECT_EQ(c.autoOpenTime, 0);
    EXPECT_EQ(c.normalProbability, 1.f);
    EXPECT_EQ(c.boxInterval, 0);
    EXPECT_EQ(c.ufoClaimedInterval, 9);
    // With chance 0 the game runs on without boxes.
    clearBoard();
    // The interval has been read as 0 too, so this also covers a countdown that has no length.
    game->stepSeconds(3);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(GiftBoxTest, TheFirstAttemptComesOneIntervalAfterPlayStartsIntoTheFirstEmptyIdleSlot) {
    GiftTable table;
    table.boxTime = 30;
    config("Gift.json", table.json());
    boot();
    clearBoard();
    // Restarts the count, so the 30 seconds run from here and not from the boot. The check at 29.5
    // comes just before the attempt, the one at 30.5 just after it, while the box is still in its
    // fall.
    gifts().startBoxGiftTimer();  // play starts now, on the empty board
    fillBoard(1, {8, 11});
    game->stepSeconds(29.5);
    EXPECT_TRUE(boxes().empty());
    game->stepSeconds(1.0);
    ASSERT_NE(boxAt(8), nullptr) << "the lowest empty idle slot";
    EXPECT_EQ(boxAt(8)->getState(), GiftState::Invalid) << "still falling in";
    EXPECT_FALSE(gifts().isBoxTimerOn()) << "off while the box waits";
    game->stepSeconds(kLanding);
    EXPECT_EQ(boxAt(8)->getState(), GiftState::Idle);
    EXPECT_EQ(boxAt(8)->getLevel(), GiftLevel::Normal);
    EXPECT_EQ(boxAt(8)->getPosition(), sky::Vec2(0.f, 0.f));
    EXPECT_EQ(feet().getEmptyTowerFoot(), slot(11));
    // Two of the fifteen slots were left empty, which makes 13 turrets before and after the drop.
    EXPECT_EQ(turretCount(), 13) << "no turret gave way to the box";
}

TEST_F(GiftBoxTest, NoBoxDropsIntoAFullIdleRowOrBesideAWaitingBlueBoxAndTheAttemptRepeats) {
    bootGifts();
    fillBoard(1, {0, 1, 2, 3, 4});  // front slots never take boxes
    // With an interval of 2 seconds, attempts fall due at about 2 and 4, so the countdown has to
    // survive more than one refusal.
    game->stepSeconds(4.5);
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(gifts().isBoxTimerOn()) << "re-armed";
    slot(9)->remItem();
    game->stepSeconds(2 + kLanding);
    ASSERT_NE(boxAt(9), nullptr) << "the attempt came again once a slot was free";
    // A second free slot rules out a full board as the reason why no other box comes in the next
    // 4.5 seconds.
    slot(12)->remItem();
    game->stepSeconds(4.5);
    EXPECT_EQ(boxes().size(), 1u) << "one blue box at a time";
    EXPECT_FALSE(gifts().isBoxTimerOn()) << "off until the waiting box is opened";
    // Ten turrets filled slots 5 to 14, and the test itself removed those in 9 and 12.
    EXPECT_EQ(turretCount(), 8) << "no turret gave way to a box";
}

TEST_F(GiftBoxTest, AFailedCreateChanceRepeatsTheAttemptEveryInterval) {
    GiftTable table;
    table.create = 0.f;
    bootGifts(table);
    for (int i = 0; i < 3; ++i) {
        game->stepSeconds(table.boxTime);
        EXPECT_TRUE(boxes().empty());
        EXPECT_TRUE(gifts().isBoxTimerOn());
        // Each pass lasts a whole interval, so a count below it shows that the countdown began
        // again and did not just run on.
        EXPECT_LT(gifts().getBoxTicks(), table.boxTime);
    }
}

TEST_F(GiftBoxTest, ABlueBoxOpensByATapIntoATurretInItsSlotAndTheCountdownStartsAgain) {
    bootGifts();
    game->stepSeconds(2 + kLanding);
    // Slot 5 is where the first box lands on an empty board, because slots 0 to 4 never take one.
    GiftBox* box = boxAt(5);
    ASSERT_NE(box, nullptr);
    tapBox(box);
    EXPECT_EQ(turretLevelAt(5), 1) << "the highest unlocked level is 1 on a fresh save";
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(board().at(5), 1) << "saved like any turret";
    EXPECT_TRUE(gifts().isBoxTimerOn());
    EXPECT_EQ(analyticsCount("common_gift_box"), 1);
    // Reads the last event sent, so it holds only while nothing else is reported after the box's
    // own event.
    EXPECT_EQ(platform->events.back().data["aircraft_level"], 1);
}

TEST_F(GiftBoxTest, ABlueBoxOpensItselfAfterTheAutoOpenTimeButNotWhileFallingOrTappedEarly) {
    GiftTable table;
    table.autoOpenTime = 3;
    table.boxTime = 1;
    bootGifts(table);
    game->stepSeconds(1.05);
    ASSERT_NE(boxAt(5), nullptr);
    tapBox(boxAt(5));  // still falling: a tap opens nothing
    EXPECT_NE(boxAt(5), nullptr);
    // More than the 3 seconds of the auto-open time have passed since the box appeared, yet it is
    // still shut: the wait is counted from the landing, not from the drop. The next 0.4 seconds
    // take it past that point.
    game->stepSeconds(3.3);
    EXPECT_NE(boxAt(5), nullptr) << "just under three seconds after landing, not yet";
    game->stepSeconds(0.4);
    EXPECT_EQ(boxAt(5), nullptr);
    EXPECT_EQ(turretLevelAt(5), 1);
}

TEST_F(GiftBoxTest, ARedBoxNeverOpensItselfAndATapOpensTheHighGiftPopup) {
    GiftTable table;
    // A chance of 0 for blue makes the draw come out red each time.
    table.normal = 0.f;
    table.autoOpenTime = 1;
    bootGifts(table);
    // Five seconds after the landing is five times the wait after which a blue box would have
    // opened.
    game->stepSeconds(2 + kLanding + 5);
    ASSERT_NE(boxAt(5), nullptr);
    EXPECT_EQ(boxAt(5)->getLevel(), GiftLevel::High);
    EXPECT_TRUE(feet().includeHighGiftItem());
    tapBox(boxAt(5));
    game->stepSeconds(kPopupSettle);
    EXPECT_EQ(game->topViewId(), HighGiftOpenView);
    EXPECT_TRUE(boxes().empty()) << "the red box left its slot";
    EXPECT_FALSE(gifts().isBoxTimerOn()) << "the popup decides when the next box comes";
}

TEST_F(GiftBoxTest, TheTurretLevelComesFromHalfTheHighestUnlockedLevel) {
    bootGifts();
    struct Case {
        int unlocked, low, high;
    };
    // The top of the range is half the unlocked level, rounded down but at least 1, and the bottom
    // lies two below it, also at least 1. So 9 gives 4 and a range of 2 to 4, 4 gives 2 and a
    // range of 1 to 2, and 1 gives 0, which is raised to 1.
    for (const Case& c : {Case{1, 1, 1}, Case{3, 1, 1}, Case{4, 1, 2}, Case{5, 1, 2}, Case{6, 1, 3}, Case{7, 1, 3},
                          Case{8, 2, 4}, Case{9, 2, 4}, Case{20, 8, 10}, Case{50, 23, 25}}) {
        user().setUnLockTowerTopLevel(c.unlocked);
        std::set<int> seen;
        // A range holds at most three levels, so 200 draws are ample to meet each of them. The set
        // is sorted: its ends are the lowest and highest level drawn, and its size shows that none
        // between them is left out.
        for (int i = 0; i < 200; ++i) seen.insert(GiftBox::calculateTurretLevel());
        EXPECT_EQ(*seen.begin(), c.low) << "unlocked " << c.unlocked;
        EXPECT_EQ(*seen.rbegin(), c.high) << "unlocked " << c.unlocked;
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.high - c.low + 1)) << "every level of the range comes";
    }
}

TEST_F(GiftBoxTest, APopupInFrontStopsTheCountdownAndFreezesWaitingBoxes) {
    GiftTable table;
    table.autoOpenTime = 2;
    table.boxTime = 3;
    bootGifts(table);
    game->stepSeconds(3 + kLanding);
    ASSERT_NE(boxAt(5), nullptr);
    open(SetView);
    ASSERT_EQ(game->data().gameState, Paused);
    // Longer than the whole auto-open time of 2 seconds, so a box whose clock still ran would be
    // gone by now.
    game->stepSeconds(5);
    EXPECT_NE(boxAt(5), nullptr) << "its auto-open waits with the battle";
    // The box countdown is off while a box waits and could not show a pause, so the UFO's ticks
    // are compared instead.
    const int ticks = gifts().getUFOTicks();
    game->stepSeconds(3);
    EXPECT_EQ(gifts().getUFOTicks(), ticks) << "the countdown does not run behind a popup";
    ASSERT_TRUE(tapPart(SetView, "closeBtn"));
    game->stepSeconds(kPopupSettle);
    ASSERT_EQ(game->data().gameState, Running);
    // Slightly more than the full 2 seconds, so it is enough however little of the wait had passed
    // before the popup opened.
    game->stepSeconds(2.2);
    EXPECT_EQ(boxAt(5), nullptr) << "opened once play went on";
}

}  // namespace
