// The board the HUD builds: slot order, the queries of the shop and the gift
// system, gift boxes landing, and the saved turrets coming back at start.
#include "board/TowerFootMgr.h"

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "TempDir.h"
#include "game/HudLayer.h"
#include "game/LayerLibrary.h"
#include "scene/Director.h"

namespace {

using skytest::BoardTest;
using skytest::FakeGift;

TEST_F(BoardTest, TheHudBuildsFiveActiveThenTenIdleSlotsAtItsPlaceholders) {
    const std::vector<TowerFoot*>& all = board().getAllTowerFoot();
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i]->getSlotIndex(), i);
        EXPECT_EQ(all[i]->getType(), i < 5 ? TowerFootType::Active : TowerFootType::Idle);
        EXPECT_NE(all[i]->getParent(), nullptr);
        EXPECT_FLOAT_EQ(all[i]->getScale(), 0.9f) << "the placeholder's scale";
    }
    EXPECT_EQ(board().getActiveTowerFoot().size(), 5u);
    EXPECT_EQ(board().getIdleTowerFoot().size(), 10u);
    // Placeholder names count from 1 while slots count from 0; the first active and the last idle
    // name stand for all fifteen.
    EXPECT_EQ(game->findNode("towerFootActive1"), nullptr) << "the placeholders are gone";
    EXPECT_EQ(game->findNode("towerFootIdle10"), nullptr);
    // Front row left to right, then the idle rows.
    EXPECT_LT(at(0).x, at(4).x);
    EXPECT_GT(at(0).y, at(5).y);
    EXPECT_GT(at(5).y, at(10).y);
}

TEST_F(BoardTest, EmptySlotQueriesCountIdleSlotsOnly) {
    // Slots 0 to 4 are empty too, yet the first free slot reported is 5.
    setBoard({});
    EXPECT_EQ(board().getEmptyTowerFoot(), slot(5));
    EXPECT_TRUE(board().includeEmptyTowerFoot());

    // Level 1 turrets fill the ten idle slots and leave the five active ones empty, so a null
    // answer can only come from leaving those out.
    setBoard({{5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}});
    EXPECT_EQ(board().getEmptyTowerFoot(), nullptr) << "active slots never count";
    EXPECT_FALSE(board().includeEmptyTowerFoot());

    // One freed slot in the middle is enough: the query finds it again, and the save already holds
    // a 0 at index 11 without a frame being stepped.
    slot(11)->remItem();
    EXPECT_EQ(board().getEmptyTowerFoot(), slot(11));
    EXPECT_EQ(savedTurrets(), "0:0:0:0:0:1:1:1:1:1:1:0:1:1:1");
}

TEST_F(BoardTest, GiftBoxesLandFromTheTopAndAreFoundAndTakenByLevel) {
    setBoard({{5, 2}});
    EXPECT_FALSE(board().includeNormalGiftItem());
    EXPECT_FALSE(board().includeHighGiftItem());

    // The test keeps its own reference because the box is read and passed in again after it has
    // left its slot.
    sky::RefPtr<FakeGift> normal = sky::make<FakeGift>(0);
    slot(7)->addItem(normal.get(), false);
    const sky::Size screen = sky::Director::instance().getVisibleSize();
    // Taken before any frame is stepped, so it is where the fall begins; afterwards the box rests
    // at (0, 0) of its slot.
    const sky::Vec2 start = normal->convertToWorldSpace({0.f, 0.f});
    EXPECT_NEAR(start.x, screen.width / 2.f, 0.01f) << "centred just above the top edge";
    EXPECT_NEAR(start.y, screen.height + 50.f, 0.01f);
    game->stepSeconds(1.05);
    EXPECT_EQ(normal->getPosition(), sky::Vec2(0.f, 0.f));
    EXPECT_EQ(normal->getLocalZOrder(), TowerFoot::TOPLOCALZORDER);
    EXPECT_TRUE(board().includeNormalGiftItem());
    EXPECT_FALSE(board().includeHighGiftItem());
    EXPECT_EQ(savedTurrets(), "0:0:0:0:0:2:0:0:0:0:0:0:0:0:0") << "gift boxes are not saved";
    EXPECT_EQ(board().getEmptyTowerFoot(), slot(6));

    // Here the temporary reference ends with the statement, so the slot itself must keep the box
    // alive for the query that follows.
    slot(8)->addItem(sky::make<FakeGift>(1).get(), false);
    EXPECT_TRUE(board().includeHighGiftItem());

    EXPECT_EQ(board().remGiftItem(normal.get()), slot(7));
    EXPECT_TRUE(slot(7)->isEmpty());
    EXPECT_EQ(normal->getParent(), nullptr);
    EXPECT_FALSE(board().includeNormalGiftItem());
    EXPECT_EQ(board().remGiftItem(normal.get()), nullptr) << "on no slot any more";
    EXPECT_EQ(board().remGiftItem(slot(5)->getTurret()), nullptr) << "not a gift box";
    EXPECT_EQ(board().remGiftItem(nullptr), nullptr);
    EXPECT_EQ(levelAt(5), 2);
}

