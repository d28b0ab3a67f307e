// Any bytes as "config/Obstacle.json": a bad file is told once and no row can
// become active; a readable one says nothing. Choosing a row by id takes its
// first row (an unknown id keeps what was active), and every obstacle record
// drawn from the active row is sound whatever numbers it holds: a life between
// the row's bounds, a known type, a drift within 20 px/s, never a negative coin.
#include <rapidjson/document.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "JsonFromBytes.h"
#include "JsonMeaning.h"
#include "LogTally.h"
#include "TempAssets.h"
#include "base/Random.h"
#include "battle/ObstacleFac.h"
#include "battle/ObstacleInfo.h"
#include "util/BigNum.h"
#include "util/StringUtils.h"

namespace {

// The numeric value of a digit text, leading zeros dropped ("" and "-..." count as 0).
std::string valueOf(const std::string& digits) {
    if (digits.empty() || digits[0] == '-') return "0";
    const size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

bool notAbove(const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a <= b;
}

// A big member as the game reads it: scientific notation allowed, anything else 0.
std::string bigMember(const rapidjson::Value& row, const char* name) {
    // No digits at all, from an empty text or one like ".0", read as 0.
    const std::string digits = Ko::StringUtils::withoutLeadingZeros(
        Ko::StringUtils::scienceNumToStringNum(fuzzdata::stringMember(row, name)));
    return digits.empty() ? "0" : BigNum(digits).getValueStr();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzzdata::documentFrom(data, size, [](const uint8_t* d, size_t n) {
        fuzzdata::JsonFromBytes json(d, n,
                                     {"id", "refreshRate", "minDia", "maxDia", "minLife", "maxLife", "star",
                                      "exp", "rewardCoin", "obstacle_1", "obstacle_2"});
        return json.rows();
    });
    rapidjson::Document doc;
    const bool readable = fuzzdata::parseStrict(file, doc);
    fuzzdata::LogTally& log = fuzzdata::resetLogTally();
    ObstacleFac* generator = ObstacleFac::getIntance();
    fuzzdata::TempAssets::shared().withFile("config/Obstacle.json", file, [&] { generator->init(); });
    FUZZ_CHECK(log.errors == (readable ? 0 : 1) && log.warnings == 0);

    std::vector<std::string> ids = {"obstacle_1", "unknown"};
    if (doc.IsArray())
        for (const rapidjson::Value& row : doc.GetArray()) ids.push_back(fuzzdata::stringMember(row, "id"));
    sky::seedRandom(static_cast<uint32_t>(size));  // a finding must replay
    for (const std::string& id : ids) {
        const rapidjson::Value* first = nullptr;
        if (doc.IsArray())
            for (const rapidjson::Value& row : doc.GetArray())
                if (!first && fuzzdata::stringMember(row, "id") == id) first = &row;
        const std::string before = generator->getConfigId();
        generator->updateConfig(id);
        if (!first) {
            FUZZ_CHECK(generator->getConfigId() == before);
            continue;
        }
        FUZZ_CHECK(generator->getConfigId() == id);
        const rapidjson::Value* rate = fuzzdata::firstMember(*first, "refreshRate");
        const double wanted = rate && rate->IsNumber() ? rate->GetDouble() : 0.0;
        FUZZ_CHECK(generator->getRefreshRate() ==
                   static_cast<float>(std::clamp(wanted, 0.0, double(ObstacleFac::MAXREFRESHRATE))));

        const std::string lo = valueOf(bigMember(*first, "minLife")),
                          hi = valueOf(bigMember(*first, "maxLife"));
        const rapidjson::Value* exp = fuzzdata::firstMember(*first, "exp");
        for (int draw = 0; draw < 3; ++draw) {
            const ObstacleInfo info = generator->getObstacleInfo();
            const std::string life = info.life.getValueStr();
            FUZZ_CHECK(life.find('-') == std::string::npos);
            FUZZ_CHECK(notAbove(notAbove(lo, hi) ? lo : hi, valueOf(life)));
            FUZZ_CHECK(notAbove(valueOf(life), notAbove(lo, hi) ? hi : lo));
            FUZZ_CHECK(info.isStar ? info.type == -1 : info.type >= 1 && info.type <= 6);
            FUZZ_CHECK(info.velocity.x >= ObstacleFac::MINDRIFT && info.velocity.x <= ObstacleFac::MAXDRIFT);
            FUZZ_CHECK(info.exp == (exp && exp->IsInt() ? exp->GetInt() : 0));
            FUZZ_CHECK(info.rewardCoin.getValueStr() == bigMember(*first, "rewardCoin"));
        }
    }
    return 0;
}
