// Offscreen pictures of the play screen in battle on the three screen classes,
// written into the build tree (SKY_SCREENSHOT_DIR/play_1080x<height>.png) for a
// person to look at. Skipped when SDL cannot make an offscreen target or no
// font is installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BattleProps.h"
#include "GameHarness.h"
#include "battle/Obstacle.h"
#include "battle/ObstacleFac.h"
#include "battle/ObstacleKinds.h"
#include "battle/ObstacleMgr.h"
#include "battle/Turret.h"
#include "battle/TurretMgr.h"
#include "board/TowerFootMgr.h"
#include "data/User.h"
#include "game/HudLayer.h"
#include "game/LayerLibrary.h"
#include "scene/Director.h"
#include "sdl/FontCache.h"
#include "sdl/Offscreen.h"

namespace {

using skytest::GameHarness;

class PlayScreenTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (!fonts.isAvailable()) GTEST_SKIP() << "no font installed";
        shot = sky::Offscreen::create(kWidth, GetParam(), fonts);
        if (!shot) GTEST_SKIP() << "no offscreen rendering here";
        sky::TextMetrics::setCurrent(&fonts);
        GameHarness::Options options;
        options.frame = {float(kWidth), float(GetParam())};
        game = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game->launch());
        std::filesystem::create_directories(SKY_SCREENSHOT_DIR);
    }
    void TearDown() override {
        game.reset();
        sky::TextMetrics::setCurrent(nullptr);
    }

    /// A board in mid-game: a turret of every band in front, a mixed reserve.
    static void fillBoard() {
        const int levels[15] = {1, 2, 3, 4, 6, 1, 1, 7, 15, 19, 28, 33, 42, 46, 0};
        const std::vector<TowerFoot*>& slots = TowerFootMgr::getInstance()->getAllTowerFoot();
        for (size_t i = 0; i < slots.size(); ++i) {
            slots[i]->remItem();
            if (levels[i] == 0) continue;
            sky::RefPtr<Turret> turret = TurretMgr::getInstance()->creaTurret(levels[i]);
            slots[i]->addItem(turret.get(), false);
        }
    }

    static constexpr int kWidth = 1080;
    sky::FontCache fonts;
    std::unique_ptr<sky::Offscreen> shot;
    std::unique_ptr<GameHarness> game;
};

TEST_P(PlayScreenTest, InBattle) {
    fillBoard();
    ObstacleFac::getIntance()->updateConfig("5");  // obstacles that outlast the front row a while
    game->stepSeconds(14.0);
    shot->render([](sky::Renderer& r) { sky::Director::instance().drawScene(r); });
    const std::string file = std::string(SKY_SCREENSHOT_DIR) + "/play_1080x" + std::to_string(GetParam()) + ".png";
    ASSERT_TRUE(shot->savePng(file));

    // The one-tap purchase is drawn green at the bottom, right of its price.
    const sky::Node* buy = game->findNode("clickTower");
    ASSERT_NE(buy, nullptr);
    const sky::Vec2 probe = buy->convertToWorldSpace({330.f, 40.f});
    const sky::Color4B green = shot->pixel(int(probe.x), GetParam() - 1 - int(probe.y));
    EXPECT_GT(green.g, green.r + 40) << file;
    EXPECT_GT(green.g, green.b + 40) << file;

    // An obstacle at the warning line: the red band grows in over the front row.
    skytest::placeObstacleInBattle({760.f, LayerLibrary::getHudLayer()->getPhysicsLinePos(1).y}, 4,
                                   BigNum("900000"), 0.8f);
    game->step(40);
    ASSERT_TRUE(game->findNode("warningNode")->isVisible());
    shot->render([](sky::Renderer& r) { sky::Director::instance().drawScene(r); });
    EXPECT_TRUE(shot->savePng(std::string(SKY_SCREENSHOT_DIR) + "/play_warning_1080x" + std::to_string(GetParam()) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, PlayScreenTest, ::testing::Values(2400, 1920, 1436),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Frame1080x" + std::to_string(info.param);
                         });

}  // namespace
