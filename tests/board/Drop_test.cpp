// Dragging turrets between slots with the finger: merges, swaps, moves and
// every way a turret goes back home, checked on the board, the turret registry
// and the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BoardFixture.h"
#include "battle/BattleStats.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "event/VexObserver.h"
#include "game/ViewBase.h"
#include "game/ViewMgr.h"

namespace {

using skytest::BoardTest;

/// Hears the unlock popup's event while it lives.
class UnlockListener : public VexObserver {
public:
    // Registering here and unregistering in the destructor ties the subscription to the object's
    // scope, so the subject is not left with a pointer to a dead listener.
    UnlockListener() { GameSubject::getInstance()->addObserver(GameEvent::TurretUnlockShow, this); }
    ~UnlockListener() override { GameSubject::getInstance()->removeObserver(GameEvent::TurretUnlockShow, this); }
    // The level is copied during the call; it stays 0 if the event never comes.
    void onNotify(void*, int, void* data) override { level = *static_cast<int*>(data); }
    int level = 0;
};

// Compares pointers, so a different turret of the same level does not count as a match.
bool contains(const std::vector<Turret*>& list, const Turret* t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

TEST_F(BoardTest, TwoTurretsOfOneLevelMergeIntoTheTargetSlot) {
    // Level 5 is already unlocked, so the level-2 result is nothing new and its effect starts at
    // once instead of waiting for the unlock popup.
    game->user().setUnLockTowerTopLevel(5);
    setBoard({{5, 1}, {6, 1}});
    drag(at(5), at(6));

    EXPECT_TRUE(slot(5)->isEmpty());
    ASSERT_EQ(levelAt(6), 2);
    // The save holds one level for each of the 15 slots in index order, with 0 for an empty slot;
    // slot 6 is the seventh number.
    EXPECT_EQ(savedTurrets(), "0:0:0:0:0:0:2:0:0:0:0:0:0:0:0");
    // Both source turrets must be gone from the registry, leaving the result as its single entry.
    EXPECT_EQ(TurretMgr::getInstance()->getIdleTurrets(), std::vector<Turret*>{slot(6)->getTurret()});
    EXPECT_EQ(board().getHoldTowerFoot(), nullptr);

    // The two copies fly apart and back over the hidden result, then it shows.
    Turret* merged = slot(6)->getTurret();
    EXPECT_FALSE(merged->isVisible());
    game->stepSeconds(0.45);
    EXPECT_TRUE(merged->isVisible());
    EXPECT_EQ(slot(6)->getLocalZOrder(), TowerFoot::ORILOCALZORDER);
}

TEST_F(BoardTest, TurretsOfDifferentLevelsSwap) {
    setBoard({{5, 1}, {6, 3}});
    drag(at(5), at(6));
    EXPECT_EQ(levelAt(5), 3);
    EXPECT_EQ(levelAt(6), 1);
    EXPECT_EQ(savedTurrets(), "0:0:0:0:0:3:1:0:0:0:0:0:0:0:0");
    // A swap lifts and puts down turrets, so this catches one that is lost from the registry or
    // entered twice.
    EXPECT_EQ(TurretMgr::getInstance()->getIdleTurrets().size(), 2u);
}

TEST_F(BoardTest, TwoTopLevelTurretsSwapInsteadOfMerging) {
    setBoard({{5, User::MAX_TURRET_LEVEL}, {6, User::MAX_TURRET_LEVEL}});
    // Both levels are 50, so levels and save look the same before and after. The pointers are what
    // prove that the two turrets changed places.
    Turret* first = slot(5)->getTurret();
    Turret* second = slot(6)->getTurret();
    drag(at(5), at(6));
    EXPECT_EQ(slot(6)->getTurret(), first);
    EXPECT_EQ(slot(5)->getTurret(), second);
    EXPECT_EQ(savedTurrets(), "0:0:0:0:0:50:50:0:0:0:0:0:0:0:0");
}

TEST_F(BoardTest, ATurretMovesIntoAnEmptySlotAndFightsThere) {
    setBoard({{5, 2}});
    Turret* turret = slot(5)->getTurret();
    drag(at(5), at(12));
    EXPECT_TRUE(slot(5)->isEmpty());
    EXPECT_EQ(slot(12)->getTurret(), turret);
    EXPECT_EQ(savedTurrets(), "0:0:0:0:0:0:0:0:0:0:0:0:2:0:0");

    // The slot decides the registry: dropped here, the same turret object moves from the idle list
    // to the active one.
    drag(at(12), at(2));  // into the front row
    EXPECT_EQ(slot(2)->getTurret(), turret);
    EXPECT_TRUE(contains(TurretMgr::getInstance()->getActiveTurrets(), turret));
    EXPECT_FALSE(contains(TurretMgr::getInstance()->getIdleTurrets(), turret));
    EXPECT_EQ(turret->getOperateType(), OperateType::Auto);
    EXPECT_EQ(savedTurrets(), "0:0:2:0:0:0:0:0:0:0:0:0:0:0:0");
}

TEST_F(BoardTest, DropsThatMatchNoRuleSendTheTurretHome) {
    // The level-4 turret on slot 7 is a bystander, and its 4 in the save shows that failed drops
    // leave other slots alone.
    setBoard({{5, 1}, {7, 4}});
    // The gift fills slot 6 but is not a turret, so the save keeps a 0 there.
    slot(6)->addItem(sky::make<skytest::FakeGift>().get(), false);
    game->stepSeconds(1.1);  // the gift box has landed
    Turret* turret = slot(5)->getTurret();
    const sky::Vec2 between{(at(5).x + at(6).x) / 2.f, at(5).y};
    const struct {
        const char* where;
        sky::Vec2 point;
    } drops[] = {{"its own slot", at(5)},
                 {"between two slots", between},
                 {"the battle field", {540.f, 1200.f}},
                 {"a gift box", at(6)}};
    // The cases run on one board without a reset, because each failed drop brings the turret back
    // to slot 5, where the next drag picks it up.
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.where);
        drag(at(5), drop.point);
        EXPECT_EQ(slot(5)->getTurret(), turret);
        EXPECT_EQ(turret->getParent(), slot(5));
        // Positions are relative to the slot, so zero means the turret is centred on it again.
        EXPECT_EQ(turret->getPosition(), sky::Vec2(0.f, 0.f));
        EXPECT_FLOAT_EQ(turret->getScale(), 1.f);
        EXPECT_TRUE(contains(TurretMgr::getInstance()->getIdleTurrets(), turret));
        EXPECT_TRUE(slot(6)->getItem()->isGiftItem());
        EXPECT_EQ(savedTurrets(), "0:0:0:0:0:1:0:4:0:0:0:0:0:0:0");
        EXPECT_EQ(board().getHoldTowerFoot(), nullptr);
    }
}

