// A timed bonus of the battle. A buff sets a global modifier of GameData while
// it is effective and counts its time down on the running scene in steps of
// TICK seconds, skipping steps while it is paused (the game is paused, or the
// buff was just created and the next BuffMgr::resume has not come yet).
//
// Ownership: BuffMgr owns every buff; the countdown timer lives on the running
// scene and is cancelled by cancle(), so it never outlives its buff.
//
// Thread rule: game thread only.
#pragma once

#include <string>

class BuffBase {
public:
    static constexpr float TICK = 0.1f;        ///< seconds between countdown steps
    static constexpr float MAXTIME = 1200.f;   ///< seconds: cap of a stacking buff
    static constexpr int STACKING = 1;
    static constexpr int REPLACING = 0;

    virtual ~BuffBase();

    /// Stacking: adds `t` seconds (capped at MAXTIME; a negative `t` takes
    /// time off). Replacing: the remaining time becomes `t`.
    void setTime(float t);
    /// Marks the buff effective and (re)starts its countdown when the time is not
    /// negative, then applies its effect. Starting a running buff again only
    /// re-applies the effect: the one timer is replaced, never doubled.
    void infliction();
    /// One countdown step of `dt` seconds: ends the buff at 0 and then reports.
    void timeCallBack(float dt);
    /// Stops the countdown and removes the effect.
    void cancle();

    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    int getType() const { return m_type; }
    void setType(int type) { m_type = type; }
    float getTime() const { return m_time; }  ///< seconds left
    bool isEffective() const { return m_effective; }
    bool isPaused() const { return m_paused; }
    void setPaused(bool paused) { m_paused = paused; }

protected:
    BuffBase() = default;
    virtual void inflictionEffect() = 0;
    virtual void cancleEffect() = 0;
    /// After every countdown step, the final one included.
    virtual void update() = 0;

private:
    std::string timerName() const { return "buff_time_" + m_name; }

    std::string m_name;
    int m_type = STACKING;
    float m_time = 0.f;
    bool m_effective = false;
    bool m_paused = true;
};
