// Obstacles put straight into the battle, for tests of what reacts to them
// (the board, the HUD's warning, turrets) rather than of how they arrive.
#pragma once

#include "base/Geometry.h"
#include "battle/ObstacleInfo.h"
#include "battle/ObstacleKinds.h"
#include "battle/ObstacleMgr.h"
#include "util/BigNum.h"

namespace skytest {

/// A still, active obstacle of look `type` at `position` (the physics layer's
/// space), already counted as inside the battle area. The scene owns it.
inline Obstacle* placeObstacleInBattle(sky::Vec2 position, int type, const BigNum& life, float scale = 0.6f) {
    sky::RefPtr<Obstacle> obstacle = makeObstacle(type);
    ObstacleInfo info;
    info.type = type;
    info.scale = scale;
    info.life = life;
    obstacle->setInfo(info);
    obstacle->setPosition(position);
    obstacle->active();
    ObstacleMgr::getIntance()->receiveNewObstacles({obstacle});
    ObstacleMgr::getIntance()->obstacleInBattle(obstacle.get());
    return obstacle.get();
}

}  // namespace skytest
