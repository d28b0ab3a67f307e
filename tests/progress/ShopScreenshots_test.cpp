// Offscreen pictures of both shop tabs on a 1080 x 1920 screen, written into
// the build tree (SKY_SCREENSHOT_DIR) for a person to look at. Skipped when SDL
// cannot make an offscreen target or no font is installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ProgressGame.h"
#include "scene/Director.h"
#include "sdl/FontCache.h"
#include "sdl/Offscreen.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

class ShopShot : public skytest::ProgressGame {
protected:
    void SetUp() override {
        if (!fonts.isAvailable()) GTEST_SKIP() << "no font installed";
        shot = sky::Offscreen::create(kWidth, kHeight, fonts, 1);
        if (!shot) GTEST_SKIP() << "no offscreen rendering here";
        sky::TextMetrics::setCurrent(&fonts);
        frame = {float(kWidth), float(kHeight)};
        std::filesystem::create_directories(SKY_SCREENSHOT_DIR);
        // A mid-game player: every kind of turret row and some privileges owned.
        storedInt("unLockTowerTopLevel", 12);
        stored("coin", "3000000");
        stored("privilege", "discount:2;strength:1");
    }
    void TearDown() override {
        ProgressGame::TearDown();
        sky::TextMetrics::setCurrent(nullptr);
    }
    void take(const std::string& name) {
        game->stepSeconds(kPopupSettle);
        shot->render([](sky::Renderer& r) { sky::Director::instance().drawScene(r); });
        ASSERT_TRUE(shot->savePng(std::string(SKY_SCREENSHOT_DIR) + "/" + name));
        // The page covers the whole screen: its light backdrop shows at the bottom corner.
        const sky::Color4B corner = shot->pixel(4, kHeight - 4);
        EXPECT_GT(int(corner.r) + corner.g + corner.b, 450);
    }

    sky::FontCache fonts;
    std::unique_ptr<sky::Offscreen> shot;
};

TEST_F(ShopShot, TurretTab) {
    boot();
    ASSERT_TRUE(game->tapNode("storeBtn"));
    take("shop_turrets.png");
}

TEST_F(ShopShot, PrivilegeTab) {
    boot();
    ASSERT_TRUE(game->tapNode("storeBtn"));
    ASSERT_TRUE(tapPart(ShopView, "privilegeBtn"));
    take("shop_privileges.png");
}

}  // namespace
