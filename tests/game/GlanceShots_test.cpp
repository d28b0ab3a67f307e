// Offscreen pictures of what a player must read at a glance, on the smallest phone class
// (720 x 1280), written into the build tree (SKY_SCREENSHOT_DIR/glance_*.png) for a person to
// look at: a mixed board of levels 1 to 15 with a large coin count, the first-run guide, the
// "Wave lost" notice, an obstacle passing the buff gauges, the shop and the two turret popups.
// Skipped when SDL cannot make an offscreen target or no font is installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BattleProps.h"
#include "GameHarness.h"
#include "battle/Obstacle.h"
#include "battle/ObstacleMgr.h"
#include "battle/Turret.h"
#include "battle/TurretMgr.h"
#include "board/TowerFootMgr.h"
#include "buff/BuffTimer.h"
#include "data/User.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "game/GameMgr.h"
#include "game/HudLayer.h"
#include "game/LayerLibrary.h"
#include "game/ViewMgr.h"
#include "progress/ShopMgr.h"
#include "scene/Director.h"
#include "sdl/FontCache.h"
#include "sdl/Offscreen.h"

namespace {

using skytest::GameHarness;

constexpr int kWidth = 720, kHeight = 1280;

class GlanceShot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fonts.isAvailable()) GTEST_SKIP() << "no font installed";
        shot = sky::Offscreen::create(kWidth, kHeight, fonts);
        if (!shot) GTEST_SKIP() << "no offscreen rendering here";
        sky::TextMetrics::setCurrent(&fonts);
        GameHarness::Options options;
        options.frame = {float(kWidth), float(kHeight)};
        game = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game->launch());
        game->step();
        std::filesystem::create_directories(SKY_SCREENSHOT_DIR);
    }
    void TearDown() override {
        game.reset();
        sky::TextMetrics::setCurrent(nullptr);
    }

    static void setBoard(const int (&levels)[User::SLOTS]) {
        const std::vector<TowerFoot*>& slots = TowerFootMgr::getInstance()->getAllTowerFoot();
        for (size_t i = 0; i < slots.size(); ++i) {
            slots[i]->remItem();
            if (levels[i] == 0) continue;
            sky::RefPtr<Turret> turret = TurretMgr::getInstance()->creaTurret(levels[i]);
            slots[i]->addItem(turret.get(), false);
        }
    }

    void save(const std::string& name) {
        shot->render([](sky::Renderer& r) { sky::Director::instance().drawScene(r); });
        ASSERT_TRUE(shot->savePng(std::string(SKY_SCREENSHOT_DIR) + "/glance_" + name + ".png"));
    }

    sky::FontCache fonts;
    std::unique_ptr<sky::Offscreen> shot;
    std::unique_ptr<GameHarness> game;
};

TEST_F(GlanceShot, MixedBoardAndLargeCoins) {
    setBoard({7, 3, 12, 1, 15, 5, 9, 2, 14, 6, 11, 4, 13, 8, 10});
    game->user().setCoin(BigNum("123456000000000"));
    game->user().setStarCount(1234567);
    game->stepSeconds(1.0);
    save("board");
}

TEST_F(GlanceShot, FirstRunGuide) {
    game->stepSeconds(1.0);  // the hand halfway to the front row
    save("guide");
}

TEST_F(GlanceShot, WaveLost) {
    GameMgr::getInstance()->gameOver();
    game->stepSeconds(0.4);
    save("wave_lost");
}

TEST_F(GlanceShot, ObstaclePassingTheGauges) {
    setBoard({0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0});
    const HudLayer* hud = LayerLibrary::getHudLayer();
    // Obstacles of four colours, two of them right on the gauges' timers.
    int type = 1;
    for (const sky::Node* gauge : {static_cast<const sky::Node*>(hud->getSpeedTimer()),
                                   static_cast<const sky::Node*>(hud->getMergeTimer())}) {
        ASSERT_NE(gauge, nullptr);
        const sky::Vec2 timer = gauge->convertToWorldSpace({35.f, -38.f});
        skytest::placeObstacleInBattle(timer, type, BigNum("123400000"), 0.55f);
        skytest::placeObstacleInBattle({timer.x + 300.f, timer.y}, type + 1, BigNum("56700"), 0.55f);
        type += 2;
    }
    game->step(2);
    save("obstacle_gauges");
}

TEST_F(GlanceShot, ShopList) {
    game->user().setCoin(BigNum("5000"));
    game->user().setUnLockTowerTopLevel(12);
    ShopMgr::getInstance()->updateTurretContent();
    ViewMgr::getInstance()->addView(ShopView);
    game->stepSeconds(0.6);
    save("shop");
    game->tapNode("privilegeBtn");
    game->stepSeconds(0.3);
    save("shop_privileges");
    // Prices the player cannot pay: covered in the button's shape, still readable.
    game->user().setCoin(BigNum("150"));
    game->step(2);
    save("shop_privileges_poor");
    game->tapNode("flighetBtn");
    game->stepSeconds(0.3);
    save("shop_poor");
}

TEST_F(GlanceShot, StarStore) {
    ViewMgr::getInstance()->addView(StarBuyView);
    game->stepSeconds(0.6);
    save("star_store");
}

TEST_F(GlanceShot, UnlockPopup) {
    GameMgr::getInstance()->makeNewTurret(9);
    game->stepSeconds(0.8);
    save("unlock");
}

TEST_F(GlanceShot, CoinBuyPopup) {
    ViewMgr::getInstance()->addView(CoinBuyUpgradeView);
    int level = 5;
    GameSubject::getInstance()->notify(nullptr, GameEvent::CoinBuyUpgradeOffer, &level);
    game->stepSeconds(0.8);
    save("coin_buy");
}

}  // namespace
