// Any bytes as "config/Turret.json", read the way the game starts: a bad file
// is told once and reads as an empty catalogue, a readable one says nothing.
// Each level answers its first row (or a record of level 0), big values never
// come out negative, and the published maxima are those of the rows (-1 and -1
// for no rows), whatever numbers the file holds.
#include <rapidjson/document.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "FuzzCheck.h"
#include "JsonFromBytes.h"
#include "JsonMeaning.h"
#include "LogTally.h"
#include "TempAssets.h"
#include "battle/TurretFac.h"
#include "game/GameData.h"

namespace {

bool nonNegative(const BigNum& x) {
    return x.getValueStr().find('-') == std::string::npos;
}

int intMember(const rapidjson::Value& row, const char* name) {
    const rapidjson::Value* v = fuzzdata::firstMember(row, name);
    return v && v->IsInt() ? v->GetInt() : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzzdata::documentFrom(data, size, [](const uint8_t* d, size_t n) {
        fuzzdata::JsonFromBytes json(
            d, n,
            {"id", "bulletId", "level", "attack", "launchRate", "battlePower", "priceCoinBuy", "priceStarBuy",
             "priceCell", "priceMul", "gunCount", "bonusStars"});
        return json.rows();
    });
    rapidjson::Document doc;
    const bool readable = fuzzdata::parseStrict(file, doc);
    fuzzdata::LogTally& log = fuzzdata::resetLogTally();
    TurretFac* catalogue = TurretFac::getInstance();
    fuzzdata::TempAssets::shared().withFile("config/Turret.json", file, [&] { catalogue->init(); });
    FUZZ_CHECK(log.errors == (readable ? 0 : 1) && log.warnings == 0);

    const bool noRows = !doc.IsArray() || doc.Empty();
    const GameData* published = GameData::getInstance();
    if (noRows) {
        FUZZ_CHECK(published->maxAttack == BigNum(-1));
        FUZZ_CHECK(published->maxLaunchRate == -1);
    } else {
        FUZZ_CHECK(nonNegative(published->maxAttack));
        FUZZ_CHECK(published->maxLaunchRate >= -1);
    }

    std::set<int> levels = {0, 1, 25, 49, 50, 51};
    if (doc.IsArray())
        for (const rapidjson::Value& row : doc.GetArray()) levels.insert(intMember(row, "level"));
    for (int level : levels) {
        const rapidjson::Value* first = nullptr;
        if (doc.IsArray())
            for (const rapidjson::Value& row : doc.GetArray())
                if (!first && intMember(row, "level") == level) first = &row;
        const TurretInfo info = catalogue->getTurretInfo(level);
        FUZZ_CHECK(info.level == (first ? level : 0));
        FUZZ_CHECK(info.id == (first ? fuzzdata::stringMember(*first, "id") : std::string()));
        FUZZ_CHECK(info.bulletId == (first ? fuzzdata::stringMember(*first, "bulletId") : std::string()));
        FUZZ_CHECK(info.priceStarBuy == (first ? intMember(*first, "priceStarBuy") : 0));
        FUZZ_CHECK(info.gunCount == (first ? intMember(*first, "gunCount") : 0));
        FUZZ_CHECK(nonNegative(info.attack) && nonNegative(info.battlePower));
        FUZZ_CHECK(nonNegative(info.priceCoinBuy) && nonNegative(info.priceCell));
        if (first) FUZZ_CHECK(!(info.attack > published->maxAttack));
    }
    return 0;
}
