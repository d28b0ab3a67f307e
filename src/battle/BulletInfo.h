// What one bullet needs to fly, copied by value.
#pragma once

#include <string>

#include "util/BigNum.h"

struct BulletInfo {
    std::string id;     ///< the bullet kind: the row's "id" in "config/Bullet.json"
    int shape = 0;      ///< 0 circle, 1 box; the bullet decides it from its picture
    float speed = 0.f;  ///< pixels per second, before the speed-up
    float angle = 0.f;  ///< radians clockwise from straight up
    BigNum attack;      ///< damage per hit before the level and privilege bonuses
    int level = 0;      ///< the firing turret's level; picks the picture
    float scale = 0.f;  ///< node scale
};
