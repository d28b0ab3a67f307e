// The buffs of the battle: grants them by name, extends a running stacking buff
// or renews a replacing one, pauses them with the game, and keeps the time left
// of the speed-up and auto-merge buffs across a trip to the background (key
// "buff", text "speed:<s>;merge:<s>", whole seconds). Those two are saved too
// the moment they are granted, so that time paid for in stars or a video
// outlives a process that dies before it goes to the background.
//
// Names: "attackAditionBuff" (10 s, stacking, no effect), "coinAditionBuff"
// (60 s, replacing), "speedUpBuff" and "autoMergeBuff" (300 s, stacking).
// Times are seconds.
//
// Ownership: the manager owns every buff it made; an expired buff stays listed
// (time 0) until the process ends, a renewed replacing buff is destroyed.
//
// Thread rule: game thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "buff/BuffBase.h"

class BuffMgr {
public:
    static constexpr const char* ATTACKBUFF = "attackAditionBuff";
    static constexpr const char* COINBUFF = "coinAditionBuff";
    static constexpr const char* SPEEDUPBUFF = "speedUpBuff";
    static constexpr const char* AUTOMERGEBUFF = "autoMergeBuff";
    static constexpr const char* STORAGEKEY = "buff";

    /// Created on first use, never destroyed.
    static BuffMgr* getIntance();

    /// Grants `time` whole seconds, or the name's default time for -1, and
    /// saves the kept buffs' times (once play has begun). A name outside the
    /// four grants nothing.
    void addBuff(const std::string& name, int time);
    /// The first effective buff of this name, or null.
    BuffBase* buffIsEffect(const std::string& name) const;
    /// Cancels and destroys the first effective buff of this name, if any.
    void remBuff(const std::string& name);
    /// A new buff of the named kind, paused and not started; null for an unknown name.
    std::unique_ptr<BuffBase> createBuff(const std::string& name, int time) const;
    static float getBuffTime(const std::string& name);
    static int getBuffType(const std::string& name);
    /// Seconds left of the effective buff of this name, or 0.
    float getBuffLeftTime(const std::string& name) const;

    /// Saves the time left of the two long buffs (the application leaves).
    /// Before the saved times were granted back (a popup before play) it
    /// writes nothing, so they are kept for the start of play.
    void offLine();
    /// Grants the saved time back (start of play, and return from the
    /// background once play has started).
    void onLine();
    void pause();
    void resume();

    const std::vector<std::unique_ptr<BuffBase>>& getBuffs() const { return m_buffs; }

private:
    BuffMgr() = default;

    void grant(const std::string& name, int time);
    void start(std::unique_ptr<BuffBase> buff);
    void saveTimes();

    std::vector<std::unique_ptr<BuffBase>> m_buffs;  // creation order
    bool m_savedTimeTaken = false;
};
