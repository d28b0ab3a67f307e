// The whole game booted headless (GameHarness) with turrets placed on chosen
// slots, and a finger that drags between node positions through the real
// touch pipeline: one frame per touch phase, as a host delivers them.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BattleProps.h"
#include "GameHarness.h"
#include "battle/Obstacle.h"
#include "battle/ObstacleKinds.h"
#include "battle/ObstacleMgr.h"
#include "battle/Turret.h"
#include "battle/TurretMgr.h"
#include "board/TowerFoot.h"
#include "board/TowerFootMgr.h"
#include "board/TowerItemBase.h"
#include "data/User.h"
#include "scene/Director.h"
#include "store/KeyValueStore.h"

namespace skytest {

/// A gift box as the board sees one: an item marked as a gift.
class FakeGift : public TowerItemBase {
public:
    explicit FakeGift(int giftLevel = 0) : m_giftLevel(giftLevel) { setItemType(ITEM_GIFT); }
    int getGiftLevel() const override { return m_giftLevel; }
    sky::Size getItemSize() const override { return {100.f, 100.f}; }

private:
    int m_giftLevel;
};

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override { boot(GameHarness::Options()); }

    void boot(GameHarness::Options options) {
        game = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game->launch());
        game->step();
        ASSERT_EQ(board().getAllTowerFoot().size(), 15u);
    }

    static TowerFootMgr& board() { return *TowerFootMgr::getInstance(); }
    static TowerFoot* slot(int index) { return board().getAllTowerFoot().at(static_cast<size_t>(index)); }
    /// The slot's centre on the screen.
    static sky::Vec2 at(int index) { return slot(index)->convertToWorldSpace({0.f, 0.f}); }

    /// Empties the board, then puts turrets of the given levels on the given slots.
    static void setBoard(std::initializer_list<std::pair<int, int>> slotLevels) {
        for (TowerFoot* foot : board().getAllTowerFoot()) foot->remItem();
        for (const auto& [index, level] : slotLevels) {
            sky::RefPtr<Turret> turret = TurretMgr::getInstance()->creaTurret(level);
            slot(index)->addItem(turret.get(), false);
        }
    }

    static int levelAt(int index) {
        const Turret* turret = slot(index)->getTurret();
        return turret ? turret->getInfo().level : 0;
    }

    std::string savedTurrets() const { return game->store().getString("turrets"); }

    void touch(sky::TouchPhase phase, sky::Vec2 point) {
        sky::Director::instance().queueTouch({phase, point});
        game->step();
    }
    void drag(sky::Vec2 from, sky::Vec2 to) {
        touch(sky::TouchPhase::Began, from);
        touch(sky::TouchPhase::Moved, to);
        touch(sky::TouchPhase::Ended, to);
    }

    /// A still obstacle inside the battle field, alive for a long time.
    static Obstacle* obstacleInBattle(sky::Vec2 position) {
        return skytest::placeObstacleInBattle(position, 1, BigNum("1000000000"));
    }

    std::unique_ptr<GameHarness> game;
};

}  // namespace skytest
