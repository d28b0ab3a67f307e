/*
 * Keeps two lists of plain obstacle pointers and moves each obstacle through them:
 * receiveNewObstacles puts it in the waiting list, obstacleInBattle shifts it to the battle list,
 * and remObstacle or forget takes it out. Since the lists own nothing, an obstacle has to be
 * removed before it is destroyed, or a later loop would follow a dangling pointer.
 */
#include "battle/ObstacleMgr.h"

#include <algorithm>

#include "battle/Obstacle.h"
#include "battle/ObstacleFac.h"
#include "battle/PhysicsLayer.h"
#include "battle/TurretMgr.h"
#include "game/LayerLibrary.h"

namespace {
bool removeFrom(std::vector<Obstacle*>& list, Obstacle* o) {
    auto it = std::find(list.begin(), list.end(), o);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}
}  // namespace

ObstacleMgr* ObstacleMgr::getIntance() {
    static ObstacleMgr* const instance = new ObstacleMgr();
    return instance;
}

void ObstacleMgr::start() { ObstacleFac::getIntance()->start(); }

void ObstacleMgr::receiveNewObstacles(const std::vector<sky::RefPtr<Obstacle>>& obstacles) {
    PhysicsLayer* layer = LayerLibrary::getPhysicsLayer();
    for (const sky::RefPtr<Obstacle>& o : obstacles) {
        if (layer) layer->addChild(o);
        m_waiting.push_back(o.get());
    }
}

void ObstacleMgr::obstacleInBattle(Obstacle* obstacle) {
    if (!obstacle || !(obstacle->getLife() > 0)) return;
    removeFrom(m_waiting, obstacle);
    // A repeated touch of the top line ends here, so the obstacle keeps its place in the entry
    // order and the turrets are not told twice.
    if (std::find(m_battle.begin(), m_battle.end(), obstacle) != m_battle.end()) return;
    m_battle.push_back(obstacle);
    TurretMgr::getInstance()->obstacleIntoBattleArea();
}

void ObstacleMgr::remObstacle(Obstacle* obstacle) {
    if (!removeFrom(m_waiting, obstacle)) removeFrom(m_battle, obstacle);
}

void ObstacleMgr::clear() {
    // Taken out first: each death may let its obstacle go, which calls forget().
    std::vector<Obstacle*> dying = std::move(m_waiting);
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
    m_waiting.clear();
    dying.insert(dying.end(), m_battle.begin(), m_battle.end());
    m_battle.clear();
    for (Obstacle* o : dying) o->dead(false);
}

BigNum ObstacleMgr::getAllObstacleCoin() const {
    BigNum sum;
    for (const Obstacle* o : m_waiting) sum = sum + o->getInfo().rewardCoin;
    return sum;
}

void ObstacleMgr::pause() {
    // The lists are walked directly here, so obstaclePause must not add or remove obstacles.
    for (Obstacle* o : m_waiting) o->obstaclePause();
    for (Obstacle* o : m_battle) o->obstaclePause();
}

void ObstacleMgr::resume() {
    for (Obstacle* o : m_waiting) o->obstacleResume();
    for (Obstacle* o : m_battle) o->obstacleResume();
}

void ObstacleMgr::forget(Obstacle* obstacle) {
    removeFrom(m_waiting, obstacle);
    removeFrom(m_battle, obstacle);
}
