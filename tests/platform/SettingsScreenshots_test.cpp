// Offscreen pictures of the settings popup and the debug panel over the play
// screen, written into the build tree (SKY_SCREENSHOT_DIR) for a person to look
// at. Skipped when SDL cannot make an offscreen target or no font is installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "SettingsGame.h"
#include "game/ViewMgr.h"
#include "platform/SetMgr.h"
#include "scene/Director.h"
#include "sdl/FontCache.h"
#include "sdl/Offscreen.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;  // the "csb/1_77/" layouts at full size

class SettingsShot : public skytest::SettingsGame {
protected:
    void SetUp() override {
        SettingsGame::SetUp();
        if (!fonts.isAvailable()) GTEST_SKIP() << "no font installed";
        shot = sky::Offscreen::create(kWidth, kHeight, fonts, 1);
        if (!shot) GTEST_SKIP() << "no offscreen rendering here";
        sky::TextMetrics::setCurrent(&fonts);
        frame = {float(kWidth), float(kHeight)};
        std::filesystem::create_directories(SKY_SCREENSHOT_DIR);
    }
    void TearDown() override {
        SettingsGame::TearDown();
        sky::TextMetrics::setCurrent(nullptr);
    }
    /// Draws the running scene into `name` once the view has come to rest.
    void take(const std::string& name) {
        game->stepSeconds(kPopupSettle);
        shot->render([](sky::Renderer& r) { sky::Director::instance().drawScene(r); });
        ASSERT_TRUE(shot->savePng(std::string(SKY_SCREENSHOT_DIR) + "/" + name));
        const sky::Color4B centre = shot->pixel(kWidth / 2, kHeight / 2);
        EXPECT_GT(int(centre.r) + centre.g + centre.b, 300) << "the light panel covers the centre";
    }

    sky::FontCache fonts;
    std::unique_ptr<sky::Offscreen> shot;
};

TEST_F(SettingsShot, SettingsWithVibrationOff) {
    storedInt("vibration", SetMgr::OFF);
    boot();
    open(SetView);
    take("settings.png");
}

TEST_F(SettingsShot, DebugPanel) {
    stored("coin", "98765432109876543210");
    boot();
    open(DebugView);
    take("debug_panel.png");
}

}  // namespace
