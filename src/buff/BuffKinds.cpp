/*
 * Turns the start, the countdown steps and the end of a buff into writes to GameData and an event
 * for the screens. The modifiers are set to fixed values and never added up, so applying the
 * effect of a running buff again leaves them unchanged and only sends its event once more.
 */
#include "buff/BuffKinds.h"

#include "game/GameData.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"

namespace {
// The event data points at this function's own parameter, so an observer must read it before the
// notification returns.
void sendBool(int id, bool on) {
    GameSubject::getInstance()->notify(nullptr, id, &on);
}

void sendTime(int id, float seconds) {
    GameSubject::getInstance()->notify(nullptr, id, &seconds);
}

// Fire rate and bullet speed change together here; 0 is the neutral value of both.
void setSpeedUp(float factor) {
    GameData* data = GameData::getInstance();
    data->speedUpFactor = factor;
    data->bulletSpeedFactor = factor;
}
}  // namespace

void CoinBuff::inflictionEffect() {
    GameData::getInstance()->coinAddition = 5.f;
    sendBool(GameEvent::CoinBuffChanged, true);
}

void CoinBuff::cancleEffect() {
    GameData::getInstance()->coinAddition = 0.f;
    sendBool(GameEvent::CoinBuffChanged, false);
}

void SpeedUpBuff::inflictionEffect() {
    setSpeedUp(1.f);
    sendTime(GameEvent::SpeedUpTimeChanged, getTime());
}

void SpeedUpBuff::cancleEffect() {
    setSpeedUp(0.f);
    sendTime(GameEvent::SpeedUpTimeChanged, getTime());
}

void SpeedUpBuff::update() {
    sendTime(GameEvent::SpeedUpTimeChanged, getTime());
}

void AutoMergeBuff::inflictionEffect() {
    GameData::getInstance()->autoMergeOn = true;
    sendTime(GameEvent::AutoMergeTimeChanged, getTime());
}

void AutoMergeBuff::cancleEffect() {
    GameData::getInstance()->autoMergeOn = false;
    sendTime(GameEvent::AutoMergeTimeChanged, getTime());
}

void AutoMergeBuff::update() {
    sendTime(GameEvent::AutoMergeTimeChanged, getTime());
}
