// Selling a turret: drag it onto the garbage bin, then answer the sale popup
// with its buttons or the back key, all through the real touch pipeline.
#include <gtest/gtest.h>

#include <string>

#include "BoardFixture.h"
#include "battle/TurretFac.h"
#include "board/CellTurretMgr.h"
#include "game/GameData.h"
#include "game/HudLayer.h"
#include "game/LayerLibrary.h"
#include "game/NodeUtils.h"
#include "game/ViewBase.h"
#include "game/ViewMgr.h"
#include "scene/Sprite.h"
#include "ui/Text.h"

namespace {

using skytest::GameHarness;

constexpr double kPopupSettle = 0.4;  // seconds: the popup's 0.3 s slide and a frame to spare

// Every test follows one path: a drag onto the bin opens the popup, and a button or the back key
// settles the sale. The helpers wait after each of these steps so that the next tap finds the
// popup at rest or gone.
class CellTurretTest : public skytest::BoardTest {
protected:
    static sky::Vec2 bin() { return GameHarness::centreOf(LayerLibrary::getHudLayer()->getGarbage()); }
    // The price is read from the game's own turret table, so expectations built on it follow a
    // change of the data.
    static BigNum priceCell(int level) { return TurretFac::getInstance()->getTurretInfo(level).priceCell; }
    static BigNum power() { return TurretMgr::getInstance()->getAllTurretBattlePower(); }
    BigNum coins() const { return game->user().getCoin(); }

    // The view is taken from the cache rather than from the open views, so its parts can be read
    // before the first sale, as the picture and price test does with the text colours.
    sky::Node* part(const std::string& name) const {
        return NodeUtils::getNodeFromNode(game->views().getViewFromCache(CellTurretView), name);
    }
    // The cast is unchecked, here and for the flag: the name must belong to an existing node of
    // exactly that kind.
    std::string priceText() const { return static_cast<sky::Text*>(part("cellPriceText"))->getString(); }
    std::string flagImage() const { return static_cast<sky::Sprite*>(part("turretFlag"))->getImage(); }

