// Any bytes as "config/Gift.json", read the way the game starts. A file that
// does not parse is told once by the reader; a readable one is told once when
// any of its seven members is missing or bad, and not at all otherwise. Every
// value is what the document means (a chance any number, saturated to the
// float range; a time a whole number >= 0), or 0; and the boxes' auto-open
// time follows the table.
#include <rapidjson/document.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "FuzzCheck.h"
#include "JsonFromBytes.h"
#include "JsonMeaning.h"
#include "LogTally.h"
#include "TempAssets.h"
#include "gift/GiftBox.h"
#include "gift/GiftMgr.h"

namespace {

const rapidjson::Value* memberOf(const rapidjson::Document& doc, const char* group, const char* key) {
    const rapidjson::Value* g = fuzzdata::firstMember(doc, group);
    return g ? fuzzdata::firstMember(*g, key) : nullptr;
}

// What the table means, read apart from the reader under test.
struct Meaning {
    const rapidjson::Document& doc;
    bool bad = false;

    float chance(const char* group, const char* key) {
        const rapidjson::Value* v = memberOf(doc, group, key);
        if (!v || !v->IsNumber()) {
            bad = true;
            return 0.f;
        }
        const double limit = std::numeric_limits<float>::max();
        return static_cast<float>(std::clamp(v->GetDouble(), -limit, limit));
    }
    int seconds(const char* group, const char* key) {
        const rapidjson::Value* v = memberOf(doc, group, key);
        if (!v || !v->IsInt() || v->GetInt() < 0) {
            bad = true;
            return 0;
        }
        return v->GetInt();
    }
};

std::string tableFrom(const uint8_t* d, size_t n) {
    fuzzdata::JsonFromBytes json(d, n, {"box", "ufo", "create", "autoOpenTime", "normal", "higher", "time",
                                        "unGetTime", "getTime"});
    // Mostly the file's own shape with members drawn from the bytes; sometimes any object.
    if (n > 0 && d[0] % 8 == 0) return json.object(0);
    const std::string box = json.object(1);
    return "{\"box\":" + box + ",\"ufo\":" + json.object(1) + "}";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzzdata::documentFrom(data, size, tableFrom);
    rapidjson::Document doc;
    const bool readable = fuzzdata::parseStrict(file, doc);
    fuzzdata::LogTally& log = fuzzdata::resetLogTally();
    GiftMgr* gifts = GiftMgr::getInstance();
    fuzzdata::TempAssets::shared().withFile("config/Gift.json", file, [&] { gifts->init(); });
    const GiftConfig& c = gifts->getConfig();

    Meaning meant{doc};
    const float create = meant.chance("box", "create");
    const int autoOpen = meant.seconds("box", "autoOpenTime");
    const float normal = meant.chance("box", "normal");
    const float higher = meant.chance("box", "higher");
    const int boxTime = meant.seconds("box", "time");
    const int unGet = meant.seconds("ufo", "unGetTime");
    const int get = meant.seconds("ufo", "getTime");
    FUZZ_CHECK(log.warnings == 0);
    FUZZ_CHECK(log.errors == (!readable || meant.bad ? 1 : 0));
    FUZZ_CHECK(c.createProbability == create && c.normalProbability == normal && c.higherProbability == higher);
    FUZZ_CHECK(c.autoOpenTime == autoOpen && c.boxInterval == boxTime);
    FUZZ_CHECK(c.ufoUnclaimedInterval == unGet && c.ufoClaimedInterval == get);
    FUZZ_CHECK(GiftBox::m_autoOpenTime == c.autoOpenTime);
    return 0;
}
