// Offscreen pictures of the money box popup over the play screen at 1080x1920,
// part full and empty, written to SKY_SCREENSHOT_DIR for a person to look at.
// Skipped when SDL cannot make an offscreen target or no font is installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "MoneyBoxGame.h"
#include "game/ViewMgr.h"
#include "scene/Director.h"
#include "sdl/FontCache.h"
#include "sdl/Offscreen.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

class MoneyBoxShot : public skytest::MoneyBoxGame {
protected:
    void SetUp() override {
        MoneyBoxGame::SetUp();
        if (!fonts.isAvailable()) GTEST_SKIP() << "no font installed";
        shot = sky::Offscreen::create(kWidth, kHeight, fonts, 1);
        if (!shot) GTEST_SKIP() << "no offscreen rendering here";
        sky::TextMetrics::setCurrent(&fonts);
        frame = {float(kWidth), float(kHeight)};
        std::filesystem::create_directories(SKY_SCREENSHOT_DIR);
    }
    void TearDown() override {
        MoneyBoxGame::TearDown();
        sky::TextMetrics::setCurrent(nullptr);
    }
    void take(const std::string& name) {
        open(MoneyBoxView);
        shot->render([](sky::Renderer& r) { sky::Director::instance().drawScene(r); });
        ASSERT_TRUE(shot->savePng(std::string(SKY_SCREENSHOT_DIR) + "/" + name));
        const sky::Color4B centre = shot->pixel(kWidth / 2, kHeight / 2);
        EXPECT_GT(int(centre.r) + centre.g + centre.b, 300) << "the light panel covers the centre";
    }

    sky::FontCache fonts;
    std::unique_ptr<sky::Offscreen> shot;
};

TEST_F(MoneyBoxShot, PartFull) {
    stored("saveMoney", "640");
    boot();
    take("money_box.png");
    EXPECT_TRUE(part(MoneyBoxView, "progressBar")->isVisible());
}

TEST_F(MoneyBoxShot, Empty) {
    stored("saveMoney", "0");
    boot();
    take("money_box_empty.png");
    EXPECT_FALSE(part(MoneyBoxView, "progressBar")->isVisible());
}

TEST_F(MoneyBoxShot, LongAmount) {
    config("MoneyBox.json", R"([{"id": "1", "limit": "9.99e+40"}])");
    stored("saveMoney", "12345678901234567890123456789012345678");
    boot();
    take("money_box_long.png");
}

}  // namespace