    /// Drags the turret of `index` onto the bin and lets the popup come to rest.
    void dropOnBin(int index) {
        // The touch has to end over the bin. It is the release that makes the offer, not the
        // passage of the finger.
        drag(at(index), bin());
        game->stepSeconds(kPopupSettle);
    }
    /// Taps a popup button and lets the popup slide away.
    void answer(const std::string& button) {
        game->tap(GameHarness::centreOf(part(button)));
        game->stepSeconds(kPopupSettle);
    }
    void backOut() {
        game->backKey();
        game->stepSeconds(kPopupSettle);
    }
};

TEST_F(CellTurretTest, ADropOnTheBinOffersTheTurretOverTheBin) {
    setBoard({{9, 1}});
    Turret* turret = slot(9)->getTurret();
    dropOnBin(9);

    EXPECT_EQ(game->topViewId(), CellTurretView);
    EXPECT_EQ(GameData::getInstance()->gameState, Paused);
    EXPECT_EQ(CellTurretMgr::getInstance()->getCellTowerFoot(), slot(9));
    EXPECT_EQ(board().getHoldTowerFoot(), slot(9)) << "held until the sale is settled";
    EXPECT_EQ(turret->getParent(), game->views().getViewFromCache(TouchView));
    // The turret now hangs on the touch layer instead of its slot, so its own position says
    // little. Screen coordinates can be compared with the bin whatever the parent is.
    const sky::Vec2 shown = turret->convertToWorldSpace({0.f, 0.f});
    EXPECT_NEAR(shown.x, bin().x, 0.5f);
    EXPECT_NEAR(shown.y, bin().y, 0.5f);
    EXPECT_FLOAT_EQ(turret->getScale(), 1.f);
    EXPECT_EQ(slot(9)->getTurret(), turret);
    // The save still has the 1 at index 9, because an offer alone removes nothing from the board.
    EXPECT_EQ(savedTurrets(), "0:0:0:0:0:0:0:0:0:1:0:0:0:0:0") << "a game closed now keeps it";
}

TEST_F(CellTurretTest, ThePopupShowsThePictureAndPriceOfTheTurretOnOffer) {
    EXPECT_EQ(static_cast<sky::Text*>(part("desText"))->getTextColor(), (sky::Color3B{54, 94, 130}));
    EXPECT_EQ(static_cast<sky::Text*>(part("cellPriceText"))->getTextColor(), (sky::Color3B{227, 78, 84}));
    // Two prices are spelled out to pin the wording and the digits. The null ones are built with
    // the game's own number formatter, which ties them to the table without repeating large values
    // here.
    const struct {
        int level;
        const char* price;
    } cases[] = {{1, "$ 25"}, {3, "$ 90"}, {20, nullptr}, {50, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        setBoard({{7, c.level}});
        dropOnBin(7);
        EXPECT_EQ(flagImage(), "res/turret/aircraft_" + std::to_string(c.level) + ".png");
        if (c.price)
            EXPECT_EQ(priceText(), c.price);
        else
            EXPECT_EQ(priceText(), "$ " + BigNum::simpleToOneStepWithUnit(priceCell(c.level)));
        // Cancelling settles the offer before the next round, so setBoard clears a slot whose
        // turret is back home rather than one still held over the bin.
        answer("cancleBtn");
    }
}

TEST_F(CellTurretTest, SellingALevelOneTurretPaysExactlyItsPriceAndEmptiesItsSlot) {
    setBoard({{5, 1}, {8, 2}});
    // This reference keeps the turret alive after the slot lets it go, so its parent can still be
    // read once the sale is done.
    const sky::RefPtr<Turret> sold(slot(5)->getTurret());
    const BigNum before = coins();
    dropOnBin(5);
    answer("okBtn");

    // The sums below use a literal 25. If the table changes, this stops the test here instead of
    // letting the coin checks fail for an unclear reason.
    ASSERT_EQ(priceCell(1).getValueStr(), "25");
    EXPECT_EQ(coins().getValueStr(), (before + BigNum(25)).getValueStr());
    EXPECT_EQ(game->store().getString("coin"), (before + BigNum(25)).getValueStr()) << "saved at once";
    EXPECT_TRUE(slot(5)->isEmpty());
    // Slot 5 has gone to 0 and slot 8 keeps its 2, so the sale was written for the right slot
    // only.
    EXPECT_EQ(savedTurrets(), "0:0:0:0:0:0:0:0:2:0:0:0:0:0:0");
    EXPECT_EQ(TurretMgr::getInstance()->getIdleTurrets(), std::vector<Turret*>{slot(8)->getTurret()});
    EXPECT_EQ(board().getHoldTowerFoot(), nullptr);
    EXPECT_EQ(CellTurretMgr::getInstance()->getCellTowerFoot(), nullptr);
    EXPECT_EQ(sold->getParent(), nullptr) << "gone from the touch layer";
    EXPECT_EQ(game->topViewId(), TouchView);
    EXPECT_EQ(GameData::getInstance()->gameState, Running) << "the battle goes on";
    // Slots 0 to 4 are empty as well, so this also shows that a free front-row slot is not
    // preferred over the one just freed.
    EXPECT_EQ(board().getEmptyTowerFoot(), slot(5)) << "the freed slot takes the next purchase";
}

TEST_F(CellTurretTest, CancellingPutsTheTurretBackIntoItsOwnSlot) {
    setBoard({{12, 3}});
    Turret* turret = slot(12)->getTurret();
    const BigNum before = coins();
    const struct {
        const char* way;
        bool backKey;
    } ways[] = {{"cancleBtn", false}, {"back key", true}};
    // The second way starts from what the first one left, without a new setBoard. It therefore
    // also checks that a turret put back can be offered again.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        dropOnBin(12);
        if (way.backKey)
            backOut();
        else
            answer("cancleBtn");
        EXPECT_EQ(game->topViewId(), TouchView);
        EXPECT_EQ(slot(12)->getTurret(), turret);
        EXPECT_EQ(turret->getParent(), slot(12)) << "home, not over the bin";
        EXPECT_EQ(turret->getPosition(), sky::Vec2(0.f, 0.f));
        EXPECT_FLOAT_EQ(turret->getScale(), 1.f);
        // Comparing the whole list catches a turret that was registered twice on its return as
        // well as one that was forgotten.
        EXPECT_EQ(TurretMgr::getInstance()->getIdleTurrets(), std::vector<Turret*>{turret});
        EXPECT_EQ(savedTurrets(), "0:0:0:0:0:0:0:0:0:0:0:0:3:0:0");
        EXPECT_EQ(coins().getValueStr(), before.getValueStr());
        EXPECT_EQ(board().getHoldTowerFoot(), nullptr);
        EXPECT_EQ(CellTurretMgr::getInstance()->getCellTowerFoot(), nullptr);
    }
}

TEST_F(CellTurretTest, AFrontRowTurretOnOfferLeavesTheBattlePowerUntilCancelled) {
    setBoard({{1, 4}, {6, 2}});
    Turret* front = slot(1)->getTurret();
    const BigNum full = power();
    // The total counts the idle row too, so with slot 1 on offer it should fall to exactly the
    // power of the level-2 turret in slot 6.
    const BigNum without = TurretFac::getInstance()->getTurretInfo(2).battlePower;
    // Without a real difference between the two totals, the checks below could pass with the offer
    // ignored.
    ASSERT_GT(full, without);

    dropOnBin(1);
    EXPECT_EQ(power().getValueStr(), without.getValueStr()) << "a turret on offer does not fight";
    answer("cancleBtn");
    EXPECT_EQ(power().getValueStr(), full.getValueStr());
    EXPECT_EQ(slot(1)->getTurret(), front);
    EXPECT_EQ(TurretMgr::getInstance()->getActiveTurrets(), std::vector<Turret*>{front}) << "it fights again";

    // The same turret is now sold after having been cancelled once. The plain pointer to it is not
    // used after this, since nothing in the test keeps it alive.
    dropOnBin(1);
    answer("okBtn");
    EXPECT_EQ(power().getValueStr(), without.getValueStr());
    EXPECT_TRUE(slot(1)->isEmpty());
    EXPECT_TRUE(TurretMgr::getInstance()->getActiveTurrets().empty());
}

TEST_F(CellTurretTest, ACancelledTouchOverTheBinNeverSells) {
    setBoard({{10, 2}});
    Turret* turret = slot(10)->getTurret();
    const BigNum before = coins();
    touch(sky::TouchPhase::Began, at(10));
    touch(sky::TouchPhase::Moved, bin());
    // Elsewhere on the board a cancelled touch counts as a drop, so the bin needs this exception:
    // a sale requires a deliberate release.
    touch(sky::TouchPhase::Cancelled, bin());
    // The wait gives a popup opened by mistake the time to appear before the top view is checked.
    game->stepSeconds(kPopupSettle);
    EXPECT_EQ(game->topViewId(), TouchView);
    EXPECT_EQ(turret->getParent(), slot(10));
    EXPECT_EQ(coins().getValueStr(), before.getValueStr());
    EXPECT_EQ(savedTurrets(), "0:0:0:0:0:0:0:0:0:0:2:0:0:0:0");
}

TEST_F(CellTurretTest, AnswersWithoutASaleOnOfferChangeNothing) {
    setBoard({{5, 1}});
    const BigNum before = coins();
    // Both answers are called directly, because with no popup open there is no button to tap. The
    // turret in slot 5 is there to show any coin, parent or save change they might cause.
    CellTurretMgr::getInstance()->cellSuccess();
    CellTurretMgr::getInstance()->cellError();
    EXPECT_EQ(coins().getValueStr(), before.getValueStr());
    EXPECT_EQ(slot(5)->getTurret()->getParent(), slot(5));
    EXPECT_EQ(savedTurrets(), "0:0:0:0:0:1:0:0:0:0:0:0:0:0:0");
}

}  // namespace