TEST_F(BoardTest, SwapsAndMergesIgnoreMissingAndGiftSlots) {
    // Slot 5 is on one side of each call, so a partner wrongly accepted would show in its level or
    // in the saved text below.
    setBoard({{5, 2}, {6, 2}});
    slot(7)->addItem(sky::make<FakeGift>().get(), false);
    TowerFootMgr& mgr = board();
    mgr.towerFootExchangeTurret(slot(5), nullptr);
    mgr.towerFootExchangeTurret(slot(5), slot(7));
    EXPECT_FALSE(mgr.towerFootTurretMerge(slot(5), nullptr));
    EXPECT_FALSE(mgr.towerFootTurretMerge(slot(5), slot(7)));
    EXPECT_FALSE(mgr.towerFootTurretMerge(slot(8), slot(5))) << "an empty slot";
    EXPECT_EQ(levelAt(5), 2);
    EXPECT_EQ(levelAt(6), 2);
    EXPECT_TRUE(slot(7)->getItem()->isGiftItem());
    EXPECT_EQ(savedTurrets(), "0:0:0:0:0:2:2:0:0:0:0:0:0:0:0");
}

// Boots on a save written beforehand.
class RestoreTest : public BoardTest {
protected:
    // Does nothing, so the game starts only in bootWithSave, once the save is on disk.
    void SetUp() override {}
    void bootWithSave(const std::string& turrets) {
        sky::KeyValueStore& store = sky::KeyValueStore::shared();
        ASSERT_TRUE(store.open(dir.path()).ok());
        // An empty text leaves the key unset, which is how a first game looks, rather than storing
        // an empty board.
        if (!turrets.empty()) store.setString("turrets", turrets);
        // Closed before the boot because the game opens the same folder itself.
        store.close();
        skytest::GameHarness::Options options;
        options.dataDir = dir.path();
        boot(options);
    }
    skytest::TempDir dir;
};

TEST_F(RestoreTest, TheSavedTurretsComeBackOnTheirSlots) {
    bootWithSave("0:3:0:0:0:0:0:0:0:0:0:0:0:0:7");
    for (int i = 0; i < 15; ++i) EXPECT_EQ(levelAt(i), i == 1 ? 3 : i == 14 ? 7 : 0) << "slot " << i;
    // Slot 1 is active and slot 14 idle, so each list must hold exactly the one turret standing
    // there.
    EXPECT_EQ(TurretMgr::getInstance()->getActiveTurrets(), std::vector<Turret*>{slot(1)->getTurret()});
    EXPECT_EQ(TurretMgr::getInstance()->getIdleTurrets(), std::vector<Turret*>{slot(14)->getTurret()});
    EXPECT_TRUE(slot(1)->getTurret()->isVisible()) << "a restored turret is a placement, not a merge";
    EXPECT_EQ(savedTurrets(), "0:3:0:0:0:0:0:0:0:0:0:0:0:0:7");
}

TEST_F(RestoreTest, AFirstGameStartsWithTheDefaultTurrets) {
    bootWithSave("");
    // With no saved board the first two idle slots get a level 1 turret each.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(levelAt(i), i == 5 || i == 6 ? 1 : 0) << "slot " << i;
}

}  // namespace
