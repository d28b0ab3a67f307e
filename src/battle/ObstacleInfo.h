// The record the obstacle generator fills for each new obstacle and the
// obstacle keeps.
#pragma once

#include "base/Geometry.h"
#include "util/BigNum.h"

struct ObstacleInfo {
    bool isStar = false;  ///< destroying it also pays one star
    int type = 0;         ///< visual variant 1 to 6, or -1 for a star obstacle
    float scale = 0.f;    ///< node scale, two decimals
    BigNum life;          ///< remaining life
    sky::Vec2 velocity;   ///< pixels per second
    BigNum rewardCoin;    ///< coins paid on destruction, before the coin buff
    int exp = 0;          ///< experience paid on destruction
};
