// Offscreen pictures of the money box popup over the play screen at 1080x1920,
// part full and empty, written to SKY_SCREENSHOT_DIR for a person to look at.
// Skipped when SDL cannot make an offscreen target or no font is installed.
#include <gtest/gtest.h>

#include <string>

#include "MoneyBoxGame.h"
#include "game/ViewMgr.h"
#include "scene/Director.h"
#include "SceneShot.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

class MoneyBoxShot : public skytest::MoneyBoxGame {
protected:
    void SetUp() override {
        MoneyBoxGame::SetUp();
        const std::string why = shot.open(kWidth, kHeight);
        if (!why.empty()) GTEST_SKIP() << why;
        frame = {float(kWidth), float(kHeight)};
    }
    void take(const std::string& name) {
        open(MoneyBoxView);
        ASSERT_TRUE(shot.save(name));
        EXPECT_TRUE(shot.isLight(kWidth / 2, kHeight / 2)) << "the light panel covers the centre";
    }

    skytest::SceneShot shot;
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
