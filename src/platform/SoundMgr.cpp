/*
 * Sends every effect through playSound, which asks SetMgr for the sound switch on each call and
 * then hands the file to the audio back end. The static play operations only pick a text. The
 * launch sound alone has a gate, m_bulletSoundReady: playing closes it, and a one-shot scene timer
 * opens it again.
 */
#include "platform/SoundMgr.h"

#include "audio/Audio.h"
#include "platform/SetMgr.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {
// Texts made once: effects play many times a second in a busy battle.
const std::string kMaxFort = "sound/MaxFort.mp3";
const std::string kButtonClick = "sound/ButtonClick2.mp3";
const std::string kSpeedUp2 = "sound/SpeedUp2.mp3";
const std::string kMergeFort = "sound/MergeFort2.mp3";
const std::string kBoomb = "sound/boomb.mp3";
const std::string kOpenPiggy = "sound/openPiggy.mp3";
const std::string kSpeedUp1 = "sound/SpeedUp1.mp3";
const std::string kShoot = "sound/shoot1.mp3";
const std::string kLaunchTimer = "launchBulletSound";
}  // namespace

SoundMgr* SoundMgr::getInstance() {
    static SoundMgr* const instance = new SoundMgr();
    return instance;
}

void SoundMgr::init() {
    preloadSoundResource();
    sky::Audio::current().setEffectVolume(EFFECTVOLUME);
}

void SoundMgr::preloadSoundResource() {
    // The list holds addresses because a braced list of strings would copy each text. A new effect
    // has to be added here too, or it is not preloaded.
    for (const std::string* file :
         {&kMaxFort, &kButtonClick, &kSpeedUp2, &kMergeFort, &kBoomb, &kOpenPiggy, &kSpeedUp1, &kShoot})
        sky::Audio::current().preloadEffect(*file);
}

void SoundMgr::playSound(const std::string& file) {
    // Asked on every call, so a toggle takes effect from the next effect on.
    if (!SetMgr::getInstance()->isOn(SwitchType::Sound)) return;
    sky::Audio::current().playEffect(file);
}

void SoundMgr::playObstacleDead() { getInstance()->playSound(kBoomb); }
void SoundMgr::playBtnClick() { getInstance()->playSound(kButtonClick); }
void SoundMgr::playNewTurretUnlock() { getInstance()->playSound(kMaxFort); }
void SoundMgr::playMergePlane() { getInstance()->playSound(kMergeFort); }
void SoundMgr::playGetMoneyFromBox() { getInstance()->playSound(kOpenPiggy); }
void SoundMgr::playSpeedUpAddTime() { getInstance()->playSound(kSpeedUp1); }
void SoundMgr::playAutoMergetAddTime() { getInstance()->playSound(kSpeedUp2); }

void SoundMgr::playLaunchBullet() {
    SoundMgr* sound = getInstance();
    // With a gap of 0.2 s, shots at 0.00, 0.05, 0.15 and 0.25 s give two sounds, the first and the
    // last. The gate closes even when the switch keeps playSound silent.
    if (!sound->m_bulletSoundReady) return;
    sound->playSound(kShoot);
    sound->openLaunchBulletTimer();
}

void SoundMgr::openLaunchBulletTimer() {
    sky::Scene* scene = sky::Director::instance().getRunningScene();
    if (!scene) return;
    // Closed only once a scene is known to carry the timer; closed without one, nothing would open
    // it again.
    m_bulletSoundReady = false;
    scene->scheduleOnce(kLaunchTimer, [this](float dt) { openLaunchBulletTimerEnd(dt); }, LAUNCHSOUNDGAP);
}

void SoundMgr::openLaunchBulletTimerEnd(float) { m_bulletSoundReady = true; }
