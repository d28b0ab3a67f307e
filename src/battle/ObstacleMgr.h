// The registry of living obstacles: the waiting list (spawned, not yet inside
// the battle area) and the battle list (inside it, in order of entry). Turrets
// choose their targets from the battle list; the HUD's warning check reads it.
//
// Ownership: plain pointers; the physics layer owns the obstacles, and an
// obstacle that dies leaves the lists by itself.
//
// Thread rule: game thread only (contact callbacks included).
#pragma once

#include <vector>

#include "base/Ref.h"
#include "util/BigNum.h"

class Obstacle;

class ObstacleMgr {
public:
    /// Created on first use, never destroyed.
    static ObstacleMgr* getIntance();

    ObstacleMgr(const ObstacleMgr&) = delete;
    ObstacleMgr& operator=(const ObstacleMgr&) = delete;

    /// ObstacleFac::start.
    void start();
    /// Adds each, in order, to the physics layer and to the waiting list.
    void receiveNewObstacles(const std::vector<sky::RefPtr<Obstacle>>& obstacles);
    /// The obstacle touched the top line: it joins the battle list (once) and
    /// the active turrets are told. Null and dead obstacles are ignored.
    void obstacleInBattle(Obstacle* obstacle);
    /// A dying obstacle leaves whichever list holds it.
    void remObstacle(Obstacle* obstacle);
    /// Every obstacle dies without reward (game over); both lists empty.
    void clear();
    /// The coins of the obstacles still waiting (they go to the money box).
    BigNum getAllObstacleCoin() const;
    void pause();
    void resume();

    const std::vector<Obstacle*>& getWaitingObstacles() const { return m_waiting; }
    const std::vector<Obstacle*>& getBattleObstacles() const { return m_battle; }
    /// An obstacle is being destroyed: forget it.
    void forget(Obstacle* obstacle);

private:
    ObstacleMgr() = default;

    std::vector<Obstacle*> m_waiting;
    std::vector<Obstacle*> m_battle;  // order of entry
};
