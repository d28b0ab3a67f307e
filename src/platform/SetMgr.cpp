/*
 * Holds the sound and vibration switches in a map and copies each change to the key-value store.
 * The constructor loads both through readState; the open, close and change calls end in setState,
 * which updates map and store together. Readers are answered from the map, so asking often costs
 * no store access.
 */
#include "platform/SetMgr.h"

#include "base/Log.h"
#include "data/DefaultMgr.h"
#include "store/KeyValueStore.h"

SetMgr* SetMgr::getInstance() {
    static SetMgr* const instance = new SetMgr();
    return instance;
}

SetMgr::SetMgr() { init(); }

void SetMgr::init() {
    const DefaultMgr* defaults = DefaultMgr::getInstance();
    m_states[SwitchType::Sound] = readState(m_soundKey, defaults->getSondDefault());
    m_states[SwitchType::Vibration] = readState(m_vibrationKey, defaults->getVibratorDefault());
    // Either branch writes the sound state back, so a missing or damaged "sound" is saved as its
    // default right here. The vibration default stays in memory until that switch is set.
    if (isOn(SwitchType::Sound))
        openSound();
    else
        closeSound();
}

// A damaged value reads as the default, so that the switch still works (a
// value that is neither on nor off could never be toggled); the next toggle
// saves a sound one.
int SetMgr::readState(const std::string& key, bool defaultOn) const {
    const int fallback = defaultOn ? ON : OFF;
    const int state = sky::KeyValueStore::shared().getInt(key, fallback);
    if (state == ON || state == OFF) return state;
    sky::logError("settings: the saved \"" + key + "\" is " + std::to_string(state) +
                  ", neither 1 (on) nor 2 (off); read as " + (defaultOn ? "on" : "off"));
    return fallback;
}

void SetMgr::openSound() { setState(SwitchType::Sound, ON); }
void SetMgr::closeSound() { setState(SwitchType::Sound, OFF); }
void SetMgr::openVibration() { setState(SwitchType::Vibration, ON); }
void SetMgr::closeVibration() { setState(SwitchType::Vibration, OFF); }

void SetMgr::changeState(SwitchType type) {
    const int state = getState(type);
    // For a type not in the map getState gives 0. Without this check 0 would become ON and be
    // saved under the vibration key, since keyOf sends everything but Sound there.
    if (state != ON && state != OFF) return;
    setState(type, state == ON ? OFF : ON);
}

int SetMgr::getState(SwitchType type) const {
    const auto it = m_states.find(type);
    return it == m_states.end() ? 0 : it->second;
}

void SetMgr::setState(SwitchType type, int state) {
    m_states[type] = state;
    sky::KeyValueStore::shared().setInt(keyOf(type), state);
}

const std::string& SetMgr::keyOf(SwitchType type) const {
    return type == SwitchType::Sound ? m_soundKey : m_vibrationKey;
}
