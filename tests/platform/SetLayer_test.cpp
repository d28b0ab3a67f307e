// The settings popup and the switches behind it, driven through touches.
#include <gtest/gtest.h>

#include <ostream>

#include "BattleProps.h"
#include "LogCapture.h"
#include "SettingsGame.h"
#include "battle/Obstacle.h"
#include "game/GameData.h"
#include "game/GameMgr.h"
#include "game/ViewMgr.h"
#include "platform/SetMgr.h"
#include "store/KeyValueStore.h"
#include "util/BigNum.h"

namespace {

using skytest::SettingsGame;

// Boots the whole game, works the settings popup by touch and compares three views of a switch:
// the pictures shown, the state SetMgr reports and the integer in the store. A value the game
// should find at start-up is stored before boot(); later changes come from taps. Frames are
// stepped after a tap, so the checks see a popup that has opened, changed or closed. Damaged
// values run through one parameterised test, and the vibration tests look past the popup to the
// haptic requests that reach the platform when obstacles die.
class SetLayerTest : public SettingsGame {
protected:
    /// The popup opened from the HUD's settings button, at rest.
    void openFromHud() {
        // A failed ASSERT leaves this helper but not the test that called it, so errors reported
        // after one from here may just follow from it.
        ASSERT_TRUE(tapPart(HudView, "setBtn"));
        game->stepSeconds(kPopupSettle);
        ASSERT_EQ(game->topViewId(), SetView);
    }
    // A key that has not been written reads as -1.
    int saved(const char* key) const { return game->store().getInt(key, -1); }
};

TEST_F(SetLayerTest, FirstRunShowsBothSwitchesOn) {
    boot();
    openFromHud();
    EXPECT_EQ(SetMgr::getInstance()->getState(SwitchType::Sound), SetMgr::ON);
    EXPECT_EQ(SetMgr::getInstance()->getState(SwitchType::Vibration), SetMgr::ON);
    EXPECT_TRUE(shown(SetView, "soundOn"));
    EXPECT_FALSE(shown(SetView, "soundOff"));
    EXPECT_TRUE(shown(SetView, "vibrationOn"));
    EXPECT_FALSE(shown(SetView, "vibrationOff"));
}

TEST_F(SetLayerTest, VibrationTwiceReturnsToTheFirstStateAndSavesBothTaps) {
    boot();
    openFromHud();
    // Read instead of assumed: this test stores no sound value, so it may well be -1, and the last
    // check needs it unchanged, not set.
    const int sound = saved("sound");

    press(SetView, "vibrationBtn");
    EXPECT_EQ(saved("vibration"), SetMgr::OFF);
    EXPECT_FALSE(shown(SetView, "vibrationOn"));
    EXPECT_TRUE(shown(SetView, "vibrationOff"));

    press(SetView, "vibrationBtn");
    EXPECT_EQ(saved("vibration"), SetMgr::ON) << "the second tap is written too";
    EXPECT_EQ(SetMgr::getInstance()->getState(SwitchType::Vibration), SetMgr::ON);
    EXPECT_TRUE(shown(SetView, "vibrationOn"));
    EXPECT_FALSE(shown(SetView, "vibrationOff"));
    EXPECT_EQ(saved("sound"), sound) << "the sound switch is left alone";
}

TEST_F(SetLayerTest, TheSoundButtonTogglesTheSound) {
    boot();
    openFromHud();
    press(SetView, "soundBtn");
    EXPECT_EQ(saved("sound"), SetMgr::OFF);
    EXPECT_FALSE(shown(SetView, "soundOn"));
    EXPECT_TRUE(shown(SetView, "soundOff"));
    EXPECT_TRUE(shown(SetView, "vibrationOn")) << "the vibration switch is left alone";
}

TEST_F(SetLayerTest, SavedSwitchesAreShownAsSaved) {
    storedInt("sound", SetMgr::OFF);
    storedInt("vibration", SetMgr::OFF);
    boot();
    openFromHud();
    EXPECT_TRUE(shown(SetView, "soundOff"));
    EXPECT_FALSE(shown(SetView, "soundOn"));
    EXPECT_TRUE(shown(SetView, "vibrationOff"));
    EXPECT_FALSE(shown(SetView, "vibrationOn"));
}

// A damaged value reads as its default (on for both here), once reported, and
// the switch keeps working: a tap turns it off and saves a sound value.
struct DamagedSwitch {
    const char* key;
    int damaged;
    const char* button;
    const char* onNode;
    const char* offNode;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DamagedSwitch; without it a failure would print the struct as raw bytes.
void PrintTo(const DamagedSwitch& c, std::ostream* os) { *os << c.key << " saved as " << c.damaged; }

// WithParamInterface adds the parameter to a fixture that already derives from ::testing::Test;
// TestWithParam would bring in a second Test base.
class DamagedSwitchTest : public SetLayerTest, public ::testing::WithParamInterface<DamagedSwitch> {};

TEST_P(DamagedSwitchTest, ReadsAsItsDefaultAndStillToggles) {
    const DamagedSwitch& c = GetParam();
    storedInt(c.key, c.damaged);
    // Has to exist before boot(), or an error logged while the saved value is loaded would be
    // missed.
    skytest::LogCapture log;
    boot();
    openFromHud();
    EXPECT_TRUE(shown(SetView, c.onNode));
    EXPECT_FALSE(shown(SetView, c.offNode));
    // The quotes are part of the searched text, so "sound" does not match a path such as
    // sound/boomb.mp3. The count covers both the boot and the opening of the popup, so a later
    // read of the same bad value must not report it again.
    EXPECT_EQ(log.count(sky::LogLevel::Error, std::string("\"") + c.key + "\""), 1u);

    press(SetView, c.button);
    EXPECT_EQ(saved(c.key), SetMgr::OFF);
    EXPECT_FALSE(shown(SetView, c.onNode));
    EXPECT_TRUE(shown(SetView, c.offNode));
}

INSTANTIATE_TEST_SUITE_P(BothSwitches, DamagedSwitchTest,
                         ::testing::Values(DamagedSwitch{"vibration", 7, "vibrationBtn", "vibrationOn", "vibrationOff"},
                                           DamagedSwitch{"sound", 0, "soundBtn", "soundOn", "soundOff"}),
                         [](const ::testing::TestParamInfo<DamagedSwitch>& info) {
                             // The key becomes part of the test's name, so keys must differ
                             // between rows and hold letters, digits or underscores.
                             return std::string(info.param.key);
                         });

TEST_F(SetLayerTest, CloseButtonAndBackKeyCloseThePopupAndResumeTheBattle) {
    boot();
    // Both ways of closing share one boot, so the second pass also shows that the popup can be
    // opened again after it was closed.
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        openFromHud();
        if (backKey)
            game->backKey();
        else
            ASSERT_TRUE(tapPart(SetView, "closeBtn"));
        game->stepSeconds(kPopupSettle);
        EXPECT_FALSE(onScreen(SetView));
        EXPECT_EQ(game->topViewId(), TouchView);
        EXPECT_EQ(game->data().gameState, Running);
    }
}

class VibrationTest : public SettingsGame {
protected:
    /// Haptic feedbacks the platform received for `kills` destroyed obstacles.
    size_t feedbacksFor(int kills) {
        GameMgr::getInstance()->pause();  // only the obstacles of this test die
        // Drops feedbacks from the boot and from earlier taps, so the result covers the loop below
        // alone.
        platform->feedBacks.clear();
        for (int i = 0; i < kills; ++i) {
            Obstacle* o = skytest::placeObstacleInBattle({540.f, 1200.f}, 1, BigNum(10));
            // One hit of 1000000 destroys an obstacle made with 10, so three kills should give
            // three feedbacks. No frame is stepped before the count: the request has to be made
            // during collided() itself.
            o->collided(BigNum("1000000"));
        }
        return platform->feedBacks.size();
    }
};

TEST_F(VibrationTest, ObstacleDeathsShakeWhileVibrationIsOn) {
    boot();
    EXPECT_EQ(feedbacksFor(3), 3u);
}

TEST_F(VibrationTest, ObstacleDeathsNeverShakeWhileVibrationIsOff) {
    storedInt("vibration", SetMgr::OFF);
    boot();
    EXPECT_EQ(feedbacksFor(3), 0u);
    // Plays are counted from the boot on, so exactly 3 also means that no other obstacle died.
    // Without this check, obstacles that survived would pass as silent ones.
    EXPECT_EQ(audio.plays("sound/boomb.mp3"), 3) << "the deaths did happen";
}

TEST_F(VibrationTest, TurningVibrationOffInThePopupStopsTheShaking) {
    boot();
    ASSERT_TRUE(tapPart(HudView, "setBtn"));
    game->stepSeconds(kPopupSettle);
    press(SetView, "vibrationBtn");
    // The popup is still open here, so the new setting must work without closing it or starting
    // the game again.
    EXPECT_EQ(feedbacksFor(2), 0u);
}

}  // namespace
