// The player's two switches, sound and vibration, kept in the key-value store
// as "sound" and "vibration": 1 on, 2 off. A key never written reads as the
// default of "config/Default.json" (DefaultMgr). Every change is written at once.
//
// A stored value other than 1 or 2 (a damaged save) is reported once and read
// as the default, so the switch shows a state and keeps working; the next
// toggle saves a sound value. (Kept as it was, such a value could never be
// toggled again.)
//
// Thread rule: game thread only.
#pragma once

#include <map>
#include <string>

/// Passed as an int by the settings popup: 0 sound, 1 vibration.
enum class SwitchType : int {
    Sound = 0,
    Vibration = 1,
};

class SetMgr {
public:
    static constexpr int ON = 1;
    static constexpr int OFF = 2;

    /// Created on first use, reading both switches from the game's store; never destroyed.
    static SetMgr* getInstance();

    SetMgr(const SetMgr&) = delete;
    SetMgr& operator=(const SetMgr&) = delete;

    /// Reads both keys (defaults from DefaultMgr), then opens or closes the sound.
    void init();

    void openSound();
    void closeSound();
    void openVibration();
    void closeVibration();
    /// On becomes off and off becomes on; an unknown type does nothing.
    void changeState(SwitchType type);

    /// ON or OFF; 0 for an unknown type.
    int getState(SwitchType type) const;
    bool isOn(SwitchType type) const { return getState(type) == ON; }

private:
    SetMgr();
    ~SetMgr() = default;

    int readState(const std::string& key, bool defaultOn) const;
    void setState(SwitchType type, int state);
    const std::string& keyOf(SwitchType type) const;

    const std::string m_soundKey = "sound";
    const std::string m_vibrationKey = "vibration";
    std::map<SwitchType, int> m_states;
};
