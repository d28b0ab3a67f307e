// One row of the level table ("config/Level.json"), copied by value. A level
// the table lacks gives empty texts, zeros and a zero battle power.
#pragma once

#include <string>

#include "util/BigNum.h"

struct LevelInfo {
    std::string id;             ///< as written in the file; not a lookup key
    int level = 0;              ///< 1 to 50; 0 for a level the table lacks
    int upgradeExp = 0;         ///< experience needed before the player may level up; never negative
    float attackAdition = 0.f;  ///< attack bonus of every turret, a fraction (0.1 = +10 %)
    std::string obstacleId;     ///< the obstacle set ("config/Obstacle.json") that falls
    std::string moneyBoxId;     ///< the money-box row that applies
    int rewardStar = 0;         ///< stars paid once on reaching this level; never negative
    BigNum suggestionBattle;    ///< the battle power recommended for this level
};
