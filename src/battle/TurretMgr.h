// The registry of the turrets standing on board slots: those on active slots
// (which fight) and those on idle slots, and the player's total battle power,
// the sum over both lists. The board calls it whenever a turret is placed,
// lifted or removed; a null turret is ignored everywhere.
//
// Ownership: plain pointers; the slots own the turrets, and a turret that dies
// leaves the lists by itself.
//
// Thread rule: game thread only.
#pragma once

#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "util/BigNum.h"

class Turret;

class TurretMgr {
public:
    /// Created on first use, never destroyed.
    static TurretMgr* getInstance();

    TurretMgr(const TurretMgr&) = delete;
    TurretMgr& operator=(const TurretMgr&) = delete;

    /// TurretFac::createTurret.
    sky::RefPtr<Turret> creaTurret(int level) const;

    void addToActiveTowerFoot(Turret* t);
    void remFromActiveTowerFoot(Turret* t);
    void addToIdleTowerFoot(Turret* t);
    void remFromIdleTowerFoot(Turret* t);
    /// The player lifts `t` to drag it: an idle turret keeps counting toward the
    /// battle power until it is put down, an active one stops at once.
    void remTurret(Turret* t);

    std::vector<Turret*> getIdleTurrets() const { return m_idle; }
    std::vector<Turret*> getActiveTurrets() const { return m_active; }
    BigNum getAllTurretBattlePower() const { return m_battlePower; }

    /// The finger at `worldPos` (pixels, world space) on the battle area: every
    /// active turret aims at it. Called on every touch begin and move there.
    void userTouchBattleAreaIng(sky::Vec2 worldPos);
    /// The finger left the battle area or was lifted: back to choosing targets.
    void userTouchBattleAreaEnd();
    void obstacleIntoBattleArea();
    /// Freezes / thaws the battle's turrets: those on the front row now, and
    /// any put there before resume(). Turrets on idle slots are never held.
    void pause();
    void resume();
    /// At game over, after the obstacles were cleared.
    void stopAllTurretsWhenObstacleClear();

    /// A turret is being destroyed: forget it without recounting.
    void turretGone(Turret* t);

private:
    TurretMgr() = default;
    void reCalculateBattlePower();

    std::vector<Turret*> m_active;  // insertion order
    std::vector<Turret*> m_idle;
    BigNum m_battlePower;
    bool m_paused = false;
};
