// Offscreen pictures of a popup on its way in and at rest, and of a toast,
// written into the build tree (SKY_SCREENSHOT_DIR) for a person to look at.
// Skipped when SDL cannot make an offscreen target or no font is installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "GameHarness.h"
#include "SamplePopup.h"
#include "game/LayerLibrary.h"
#include "game/Toast.h"
#include "scene/Director.h"
#include "sdl/FontCache.h"
#include "sdl/Offscreen.h"

namespace {

using skytest::GameHarness;
using skytest::SamplePopup;

constexpr int kWidth = 720, kHeight = 1280;  // a normal phone: the "csb/1_77/" layouts

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fonts.isAvailable()) GTEST_SKIP() << "no font installed";
        shot = sky::Offscreen::create(kWidth, kHeight, fonts);
        if (!shot) GTEST_SKIP() << "no offscreen rendering here";
        sky::TextMetrics::setCurrent(&fonts);  // texts take the sizes they take on a screen
        GameHarness::Options options;
        options.frame = {float(kWidth), float(kHeight)};
        game = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game->launch());
        std::filesystem::create_directories(SKY_SCREENSHOT_DIR);
    }
    void TearDown() override {
        game.reset();
        sky::TextMetrics::setCurrent(nullptr);
    }

    /// Draws the running scene and saves it; returns the pixel at the screen's centre.
    sky::Color4B take(const std::string& name) {
        shot->render([](sky::Renderer& r) { sky::Director::instance().drawScene(r); });
        EXPECT_TRUE(shot->savePng(std::string(SKY_SCREENSHOT_DIR) + "/" + name));
        return shot->pixel(kWidth / 2, kHeight / 2);
    }

    sky::FontCache fonts;
    std::unique_ptr<sky::Offscreen> shot;
    std::unique_ptr<GameHarness> game;
};

bool same(sky::Color4B a, sky::Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST_F(ScreenshotTest, APopupSlidingInAndAtRest) {
    ASSERT_NE(LayerLibrary::addLayer<SamplePopup>(), nullptr);
    game->views().addView(SamplePopup::ID);
    game->step(9);  // 0.15 s: half-way in time, most of the way under the sine ease-out
    const sky::Color4B moving = take("popup_moving.png");
    game->stepSeconds(0.3);
    const sky::Color4B resting = take("popup_rest.png");
    // At rest the panel covers the centre; half-way it is still above it.
    EXPECT_FALSE(same(moving, resting));
    EXPECT_GT(int(resting.r) + resting.g + resting.b, 200) << "the panel is light";
}

TEST_F(ScreenshotTest, AToast) {
    Toast::create()->setText("No More Parking Space");
    game->stepSeconds(0.7);
    const sky::Color4B centre = take("toast.png");
    EXPECT_FALSE(same(centre, {0, 0, 0, 255})) << "the toast shows over the empty play screen";
}

}  // namespace
