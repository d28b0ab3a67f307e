// An offscreen picture of the desktop's rewarded video over the running game,
// written into the build tree (SKY_SCREENSHOT_DIR/video_overlay.png) for a
// person to look at, and checked where its parts must be. Skipped when SDL
// cannot make an offscreen target or no font is installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "GameHarness.h"
#include "platform/ADMgr.h"
#include "platform/PlatFormBridge.h"
#include "platform/desktop/DesktopPlatForm.h"
#include "platform/desktop/VideoOverlay.h"
#include "scene/Director.h"
#include "sdl/FontCache.h"
#include "sdl/Offscreen.h"

namespace {

using skytest::GameHarness;

constexpr int kWidth = 720, kHeight = 1280;  // a normal phone: design 1080 x 1920

bool near(sky::Color4B got, sky::Color3B want, int tolerance = 8) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

TEST(VideoOverlayShot, TheCountdownPanelCoversTheGame) {
    sky::FontCache fonts;
    if (!fonts.isAvailable()) GTEST_SKIP() << "no font installed";
    std::unique_ptr<sky::Offscreen> shot = sky::Offscreen::create(kWidth, kHeight, fonts, 1);
    if (!shot) GTEST_SKIP() << "no offscreen rendering here";
    sky::TextMetrics::setCurrent(&fonts);
    {
        GameHarness::Options options;
        options.frame = {float(kWidth), float(kHeight)};
        GameHarness game(options);
        PlatFormBridge::getInstance()->setPlatform(std::make_unique<DesktopPlatForm>(DesktopServices{}));
        ASSERT_TRUE(game.launch());
        game.stepSeconds(SimulatedVideo::LOAD_SECONDS + 0.1);
        ASSERT_TRUE(ADMgr::getInstance()->playAD(ADSource::MoneyBox));
        game.stepSeconds(2.0);  // 3 of 5 seconds left

        shot->render([](sky::Renderer& r) { sky::Director::instance().drawScene(r); });
        std::filesystem::create_directories(SKY_SCREENSHOT_DIR);
        EXPECT_TRUE(shot->savePng(std::string(SKY_SCREENSHOT_DIR) + "/video_overlay.png"));

        // Design points (origin bottom-left) to picture pixels (origin top-left).
        const auto at = [&](float x, float y) {
            const float s = kWidth / 1080.f;
            return shot->pixel(int(x * s), int((1920.f - y) * s));
        };
        const sky::Color4B dim = at(40.f, 40.f);
        EXPECT_LE(std::max({dim.r, dim.g, dim.b}), 50) << "the game below is dimmed";
        EXPECT_TRUE(near(at(150.f, 700.f), {28, 40, 62})) << "the panel";
        EXPECT_TRUE(near(at(870.f, 1140.f), {214, 64, 72})) << "the close button";
        EXPECT_TRUE(near(at(300.f, 842.f), {255, 204, 64})) << "the time left";
        EXPECT_TRUE(near(at(750.f, 842.f), {70, 84, 112})) << "the time gone";

        PlatFormBridge::getInstance()->setPlatform(nullptr);
    }
    sky::TextMetrics::setCurrent(nullptr);
}

}  // namespace
