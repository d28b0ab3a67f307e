// An offscreen picture of the offline reward popup at rest over the play
// screen, for a person to look at (SKY_SCREENSHOT_DIR). Skipped when SDL
// cannot make an offscreen target or no font is installed.
#include <gtest/gtest.h>


#include "OffLineGame.h"
#include "scene/Director.h"
#include "SceneShot.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

class OffLineShot : public skytest::OffLineGame {
protected:
    void SetUp() override {
        OffLineGame::SetUp();
        const std::string why = shot.open(kWidth, kHeight);
        if (!why.empty()) GTEST_SKIP() << why;
        frame = {float(kWidth), float(kHeight)};
    }

    skytest::SceneShot shot;
};

TEST_F(OffLineShot, EightHoursAway) {
    storedInt("level", 30);
    config("OffLineReward.json", R"([{"level": 30, "reward": "12345678"}])");
    awayFor(9 * 3600);
    boot();
    ASSERT_TRUE(onScreen(OffLineRewardView));
    ASSERT_TRUE(shot.save("offline_reward.png"));
    EXPECT_TRUE(shot.isLight(kWidth / 2, kHeight / 2)) << "the light panel covers the centre";
}

}  // namespace
