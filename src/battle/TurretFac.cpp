/*
 * Parses the turret table once into a JSON document and answers queries by scanning its rows, so
 * each record is built afresh and handed out by value. init() has to run before the other calls
 * are useful: until the document holds an array, records are defaults and the maxima stay at -1. A
 * new turret is built from that same lookup, and GameData receives the maxima.
 */
#include "battle/TurretFac.h"

#include <algorithm>
#include <limits>

#include "battle/ConfigRead.h"
#include "battle/Turret.h"
#include "data/ConfigFile.h"
#include "game/GameData.h"

using namespace battle_config;

namespace {
constexpr int kMinLevel = 1;
constexpr int kMaxLevel = 50;
}  // namespace

TurretFac* TurretFac::getInstance() {
    static TurretFac* const instance = new TurretFac();
    return instance;
}

void TurretFac::init() {
    readConfigFile("Turret.json", m_doc);
    findMaxAtr();
}

TurretInfo TurretFac::getTurretInfo(int level) const {
    TurretInfo info;
    if (!m_doc.IsArray()) return info;
    for (const rapidjson::Value& row : m_doc.GetArray()) {
        if (readInt(row, "level") != level) continue;
        info.id = readString(row, "id");
        info.bulletId = readString(row, "bulletId");
        info.level = level;
        info.attack = readBigNum(row, "attack");
        info.launchRate = readFloat(row, "launchRate");
        info.battlePower = readBigNum(row, "battlePower");
        info.priceCoinBuy = readBigNum(row, "priceCoinBuy");
        info.priceStarBuy = readInt(row, "priceStarBuy");
        info.priceCell = readBigNum(row, "priceCell");
        info.priceMul = readFloat(row, "priceMul");
        info.gunCount = readInt(row, "gunCount");
        info.bonusStars = readInt(row, "bonusStars");
        break;
    }
    return info;
}

sky::RefPtr<Turret> TurretFac::createTurret(int level) const {
    // Level 0 or 51 gives null, while a level in range that the table lacks still gives a turret,
    // carrying the default record.
    if (level < kMinLevel || level > kMaxLevel) return nullptr;
    sky::RefPtr<Turret> turret = sky::make<Turret>();
    // setInfo() works on the body and guns of the layout, so the layout has to be loaded first.
    turret->init();
    turret->setInfo(getTurretInfo(level));
    return turret;
}

void TurretFac::findMaxAtr() const {
    const BigNum none(-1);
    BigNum maxAttack = none;
    float maxRate = -1.f;
    if (m_doc.IsArray()) {
        for (const rapidjson::Value& row : m_doc.GetArray()) {
            const BigNum attack = readBigNum(row, "attack");
            // The first row replaces the -1 marker, a later one has to be larger: attacks 5, 20
            // and 10 leave 20.
            if (maxAttack == none || attack > maxAttack) maxAttack = attack;
            maxRate = std::max(maxRate, readFloat(row, "launchRate"));
        }
    }
    GameData* data = GameData::getInstance();
    data->maxAttack = maxAttack;
    // Truncated toward zero; a rate beyond an int (only a damaged file has one) saturates.
    data->maxLaunchRate = maxRate >= 2147483647.f ? std::numeric_limits<int>::max() : static_cast<int>(maxRate);
}
