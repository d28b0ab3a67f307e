// Offscreen pictures of the settings popup, the debug panel and the back key's
// leave question over the play
// screen, written into the build tree (SKY_SCREENSHOT_DIR) for a person to look
// at. Skipped when SDL cannot make an offscreen target or no font is installed.
#include <gtest/gtest.h>

#include <string>

#include "SettingsGame.h"
#include "game/ViewMgr.h"
#include "platform/SetMgr.h"
#include "scene/Director.h"
#include "SceneShot.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;  // the "csb/1_77/" layouts at full size

class SettingsShot : public skytest::SettingsGame {
protected:
    void SetUp() override {
        SettingsGame::SetUp();
        const std::string why = shot.open(kWidth, kHeight);
        if (!why.empty()) GTEST_SKIP() << why;
        frame = {float(kWidth), float(kHeight)};
    }
    /// Draws the running scene into `name` once the view has come to rest.
    void take(const std::string& name) {
        game->stepSeconds(kPopupSettle);
        ASSERT_TRUE(shot.save(name));
        EXPECT_TRUE(shot.isLight(kWidth / 2, kHeight / 2)) << "the light panel covers the centre";
    }

    skytest::SceneShot shot;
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

TEST_F(SettingsShot, LeaveQuestion) {
    boot();
    game->backKey();
    game->step();
    ASSERT_EQ(game->topViewId(), LeaveGameView);
    take("leave_game.png");
}

}  // namespace
