// An offscreen picture of the offline reward popup at rest over the play
// screen, for a person to look at (SKY_SCREENSHOT_DIR). Skipped when SDL
// cannot make an offscreen target or no font is installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "OffLineGame.h"
#include "scene/Director.h"
#include "sdl/FontCache.h"
#include "sdl/Offscreen.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

class OffLineShot : public skytest::OffLineGame {
protected:
    void SetUp() override {
        OffLineGame::SetUp();
        if (!fonts.isAvailable()) GTEST_SKIP() << "no font installed";
        shot = sky::Offscreen::create(kWidth, kHeight, fonts, 1);
        if (!shot) GTEST_SKIP() << "no offscreen rendering here";
        sky::TextMetrics::setCurrent(&fonts);
        frame = {float(kWidth), float(kHeight)};
        std::filesystem::create_directories(SKY_SCREENSHOT_DIR);
    }
    void TearDown() override {
        OffLineGame::TearDown();
        sky::TextMetrics::setCurrent(nullptr);
    }

    sky::FontCache fonts;
    std::unique_ptr<sky::Offscreen> shot;
};

TEST_F(OffLineShot, EightHoursAway) {
    storedInt("level", 30);
    config("OffLineReward.json", R"([{"level": 30, "reward": "12345678"}])");
    awayFor(9 * 3600);
    boot();
    ASSERT_TRUE(onScreen(OffLineRewardView));
    shot->render([](sky::Renderer& r) { sky::Director::instance().drawScene(r); });
    ASSERT_TRUE(shot->savePng(std::string(SKY_SCREENSHOT_DIR) + "/offline_reward.png"));
    const sky::Color4B centre = shot->pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(int(centre.r) + centre.g + centre.b, 300) << "the light panel covers the centre";
}

}  // namespace
