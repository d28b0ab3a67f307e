// The merge effect and what the player may do while it plays: the result can
// be picked up and put elsewhere at once, by hand or after an automatic merge,
// and it must then stand there in plain sight, exactly once, with the effect
// gone from the slot it left. The merge sound goes with the effect.
#include <gtest/gtest.h>

#include <string>

#include "BoardFixture.h"
#include "audio/NullAudio.h"
#include "board/AutoMergeMgr.h"
#include "buff/BuffMgr.h"
#include "game/GameData.h"
#include "game/GameMgr.h"
#include "game/ViewMgr.h"
#include "scene/Sprite.h"

namespace {

using skytest::BoardTest;

constexpr const char* kMergeSound = "sound/MergeFort2.mp3";

sky::NullAudio& audio() {
    auto* null = dynamic_cast<sky::NullAudio*>(&sky::Audio::current());
    SKY_ASSERT(null, "the harness plays through the silent back end");
    return *null;
}

/// Pictures of an aircraft drawn by `foot` itself (not by its item): the effect's copies.
int aircraftCopiesIn(const TowerFoot* foot) {
    int copies = 0;
    for (const sky::RefPtr<sky::Node>& child : foot->getChildren()) {
        const auto* sprite = dynamic_cast<const sky::Sprite*>(child.get());
        if (sprite && sprite->getImage().find("res/turret/aircraft_") == 0) ++copies;
    }
    return copies;
}

class MergeEffectTest : public BoardTest {
protected:
    /// Makes a level-4 turret in slot 7, by hand or by the auto-merge buff, and
    /// returns as soon as it stands there with its effect under way.
    Turret* mergeIntoSeven(bool automatic) {
        setBoard({{7, 3}, {12, 3}});
        if (automatic) {
            BuffMgr::getIntance()->addBuff(BuffMgr::AUTOMERGEBUFF, -1);
            for (int i = 0; i < 60 && levelAt(7) != 4; ++i) game->step();
        } else {
            drag(at(12), at(7));
        }
        EXPECT_EQ(levelAt(7), 4);
        Turret* merged = slot(7)->getTurret();
        EXPECT_FALSE(merged->isVisible()) << "the effect is playing over the result";
        EXPECT_EQ(aircraftCopiesIn(slot(7)), 2);
        return merged;
    }
};

TEST_F(MergeEffectTest, AResultMovedDuringItsEffectShowsWhereItLandsOnce) {
    // Every level met already: no unlock holds the effect back.
    game->user().setUnLockTowerTopLevel(User::MAX_TURRET_LEVEL);
    const struct {
        const char* how;
        bool automatic;
        int to;
    } cases[] = {{"by hand, to an idle slot", false, 10},
                 {"by hand, to the front row", false, 2},
                 {"by the buff, to an idle slot", true, 10},
                 {"by the buff, to the front row", true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Turret* merged = mergeIntoSeven(c.automatic);
        BuffMgr::getIntance()->remBuff(BuffMgr::AUTOMERGEBUFF);

        touch(sky::TouchPhase::Began, at(7));
        EXPECT_TRUE(merged->isVisible()) << "shown as soon as it leaves its slot";
        touch(sky::TouchPhase::Moved, at(c.to));
        touch(sky::TouchPhase::Ended, at(c.to));
        ASSERT_EQ(slot(c.to)->getTurret(), merged);
        EXPECT_TRUE(merged->isVisible());
        EXPECT_EQ(aircraftCopiesIn(slot(7)), 0) << "the effect ended with the move";
        EXPECT_EQ(slot(7)->getLocalZOrder(), TowerFoot::ORILOCALZORDER);

        game->stepSeconds(1.5);  // longer than the whole effect would have lasted
        EXPECT_TRUE(merged->isVisible());
        EXPECT_TRUE(slot(7)->isEmpty());
        EXPECT_EQ(TurretMgr::getInstance()->getActiveTurrets().size() +
                      TurretMgr::getInstance()->getIdleTurrets().size(),
                  1u);
        EXPECT_FALSE(AutoMergeMgr::getInstance()->isBusy()) << "the next automatic merge is not held back";
    }
}

TEST_F(MergeEffectTest, AResultWaitingForItsUnlockShowsWhenADropSwapsItAway) {
    // The finger already carries a turret when an automatic merge unlocks a level.
    game->user().setUnLockTowerTopLevel(2);
    setBoard({{7, 2}, {12, 2}, {9, 5}});
    Turret* carried = slot(9)->getTurret();
    touch(sky::TouchPhase::Began, at(9));
    BuffMgr::getIntance()->addBuff(BuffMgr::AUTOMERGEBUFF, -1);
    game->stepSeconds(0.5);
    ASSERT_EQ(game->topViewId(), TurretUpgradeView);
    ASSERT_EQ(levelAt(7), 3);
    Turret* merged = slot(7)->getTurret();
    ASSERT_TRUE(slot(7)->hasDeferredMerge());
    EXPECT_FALSE(merged->isVisible()) << "its effect waits for the popup";

    touch(sky::TouchPhase::Moved, at(7));
    touch(sky::TouchPhase::Ended, at(7));  // a swap: the result goes to slot 9
    ASSERT_EQ(slot(9)->getTurret(), merged);
    ASSERT_EQ(slot(7)->getTurret(), carried);
    EXPECT_TRUE(merged->isVisible());
    EXPECT_FALSE(slot(7)->hasDeferredMerge()) << "the effect ended with the result's leaving";

    game->backKey();  // the popup closes: no effect is left to play over the other turret
    game->stepSeconds(1.5);
    EXPECT_TRUE(merged->isVisible());
    EXPECT_TRUE(carried->isVisible());
    EXPECT_EQ(aircraftCopiesIn(slot(7)), 0);
    EXPECT_EQ(aircraftCopiesIn(slot(9)), 0);
}

TEST_F(MergeEffectTest, TheMergeSoundPlaysWithTheEffectAfterTheUnlockPopup) {
    game->user().setUnLockTowerTopLevel(3);
    setBoard({{5, 3}, {9, 3}});
    const int before = audio().playRequests(kMergeSound);
    drag(at(9), at(5));
    ASSERT_TRUE(slot(5)->hasDeferredMerge()) << "level 4 is new: the unlock popup comes first";
    game->stepSeconds(1.0);
    EXPECT_EQ(audio().playRequests(kMergeSound), before) << "not under the popup";

    board().showMergeAnim();  // the popup closed
    EXPECT_EQ(audio().playRequests(kMergeSound), before + 1);
    game->stepSeconds(1.5);
    EXPECT_EQ(audio().playRequests(kMergeSound), before + 1) << "once";
}

TEST_F(MergeEffectTest, AMergeOfAKnownLevelSoundsOnceAsItsEffectStarts) {
    game->user().setUnLockTowerTopLevel(User::MAX_TURRET_LEVEL);
    const int before = audio().playRequests(kMergeSound);
    mergeIntoSeven(false);
    EXPECT_EQ(audio().playRequests(kMergeSound), before + 1);
    game->stepSeconds(1.5);
    EXPECT_EQ(audio().playRequests(kMergeSound), before + 1);
}

}  // namespace
