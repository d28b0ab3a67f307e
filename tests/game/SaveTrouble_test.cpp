// The save while the game runs: a full disk (a SQLite file layer that refuses
// writes) loses nothing and tells the player once; a turret paid for while the
// upgrade popup was up, in a run that ended before the popup did, is placed at
// the next start.
#include <gtest/gtest.h>

#include <string>

#include "../store/FaultyVfs.h"
#include "GameHarness.h"
#include "battle/Turret.h"
#include "board/TowerFoot.h"
#include "board/TowerFootMgr.h"
#include "data/User.h"
#include "game/GameMgr.h"
#include "game/SaveWatch.h"
#include "progress/ShopMgr.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "store/KeyValueStore.h"
#include "ui/Text.h"

namespace {

int noticesOnScreen() {
    int n = 0;
    for (const auto& child : sky::Director::instance().getRunningScene()->getChildren()) {
        if (std::string(child->typeName()) != "Toast") continue;
        std::vector<sky::Node*> open{child.get()};
        while (!open.empty()) {
            sky::Node* node = open.back();
            open.pop_back();
            if (auto* text = dynamic_cast<sky::Text*>(node); text && text->getString() == SaveWatch::NOTICE)
                ++n;
            for (const auto& c : node->getChildren()) open.push_back(c.get());
        }
    }
    return n;
}

TEST(SaveTrouble, AFullDiskLosesNothingAndTellsThePlayerOnce) {
    sky::test::FaultyVfs vfs;  // before the game opens its save
    skytest::GameHarness h;
    ASSERT_TRUE(h.launch());
    h.step(10);
    vfs.setDiskFull(true);
    h.game().addCoin(BigNum(4000));
    const std::string coins = h.user().getCoin().getValueStr();
    h.stepSeconds(1.2);  // the first retry is refused: the notice
    EXPECT_TRUE(h.store().hasUnsavedValues());
    EXPECT_EQ(noticesOnScreen(), 1);
    h.stepSeconds(3.0);  // more refused retries, no more notices
    EXPECT_TRUE(h.store().hasUnsavedValues());
    EXPECT_EQ(noticesOnScreen(), 0) << "one notice per outage, not one per retry";

    vfs.setDiskFull(false);
    h.stepSeconds(1.5);  // the next quiet moment writes it
    EXPECT_FALSE(h.store().hasUnsavedValues());
    sky::KeyValueStore reader;
    ASSERT_EQ(reader.open(h.dataDir()).status, sky::StoreStatus::Locked) << "still the game's save";
    h.store().close();
    ASSERT_TRUE(reader.open(h.dataDir()).ok());
    EXPECT_EQ(reader.getString("coin"), coins);
}

TEST(SaveTrouble, AnOwedTurretIsPlacedAtTheNextStart) {
    skytest::GameHarness::Options options;
    skytest::TempDir dir;
    options.dataDir = dir.path();
    {
        sky::KeyValueStore seed;
        ASSERT_TRUE(seed.open(dir.path()).ok());
        seed.setString("turrets", "0:0:0:0:0:1:0:0:0:0:0:0:0:0:0");
        seed.setInt(ShopMgr::OWEDTURRETKEY, 4);
        seed.setInt("unLockTowerTopLevel", 6);
    }
    skytest::GameHarness h(options);
    ASSERT_TRUE(h.launch());
    h.step(2);
    EXPECT_EQ(h.user().getTurrets(), (std::vector<int>{0, 0, 0, 0, 0, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(h.store().getInt(ShopMgr::OWEDTURRETKEY, -1), 0);
}

}  // namespace
