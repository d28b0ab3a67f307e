// A drag can outlive the battle's running: a popup may open by itself while
// the finger is down, and a cancelled sale puts its turret back while the sale
// popup still covers the board. A turret put on the front row then waits with
// the rest of the battle and fires nothing until the popup has closed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BoardFixture.h"
#include "battle/BattleStats.h"
#include "buff/BuffMgr.h"
#include "game/GameData.h"
#include "game/GameMgr.h"
#include "game/HudLayer.h"
#include "game/LayerLibrary.h"
#include "game/ViewBase.h"
#include "game/ViewMgr.h"
#include "gift/GiftBox.h"
#include "gift/GiftTypes.h"

namespace {

using skytest::BoardTest;
using skytest::GameHarness;

constexpr double kPopupSettle = 0.4;  // seconds: a popup's 0.3 s slide and a frame to spare
constexpr int kFront = 2;

class PausedDropTest : public BoardTest {
protected:
    static uint64_t shots() { return BattleStats::get().shots; }
    bool paused() const { return game->data().gameState == Paused; }

    /// The turret dropped on the front row while `popup` is on top: silent until
    /// the back key has closed the popup, then it fights.
    void expectSilentUntilClosed(int popup, Turret* turret) {
        EXPECT_EQ(game->topViewId(), popup);
        EXPECT_TRUE(paused());
        ASSERT_EQ(slot(kFront)->getTurret(), turret);
        obstacleInBattle({at(kFront).x, 1300.f});
        TurretMgr::getInstance()->obstacleIntoBattleArea();
        const uint64_t before = shots();
        game->stepSeconds(2.0);
        EXPECT_EQ(shots(), before) << "no shot while the popup is open";

        game->backKey();
        game->stepSeconds(kPopupSettle);
        ASSERT_EQ(game->topViewId(), TouchView);
        EXPECT_FALSE(paused());
        game->stepSeconds(2.0);
        EXPECT_GT(shots(), before) << "it fights once the battle goes on";
    }
};

TEST_F(PausedDropTest, ATurretDroppedOnTheFrontRowUnderAPopupThatOpenedMidDragWaitsForIt) {
    const struct {
        const char* popup;
        int view;
        std::function<void()> prepare;  // before the finger goes down
        std::function<void()> open;     // while it is down
    } cases[] = {
        {"a red gift", HighGiftOpenView,
         [this] {
             sky::RefPtr<GiftBox> box = GiftBox::create(GiftLevel::High);
             slot(11)->addItem(box.get(), false);
             game->stepSeconds(1.1);  // landed
         },
         [] { static_cast<GiftBox*>(slot(11)->getItem())->openGift(); }},
        {"an unlock from the auto merge", TurretUpgradeView,
         [this] {
             game->user().setUnLockTowerTopLevel(2);
             sky::RefPtr<Turret> a = TurretMgr::getInstance()->creaTurret(2);
             sky::RefPtr<Turret> b = TurretMgr::getInstance()->creaTurret(2);
             slot(12)->addItem(a.get(), false);
             slot(13)->addItem(b.get(), false);
         },
         [this] {
             BuffMgr::getIntance()->addBuff(BuffMgr::AUTOMERGEBUFF, -1);
             game->stepSeconds(0.5);  // tick and flight: level 3 is new
         }},
        {"the third game over", LevelUpgradeTipView, [this] { game->user().setLevel(2); },
         [] {
             for (int i = 0; i < 3; ++i) GameMgr::getInstance()->gameOver();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popup);
        setBoard({{8, 1}});
        Turret* turret = slot(8)->getTurret();
        c.prepare();

        touch(sky::TouchPhase::Began, at(8));
        c.open();
        game->stepSeconds(kPopupSettle);
        touch(sky::TouchPhase::Moved, at(kFront));
        touch(sky::TouchPhase::Ended, at(kFront));
        expectSilentUntilClosed(c.view, turret);
        BuffMgr::getIntance()->remBuff(BuffMgr::AUTOMERGEBUFF);
    }
}

TEST_F(PausedDropTest, ASwapOnTheFrontRowUnderAPopupKeepsBothTurretsWaiting) {
    // Turret 1 stood on the front row when the popup paused it; turret 3 is
    // carried from another front slot and dropped on it, so both change slots.
    game->user().setLevel(2);
    setBoard({{1, 1}, {3, 2}});
    touch(sky::TouchPhase::Began, at(3));
    for (int i = 0; i < 3; ++i) GameMgr::getInstance()->gameOver();
    game->stepSeconds(kPopupSettle);
    ASSERT_EQ(game->topViewId(), LevelUpgradeTipView);
    Turret* standing = slot(1)->getTurret();
    touch(sky::TouchPhase::Moved, at(1));
    touch(sky::TouchPhase::Ended, at(1));
    ASSERT_EQ(slot(3)->getTurret(), standing) << "swapped";
    ASSERT_EQ(levelAt(1), 2);

    obstacleInBattle({at(2).x, 1300.f});
    TurretMgr::getInstance()->obstacleIntoBattleArea();
    const uint64_t before = shots();
    game->stepSeconds(2.0);
    EXPECT_EQ(shots(), before) << "moving a paused turret does not wake it";

    game->backKey();
    game->stepSeconds(kPopupSettle + 2.0);
    EXPECT_GE(shots(), before + 2) << "both fight once the popup has closed";
}

TEST_F(PausedDropTest, ACancelledSaleOfAFrontRowTurretWaitsForThePopupToClose) {
    // The popup takes 0.3 s to leave: the fastest turret, sped up, would fire in that time.
    BuffMgr::getIntance()->addBuff(BuffMgr::SPEEDUPBUFF, -1);
    setBoard({{kFront, User::MAX_TURRET_LEVEL}});
    Turret* turret = slot(kFront)->getTurret();
    drag(at(kFront), GameHarness::centreOf(LayerLibrary::getHudLayer()->getGarbage()));
    game->stepSeconds(kPopupSettle);
    ASSERT_EQ(game->topViewId(), CellTurretView);
    skytest::placeObstacleInBattle({at(kFront).x, 1300.f}, 1, BigNum("1000000000000000000000000000000"));

    // The cancel button puts the turret back first, then the popup slides away.
    const uint64_t before = shots();
    game->tapNode("cancleBtn");
    game->step();
    ASSERT_EQ(slot(kFront)->getTurret(), turret);
    ASSERT_EQ(turret->getParent(), slot(kFront));
    EXPECT_EQ(turret->getState(), TurretState::Attacking);
    while (game->topViewId() == CellTurretView) {
        EXPECT_TRUE(paused()) << "the popup is still leaving";
        game->step();
    }
    EXPECT_EQ(shots(), before) << "no shot before the popup has gone";

    ASSERT_EQ(game->topViewId(), TouchView);
    game->stepSeconds(1.0);
    EXPECT_GT(shots(), before);
}

}  // namespace
