/*
 * Keeps the front-row and idle turrets in two lists, with a power total summed afresh from both.
 * Placing a turret takes it out of the other list before appending it, then recounts and announces
 * the total. Finger, obstacle and clear calls fan out over a copy of the active list, while
 * pausing walks the list itself and leaves a flag for later arrivals.
 */
#include "battle/TurretMgr.h"

#include <algorithm>
#include <cmath>

#include "battle/Turret.h"
#include "battle/TurretFac.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"

namespace {
bool removeFrom(std::vector<Turret*>& list, Turret* t) {
    auto it = std::find(list.begin(), list.end(), t);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}
}  // namespace

TurretMgr* TurretMgr::getInstance() {
    static TurretMgr* const instance = new TurretMgr();
    return instance;
}

sky::RefPtr<Turret> TurretMgr::creaTurret(int level) const { return TurretFac::getInstance()->createTurret(level); }

void TurretMgr::reCalculateBattlePower() {
    BigNum sum;
    for (const Turret* t : m_active) sum = sum + t->getInfo().battlePower;
    for (const Turret* t : m_idle) sum = sum + t->getInfo().battlePower;
    m_battlePower = sum;
    GameSubject::getInstance()->notify(nullptr, GameEvent::BattlePowerChanged, nullptr);
}

// The total is recounted before and after the insertion, so listeners hear twice. With a total of
// 30 of which `t` gives 10, they can read 20 and then 30.
void TurretMgr::addToActiveTowerFoot(Turret* t) {
    if (!t) return;
    removeFrom(m_idle, t);
    reCalculateBattlePower();
    t->addToActiveTowerFoot();
    m_active.push_back(t);
    // A turret put on the front row while a popup holds the battle (a drop that
    // outlived the popup's opening, a cancelled sale) waits with the others.
    if (m_paused)
        t->pauseTurret();
    else
        t->resumeTurret();
    reCalculateBattlePower();
}

void TurretMgr::remFromActiveTowerFoot(Turret* t) {
    if (!t) return;
    removeFrom(m_active, t);
    t->remFromActiveTowerFoot();
    reCalculateBattlePower();
}

void TurretMgr::addToIdleTowerFoot(Turret* t) {
    if (!t) return;
    removeFrom(m_active, t);
    t->remFromActiveTowerFoot();
    reCalculateBattlePower();
    t->addToIdleTowerFoot();
    // A turret frozen on the front row during a pause would otherwise stay frozen here, because
    // resume() walks only the active list.
    t->resumeTurret();  // idle turrets never fire; an automatic merge may fly them
    m_idle.push_back(t);
    reCalculateBattlePower();
}

void TurretMgr::remFromIdleTowerFoot(Turret* t) {
    if (!t) return;
    removeFrom(m_idle, t);
    reCalculateBattlePower();
}

void TurretMgr::remTurret(Turret* t) {
    if (!t) return;
    // Returning here skips the recount, so the stored total keeps this turret's share until the
    // next recount.
    if (removeFrom(m_idle, t)) return;
    removeFrom(m_active, t);
    reCalculateBattlePower();
}

void TurretMgr::userTouchBattleAreaIng(sky::Vec2 worldPos) {
    for (Turret* t : getActiveTurrets()) {
        const sky::Vec2 p = t->convertToNodeSpace(worldPos);
        // atan2 gives radians and the factor is 180/pi: a finger straight above the turret, p =
        // (0, 100), gives 90 degrees.
        t->setLaunchAngle(std::atan2(p.y, p.x) * 57.29578f);
        t->changeOperateType(OperateType::Manual);
    }
}

void TurretMgr::userTouchBattleAreaEnd() {
    for (Turret* t : getActiveTurrets()) t->changeOperateType(OperateType::Auto);
}

void TurretMgr::obstacleIntoBattleArea() {
    for (Turret* t : getActiveTurrets()) t->obstacleIntoBattleArea();
}

void TurretMgr::pause() {
    m_paused = true;
    for (Turret* t : m_active) t->pauseTurret();
}

void TurretMgr::resume() {
    m_paused = false;
    for (Turret* t : m_active) t->resumeTurret();
}

void TurretMgr::stopAllTurretsWhenObstacleClear() {
    for (Turret* t : getActiveTurrets()) t->targetClear();
}

void TurretMgr::turretGone(Turret* t) {
    removeFrom(m_active, t);
    removeFrom(m_idle, t);
}
