// One row of the turret catalogue ("config/Turret.json"), copied by value.
#pragma once

#include <string>

#include "util/BigNum.h"

struct TurretInfo {
    std::string id;        ///< as written in the file; not a lookup key
    std::string bulletId;  ///< the bullet catalogue's key, "<prefix>_<1..50>"
    int level = 0;         ///< 1 to 50; 0 in the record of a level the file lacks
    BigNum attack;         ///< damage of one bullet before the level and privilege bonuses
    float launchRate = 0.f;  ///< shots per second of each gun, before the speed-up
    BigNum battlePower;
    BigNum priceCoinBuy;   ///< base coin price; the shop grows it per purchase
    int priceStarBuy = 0;
    BigNum priceCell;      ///< coins paid when the turret is sold
    float priceMul = 0.f;  ///< coin price growth per purchase of this level
    int gunCount = 0;      ///< 1 or 2; any other count never fires
    int bonusStars = 0;    ///< stars the unlock popup grants for this level
};