TEST_F(BoardTest, ACarriedTurretFollowsTheFingerAtPickUpScale) {
    setBoard({{8, 3}});
    Turret* turret = slot(8)->getTurret();
    touch(sky::TouchPhase::Began, at(8));
    touch(sky::TouchPhase::Moved, {300.f, 1300.f});
    EXPECT_EQ(turret->getParent(), game->views().getViewFromCache(TouchView)) << "carried on the touch layer";
    // The turret's own origin lies exactly under the finger, with no offset kept from where it was
    // grabbed.
    EXPECT_EQ(turret->convertToWorldSpace({0.f, 0.f}), sky::Vec2(300.f, 1300.f));
    EXPECT_FLOAT_EQ(turret->getScale(), TowerFoot::PICKUPSCALE);
    EXPECT_EQ(slot(8)->getTurret(), turret) << "still the slot's item while carried";
    EXPECT_EQ(savedTurrets(), "0:0:0:0:0:0:0:0:3:0:0:0:0:0:0") << "a game closed now restores it here";
    // While carried, the turret is out of the idle registry although its slot and the save still
    // hold it.
    EXPECT_TRUE(TurretMgr::getInstance()->getIdleTurrets().empty());

    // A cancelled touch is an ordinary drop at the last point.
    touch(sky::TouchPhase::Cancelled, at(10));
    EXPECT_EQ(slot(10)->getTurret(), turret);
    EXPECT_FLOAT_EQ(turret->getScale(), 1.f);
}

