// Merges idle turrets by itself while the auto-merge buff runs: every tenth of
// a second, when no automatic merge is under way, the lowest level below the
// top that has two idle turrets is merged. One turret flies onto the other and
// the pair becomes one turret of the next level, with the same effect, unlock
// and saving as a merge by hand.
//
// Only turrets in the idle registry are picked: active slots never, and a
// turret the player carries never (it belongs to no registry while lifted).
//
// Thread rule: game thread only.
#pragma once

class TowerFoot;

class AutoMergeMgr {
public:
    /// Seconds between two looks at the board.
    static constexpr float INTERVAL = 0.1f;
    static constexpr const char* SCHEDULEKEY = "automerge";

    /// Created on first use, never destroyed.
    static AutoMergeMgr* getInstance();

    AutoMergeMgr(const AutoMergeMgr&) = delete;
    AutoMergeMgr& operator=(const AutoMergeMgr&) = delete;

    /// Ticks every INTERVAL on the running scene for the rest of the run; ticks
    /// do nothing while the buff is off.
    void start();
    /// One tick: starts at most one merge.
    void runAutoMerge(float dt);
    /// The flying turret has landed and left its slot: the result takes the
    /// target slot.
    void firstStepRunOver();
    /// A merge effect has ended, whoever made the merge: the next tick may merge.
    void actionEnd();
    /// A slot taking part in the current merge lost its turret some other way:
    /// the merge is given up so the next one is not held back.
    void towerFootCleared(TowerFoot* foot);
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }

    bool isPaused() const { return m_paused; }
    bool isBusy() const { return m_busy; }

private:
    AutoMergeMgr() = default;

    bool m_paused = false;
    bool m_busy = false;
    TowerFoot* m_source = nullptr;  // while its turret flies; slots live as long as the board
    TowerFoot* m_target = nullptr;  // receives the result
};
