// The auto-merge buff at work on the real board: the pace, which turrets it
// picks, what it leaves alone, and that it stops with the game.
#include "board/AutoMergeMgr.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "audio/NullAudio.h"
#include "buff/BuffMgr.h"
#include "game/GameData.h"
#include "game/GameMgr.h"

namespace {

using skytest::BoardTest;

// Each test lays out a board, adds the buff, then advances the game clock by hand and looks at the
// slots between steps. Added up, the step lengths are the timeline under test, so changing one
// moves every later check in that test.
class AutoMergeTest : public BoardTest {
protected:
    // The base set-up has to run first, because it launches the game whose user is changed here.
    void SetUp() override {
        BoardTest::SetUp();
        // Every result is a level already met: no unlock popup holds the effect back.
        GameMgr::getInstance()->getUser()->setUnLockTowerTopLevel(User::MAX_TURRET_LEVEL);
    }

    static void buffOn() { BuffMgr::getIntance()->addBuff(BuffMgr::AUTOMERGEBUFF, -1); }

    // An empty slot and a slot with a gift both count as 0, so two equal snapshots mean that no
    // turret changed its level or its slot.
    static std::vector<int> levels() {
        std::vector<int> out;
        for (int i = 0; i < User::SLOTS; ++i) out.push_back(levelAt(i));
        return out;
    }
};

// The checks fall at 0.05, 0.15, 0.4 and 1.6 seconds in total. The tick must therefore come
// between the first two, the landing between the second and third, and the end of the effect
// before the last.
TEST_F(AutoMergeTest, TwoEqualIdleTurretsMergeIntoTheFirstAfterOneTickAndTheFlight) {
    setBoard({{7, 3}, {12, 3}});
    buffOn();
    ASSERT_TRUE(GameData::getInstance()->autoMergeOn);

    game->stepSeconds(0.05);
    EXPECT_EQ(levelAt(7), 3) << "nothing before the first tick";
    EXPECT_TRUE(slot(7)->getTurret()->isVisible());

    game->stepSeconds(0.1);  // ticked: the flight is under way
    EXPECT_TRUE(AutoMergeMgr::getInstance()->isBusy());
    EXPECT_FALSE(slot(7)->getTurret()->isVisible()) << "the target hides its turret";
    ASSERT_NE(slot(12)->getTurret(), nullptr) << "the flyer still belongs to its slot";
    EXPECT_NE(slot(12)->getTurret()->getPosition(), sky::Vec2(0.f, 0.f)) << "it is on its way";

    // The pointer form of the cast gives null for another audio backend, so the assertion can
    // report it. The count is read before the step, which leaves only sounds requested during that
    // step to raise it.
    auto* audio = dynamic_cast<sky::NullAudio*>(&sky::Audio::current());
    ASSERT_NE(audio, nullptr);
    const int plays = audio->playRequests();
    game->stepSeconds(0.25);
    EXPECT_GT(audio->playRequests(), plays) << "the merge sound";
    EXPECT_EQ(levelAt(7), 4);
    EXPECT_EQ(levelAt(12), 0);
    // The save lists the fifteen slots in index order, so the single 4 is the eighth number, for
    // slot 7.
    EXPECT_EQ(savedTurrets(), "0:0:0:0:0:0:0:4:0:0:0:0:0:0:0");
    EXPECT_TRUE(AutoMergeMgr::getInstance()->isBusy()) << "until the merge effect ends";

    game->stepSeconds(1.2);
    EXPECT_FALSE(AutoMergeMgr::getInstance()->isBusy());
    EXPECT_TRUE(slot(7)->getTurret()->isVisible());
}

TEST_F(AutoMergeTest, TheLowestLevelMergesFirstIntoItsFirstRegisteredSlot) {
    // The order sets two rules against simpler ones: a level-5 turret is registered before any
    // level-3 one, and slot 9 before slot 8. Picking by registration alone would start with the
    // fives, and picking by index would fill slot 8.
    setBoard({{5, 5}, {9, 3}, {6, 5}, {8, 3}});  // registered in this order
    buffOn();
    game->stepSeconds(0.5);
    EXPECT_EQ(levelAt(9), 4) << "the level-3 turret registered first receives the result";
    EXPECT_EQ(levelAt(8), 0);
    EXPECT_EQ(levelAt(5), 5);
    EXPECT_EQ(levelAt(6), 5) << "one merge at a time";
}

TEST_F(AutoMergeTest, MergesFollowOneAnotherUntilNoPairIsLeft) {
    // Counting a level n turret as 2^(n-1) ones, the board is worth 1+1+1+1+2 = 6. A merge keeps
    // that sum, and the final level 3 and level 2 give 4+2 = 6 after three merges.
    setBoard({{5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 2}});
    buffOn();
    game->stepSeconds(8.0);
    // 5+6 and 7+8 make twos in 5 and 7; the two in 9 was registered before
    // either, so it receives 9+5, and the two in 7 is left without a partner.
    EXPECT_EQ(levels(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 2, 0, 3, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(AutoMergeMgr::getInstance()->isBusy());
}

TEST_F(AutoMergeTest, BoardsThatMustStayAsTheyAre) {
    const struct {
        const char* what;
        bool buff;
        std::initializer_list<std::pair<int, int>> board;
    } cases[] = {
        {"buff off", false, {{5, 2}, {6, 2}}},
        {"different levels", true, {{5, 2}, {6, 3}, {7, 4}}},
        {"the top level", true, {{5, 50}, {6, 50}}},
        {"the active row", true, {{0, 2}, {1, 2}, {4, 2}}},
        {"one active, one idle", true, {{0, 2}, {5, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setBoard(c.board);
        // All rows run in one booted game, so the buff is set or removed explicitly each time and
        // no row depends on what the row before it left behind.
        if (c.buff)
            buffOn();
        else
            BuffMgr::getIntance()->remBuff(BuffMgr::AUTOMERGEBUFF);
        const std::vector<int> before = levels();
        // This is ten times the 0.15 seconds by which the first test sees a flight under way, so
        // an unchanged board is not just one that has yet to tick.
        game->stepSeconds(1.5);
        EXPECT_EQ(levels(), before);
        EXPECT_FALSE(AutoMergeMgr::getInstance()->isBusy());
    }
}

TEST_F(AutoMergeTest, ATurretThePlayerHoldsIsLeftAlone) {
    setBoard({{5, 3}, {6, 3}, {7, 3}});
    // The turret is lifted before the buff is added, so no tick can find all three free.
    touch(sky::TouchPhase::Began, at(6));
    touch(sky::TouchPhase::Moved, at(6) + sky::Vec2(10.f, 10.f));
    ASSERT_EQ(board().getHoldTowerFoot(), slot(6));
    buffOn();
    game->stepSeconds(1.5);
    EXPECT_EQ(levelAt(5), 4) << "the two free turrets merge";
    EXPECT_EQ(levelAt(7), 0);
    EXPECT_EQ(board().getHoldTowerFoot(), slot(6));
    EXPECT_EQ(levelAt(6), 3) << "the carried one is untouched";

    touch(sky::TouchPhase::Ended, at(6));
    EXPECT_EQ(levelAt(6), 3);
    EXPECT_EQ(slot(6)->getTurret()->getParent(), slot(6)) << "back home after the drop";
}

TEST_F(AutoMergeTest, SlotsInAnAutomaticMergeCannotBePickedUpOrDroppedOn) {
    setBoard({{5, 3}, {6, 3}, {7, 1}});
    buffOn();
    // This lands between the tick and the end of the flight. The drag that follows uses three more
    // frames, one per touch phase, and has to finish while the slots are still locked.
    game->stepSeconds(0.15);
    ASSERT_TRUE(slot(6)->isAutoMerging());
    // Levels 1 and 3 would swap in an ordinary drop, so a level 1 still in slot 7 shows that the
    // drop was refused.
    drag(at(7), at(5));  // onto the hidden target
    EXPECT_EQ(levelAt(7), 1) << "sent back home";
    touch(sky::TouchPhase::Began, at(5));
    EXPECT_EQ(board().getHoldTowerFoot(), nullptr);
    touch(sky::TouchPhase::Ended, at(5));
    game->stepSeconds(0.3);
    EXPECT_EQ(levelAt(5), 4);
    EXPECT_EQ(levelAt(6), 0);
}

TEST_F(AutoMergeTest, PauseStopsItAndResumeLetsItGoOn) {
    setBoard({{5, 2}, {6, 2}});
    buffOn();
    // The buff is already on when the pause comes, so only the pause can explain why the pair
    // stays apart for 1.5 seconds.
    GameMgr::getInstance()->pause();
    ASSERT_TRUE(AutoMergeMgr::getInstance()->isPaused());
    game->stepSeconds(1.5);
    EXPECT_EQ(levelAt(5), 2);
    EXPECT_EQ(levelAt(6), 2);

    GameMgr::getInstance()->resume();
    ASSERT_FALSE(AutoMergeMgr::getInstance()->isPaused());
    game->stepSeconds(0.5);
    EXPECT_EQ(levelAt(5), 3);
    EXPECT_EQ(levelAt(6), 0);
}

TEST_F(AutoMergeTest, AResultOfANewLevelWaitsForTheUnlockPopup) {
    // This overrides the set-up: level 4 is now new while level 2 is already met, so only the
    // second of the two merges has to wait.
    GameMgr::getInstance()->getUser()->setUnLockTowerTopLevel(3);
    setBoard({{5, 3}, {6, 3}, {7, 1}, {8, 1}});
    buffOn();
    game->stepSeconds(0.5);  // 1+1 first
    game->stepSeconds(1.5);  // then 3+3 opens the unlock
    EXPECT_EQ(levelAt(7), 2);
    EXPECT_EQ(levelAt(5), 4);
    // Nothing here closes the popup, so the merged slot keeps its effect pending and the manager
    // cannot become free.
    EXPECT_TRUE(slot(5)->hasDeferredMerge());
    EXPECT_TRUE(AutoMergeMgr::getInstance()->isBusy()) << "waits for the popup";
}

}  // namespace
