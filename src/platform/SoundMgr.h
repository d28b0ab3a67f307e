// The game's sound effects: preloaded once at start, one play operation per
// moment of the game, all silenced by the sound switch (SetMgr).
//
// Which effect goes with which moment:
//   playObstacleDead        "sound/boomb.mp3"        an obstacle was destroyed
//   playBtnClick            "sound/ButtonClick2.mp3" a menu button was pressed
//   playNewTurretUnlock     "sound/MaxFort.mp3"      a new turret level was unlocked
//   playMergePlane          "sound/MergeFort2.mp3"   two turrets merged
//   playGetMoneyFromBox     "sound/openPiggy.mp3"    the money box was emptied
//   playLaunchBullet        "sound/shoot1.mp3"       a bullet was launched
//   playSpeedUpAddTime      "sound/SpeedUp1.mp3"     time added to the speed-up buff
//   playAutoMergetAddTime   "sound/SpeedUp2.mp3"     time added to the auto-merge buff
//
// Bullets leave the guns many times a second; the launch sound plays at most
// once every LAUNCHSOUNDGAP seconds (a one-shot "launchBulletSound" timer on
// the running scene re-arms it), so a full board does not drown everything.
//
// Effects play through sky::Audio::current(), whichever back end the host
// installed; a sound that fails to load is the back end's to report.
//
// Thread rule: game thread only.
#pragma once

#include <string>

class SoundMgr {
public:
    static constexpr float EFFECTVOLUME = 0.5f;    ///< 0 silent to 1 full
    static constexpr float LAUNCHSOUNDGAP = 0.2f;  ///< seconds between two launch sounds

    /// Created on first use; never destroyed.
    static SoundMgr* getInstance();

    SoundMgr(const SoundMgr&) = delete;
    SoundMgr& operator=(const SoundMgr&) = delete;

    /// Preloads every effect and sets the effect volume. GameMgr::init calls it once.
    void init();
    /// Plays the effect at `file` (an asset path) while the sound switch is on.
    void playSound(const std::string& file);

    static void playObstacleDead();
    static void playBtnClick();
    static void playNewTurretUnlock();
    static void playMergePlane();
    static void playGetMoneyFromBox();
    /// Silent while the previous launch sound is less than LAUNCHSOUNDGAP old.
    static void playLaunchBullet();
    static void playSpeedUpAddTime();
    static void playAutoMergetAddTime();

private:
    SoundMgr() = default;
    ~SoundMgr() = default;

    void preloadSoundResource();
    /// Holds back the launch sound for LAUNCHSOUNDGAP seconds of the running
    /// scene; without a scene there is nothing to time it by, and nothing is held.
    void openLaunchBulletTimer();
    void openLaunchBulletTimerEnd(float);

    bool m_bulletSoundReady = true;
};
