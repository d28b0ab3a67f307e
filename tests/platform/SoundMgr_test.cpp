// The game's effects: what is preloaded, which moment plays which file, the
// sound switch muting all of them, and the launch sound's throttle.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BattleProps.h"
#include "SettingsGame.h"
#include "battle/BattleStats.h"
#include "battle/Obstacle.h"
#include "board/TowerFootMgr.h"
#include "game/GameData.h"
#include "game/GameMgr.h"
#include "platform/SetMgr.h"
#include "platform/SoundMgr.h"
#include "util/BigNum.h"

namespace {

using skytest::SettingsGame;

// Checks which effect files reach RecordingAudio, and when. This list is compared as a whole with
// what was preloaded, so its order counts as well as its content. One table of moments drives two
// opposite tests: with the sound on a moment adds exactly one play of its file, with it off
// nothing is played. The remaining tests turn the switch in mid-game and measure the launch
// sound's throttle by stepping game time between calls.
const std::vector<std::string> kEffects = {"sound/MaxFort.mp3",   "sound/ButtonClick2.mp3", "sound/SpeedUp2.mp3",
                                           "sound/MergeFort2.mp3", "sound/boomb.mp3",        "sound/openPiggy.mp3",
                                           "sound/SpeedUp1.mp3",   "sound/shoot1.mp3"};

class SoundTest : public SettingsGame {
protected:
    /// Every moment of the game that has a sound, each paired with the file it should play.
    struct Moment {
        const char* what;
        const char* file;
        // A plain function pointer, so the lambdas below capture nothing and take the fixture as
        // an argument. Being written inside a member function, they can still use its protected
        // helpers.
        void (*happen)(SoundTest&);
    };
    static std::vector<Moment> moments() {
        // The button first: the popups opened later would cover the HUD; the unlock
        // popup before the merge, which could unlock a level itself.
        return {
            {"menu button", "sound/ButtonClick2.mp3",
             [](SoundTest& t) {
                 // ASSERT returns from the lambda alone; the calling test goes on to its own
                 // count.
                 ASSERT_TRUE(t.tapPart(HudView, "setBtn"));
                 t.game->step(2);
             }},
            {"turret unlock popup", "sound/MaxFort.mp3",
             [](SoundTest& t) {
                 GameMgr::getInstance()->makeNewTurret(9);
                 t.game->stepSeconds(kPopupSettle);
             }},
            {"obstacle destroyed", "sound/boomb.mp3",
             [](SoundTest&) {
                 Obstacle* o = skytest::placeObstacleInBattle({540.f, 1200.f}, 1, BigNum(10));
                 o->collided(BigNum("1000000"));
             }},
            {"two turrets merged", "sound/MergeFort2.mp3",
             [](SoundTest&) {
                 const auto& feet = TowerFootMgr::getInstance()->getAllTowerFoot();
                 // The merge is asserted so that a refused one is not mistaken for a missing
                 // sound. It relies on the turrets a new game puts on these two feet, as the tests
                 // using this table store no board.
                 ASSERT_TRUE(TowerFootMgr::getInstance()->towerFootTurretMerge(feet[5], feet[6]));
             }},
            {"money box emptied", "sound/openPiggy.mp3", [](SoundTest&) { SoundMgr::playGetMoneyFromBox(); }},
            {"speed-up time added", "sound/SpeedUp1.mp3", [](SoundTest&) { SoundMgr::playSpeedUpAddTime(); }},
            {"auto-merge time added", "sound/SpeedUp2.mp3", [](SoundTest&) { SoundMgr::playAutoMergetAddTime(); }},
            {"bullet launched", "sound/shoot1.mp3", [](SoundTest&) { SoundMgr::playLaunchBullet(); }},
        };
    }
};

TEST_F(SoundTest, StartPreloadsEveryEffectAtHalfVolume) {
    boot();
    EXPECT_EQ(audio.preloaded, kEffects);
    // RecordingAudio starts at 1, so 0.5 can only come from the game setting it.
    EXPECT_FLOAT_EQ(audio.volume, 0.5f);
}

TEST_F(SoundTest, EachMomentPlaysItsEffectWhileTheSoundIsOn) {
    boot();
    GameMgr::getInstance()->pause();  // no stray shots or kills between the moments
    for (const Moment& m : moments()) {
        SCOPED_TRACE(m.what);
        // The boot or an earlier moment may have played the same file already, so the count is
        // taken afresh for each moment.
        const int before = audio.plays(m.file);
        m.happen(*this);
        EXPECT_EQ(audio.plays(m.file), before + 1);
    }
}

TEST_F(SoundTest, NothingPlaysWhileTheSoundIsOff) {
    storedInt("sound", SetMgr::OFF);
    boot();
    // The battle is not paused here as it is in the test above: a stray shot or kill could not
    // hide a fault, since any sound at all fails the test.
    for (const Moment& m : moments()) {
        SCOPED_TRACE(m.what);
        m.happen(*this);
    }
    // Leaves a second for sounds that start later than the moment itself.
    game->stepSeconds(1.0);
    // Comparing the whole list makes a failure name the files that were played.
    EXPECT_EQ(audio.played, std::vector<std::string>{});
    EXPECT_EQ(audio.preloaded, kEffects) << "effects are still prepared for when the sound comes back";
}

TEST_F(SoundTest, TheSoundSwitchTakesEffectAtOnce) {
    boot();
    GameMgr::getInstance()->pause();
    SetMgr::getInstance()->closeSound();
    // No frame passes between the switch and the play, so the switch has to be read when the sound
    // is asked for. The muted play is dropped, not held back: after openSound() the count is 1,
    // not 2.
    SoundMgr::playObstacleDead();
    EXPECT_EQ(audio.plays("sound/boomb.mp3"), 0);
    SetMgr::getInstance()->openSound();
    SoundMgr::playObstacleDead();
    EXPECT_EQ(audio.plays("sound/boomb.mp3"), 1);
}

TEST_F(SoundTest, TheLaunchSoundPlaysAtMostOnceInAFifthOfASecond) {
    boot();
    GameMgr::getInstance()->pause();
    const std::string shoot = "sound/shoot1.mp3";
    const int before = audio.plays(shoot);
    // No frame is stepped between these calls, so no game time passes and one of the 50 is heard.
    for (int i = 0; i < 50; ++i) SoundMgr::playLaunchBullet();
    EXPECT_EQ(audio.plays(shoot), before + 1);
    game->stepSeconds(0.15);
    SoundMgr::playLaunchBullet();
    EXPECT_EQ(audio.plays(shoot), before + 1) << "0.15 s after the last one";
    // The refused call at 0.15 s must not restart the gap. Measured from the last sound played,
    // 0.15 + 0.1 = 0.25 s is past a fifth of a second; measured from the refused call it would be
    // 0.1 s and stay silent.
    game->stepSeconds(0.1);
    SoundMgr::playLaunchBullet();
    EXPECT_EQ(audio.plays(shoot), before + 2) << "0.25 s after the last one";
}

// A full front row fires far more bullets than it plays launch sounds.
TEST_F(SoundTest, AFiringBoardIsThrottled) {
    stored("turrets", "5:5:5:5:5:0:0:0:0:0:0:0:0:0:0");
    boot();
    game->data().speedUpFactor = 9.f;  // volleys far closer than the launch sound may follow
    // Both counters may have moved during the boot, so shots and sounds are measured as
    // differences over the same three seconds.
    const uint64_t shotsBefore = BattleStats::get().shots;
    const int before = audio.plays("sound/shoot1.mp3");
    constexpr double kSeconds = 3.0;
    game->stepSeconds(kSeconds);
    const uint64_t shots = BattleStats::get().shots - shotsBefore;
    const int sounds = audio.plays("sound/shoot1.mp3") - before;
    std::printf("%llu shots, %d launch sounds in %.0f s\n", static_cast<unsigned long long>(shots), sounds, kSeconds);
    EXPECT_GE(shots, 50u);
    EXPECT_GE(sounds, 3) << "the guns are heard";
    // About 15 gaps of a fifth of a second fit into 3 s; the extra one allows for a sound right at
    // the start of the window.
    EXPECT_LE(sounds, int(kSeconds / SoundMgr::LAUNCHSOUNDGAP) + 1);
    // Multiplying avoids the rounding of an integer division: 10 sounds need at least 50 shots, 16
    // need 80.
    EXPECT_LE(uint64_t(sounds) * 5, shots) << "far fewer sounds than bullets";
}

}  // namespace

namespace {

// Every button a player presses sounds like one: the one-tap buy and the Claim buttons of the
// sign-in and unlock popups click like the shop and settings buttons, once per press.
TEST_F(SoundTest, EveryPressedButtonClicksOnce) {
    boot();
    const char* const click = "sound/ButtonClick2.mp3";
    struct Press {
        int view;
        const char* button;
        void (*open)();
    };
    const Press presses[] = {
        {HudView, "clickTower", [] {}},
        {SignInView, "claimBtn", [] { ViewMgr::getInstance()->addView(SignInView); }},
        {TurretUpgradeView, "claimBtn", [] { GameMgr::getInstance()->makeNewTurret(9); }},
        {SetView, "closeBtn", [] { ViewMgr::getInstance()->addView(SetView); }},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.button);
        p.open();
        game->stepSeconds(kPopupSettle);
        const int before = audio.plays(click);
        ASSERT_TRUE(tapPart(p.view, p.button));
        game->step(2);
        EXPECT_EQ(audio.plays(click), before + 1);
        game->stepSeconds(3.0);  // the popup plays out and closes
    }
}

}  // namespace