TEST_F(BoardTest, ATurretLiftedOffTheFrontRowStopsFiringUntilDroppedBack) {
    setBoard({{1, 5}});
    Turret* turret = slot(1)->getTurret();
    // Placed straight above the turret's slot so that it has something to fire at. The shots
    // checked below prove it was firing, which gives the later check for no shots its meaning.
    obstacleInBattle({at(1).x, 1300.f});
    game->stepSeconds(1.0);
    ASSERT_EQ(turret->getState(), TurretState::Attacking);
    ASSERT_GT(BattleStats::get().shots, 0u);

    touch(sky::TouchPhase::Began, at(1));
    // Firing stops at the touch itself, before the finger has moved.
    EXPECT_EQ(turret->getState(), TurretState::Idle);
    EXPECT_FALSE(contains(TurretMgr::getInstance()->getActiveTurrets(), turret));
    const uint64_t shotsBefore = BattleStats::get().shots;
    // Each touch also steps the game one frame, so 60 frames pass with the target still in the
    // field while the finger drifts one unit a frame.
    for (int i = 0; i < 60; ++i) touch(sky::TouchPhase::Moved, {at(1).x + i, at(1).y + 200.f});
    EXPECT_EQ(BattleStats::get().shots, shotsBefore) << "no shot while carried";

    touch(sky::TouchPhase::Ended, at(1));
    EXPECT_EQ(turret->getState(), TurretState::Attacking);
    EXPECT_TRUE(contains(TurretMgr::getInstance()->getActiveTurrets(), turret));
    game->stepSeconds(1.0);
    EXPECT_GT(BattleStats::get().shots, shotsBefore);
}

TEST_F(BoardTest, AMergeToANewLevelWaitsForTheUnlockToPlayItsEffect) {
    UnlockListener unlock;
    // Two level-3 turrets make a 4, one above the highest unlocked level, which is what defers the
    // effect.
    game->user().setUnLockTowerTopLevel(3);
    setBoard({{5, 3}, {9, 3}});
    drag(at(9), at(5));

    ASSERT_EQ(levelAt(5), 4);
    Turret* merged = slot(5)->getTurret();
    EXPECT_EQ(game->user().getUnLockTowerTopLevel(), 4);
    EXPECT_EQ(unlock.level, 4);
    EXPECT_TRUE(slot(5)->hasDeferredMerge());
    // The stored level is that of the two merged turrets, 3, not the 4 they became.
    EXPECT_EQ(slot(5)->getDeferredMergeLevel(), 3);
    // An ordinary merge is finished after 0.45 s, so a result still hidden after a full second is
    // waiting, not merely slow.
    game->stepSeconds(1.0);
    EXPECT_FALSE(merged->isVisible()) << "the effect waits for the unlock popup";

    // Called by hand to set off the waiting effect. The deferred mark is cleared as the effect
    // starts, not when it ends, which is why the second call further down finds nothing to play.
    board().showMergeAnim();
    EXPECT_FALSE(slot(5)->hasDeferredMerge());
    EXPECT_EQ(slot(5)->getLocalZOrder(), TowerFoot::TOPLOCALZORDER) << "the effect plays over the neighbours";
    game->stepSeconds(0.45);
    EXPECT_TRUE(merged->isVisible());
    EXPECT_EQ(slot(5)->getLocalZOrder(), TowerFoot::ORILOCALZORDER);

    board().showMergeAnim();  // a later unlock does not replay it
    EXPECT_TRUE(merged->isVisible());
    EXPECT_EQ(slot(5)->getLocalZOrder(), TowerFoot::ORILOCALZORDER);
}

}  // namespace
