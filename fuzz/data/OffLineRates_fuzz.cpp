// Any bytes as "config/OffLineReward.json", read the way the game starts: a bad
// file is told once, a readable one says nothing. Pricing a stretch away takes
// the coins per minute of the first row of the player's level with a text
// reward (its whole part), or keeps the last rate, quietly; the seconds paid are 0
// below ten minutes and at most eight hours, and a rate of no coins or more
// never pays less than nothing.
#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "JsonFromBytes.h"
#include "JsonMeaning.h"
#include "LogTally.h"
#include "TempAssets.h"
#include "data/User.h"
#include "game/GameMgr.h"
#include "reward/OffLIneRewarMgr.h"
#include "store/KeyValueStore.h"
#include "util/BigNum.h"
#include "util/DateUtils.h"
#include "util/StringUtils.h"

namespace {

bool nonNegative(const BigNum& x) {
    return x.getValueStr().find('-') == std::string::npos;
}

// The player's level comes from the record, which only the game's start makes.
void startGameOnce() {
    static const bool started = [] {
        GameMgr::getInstance()->init();
        return true;
    }();
    (void)started;
}

Ko::DATE at(int day, int hour, int minute, int second) {
    Ko::DATE d;
    d.year = 2025;
    d.month = 3;
    d.day = day;
    d.hour = hour;
    d.minute = minute;
    d.second = second;
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    startGameOnce();
    const std::string file = fuzzdata::documentFrom(data, size, [](const uint8_t* d, size_t n) {
        fuzzdata::JsonFromBytes json(d, n, {"level", "reward", "1", "1.5", "12.", ".5", ""});
        return json.rows();
    });
    rapidjson::Document doc;
    const bool readable = fuzzdata::parseStrict(file, doc);
    fuzzdata::LogTally& log = fuzzdata::resetLogTally();
    OffLIneRewarMgr* reward = OffLIneRewarMgr::getInstance();
    fuzzdata::TempAssets::shared().withFile("config/OffLineReward.json", file, [&] { reward->init(); });
    FUZZ_CHECK(log.errors == (readable ? 0 : 1) && log.warnings == 0);

    // Away from just before ten minutes to over a day, or with the clock set back.
    static const Ko::DATE kNow[] = {at(10, 12, 9, 59), at(10, 12, 10, 0), at(10, 13, 0, 0), at(10, 20, 0, 0),
                                    at(10, 20, 0, 1),  at(11, 12, 0, 0),  at(10, 11, 0, 0)};
    const Ko::DATE now = kNow[size % (sizeof kNow / sizeof kNow[0])];
    reward->setClock([now] { return now; });
    sky::KeyValueStore::shared().setString(OffLIneRewarMgr::STOREKEY,
                                           Ko::DateUtils::myDateToString(at(10, 12, 0, 0)));
    fuzzdata::resetLogTally();  // an unopened store says once that it keeps nothing
    const bool due = reward->isDistributeReward();
    FUZZ_CHECK(due == (reward->getOffLineSeconds() >= OffLIneRewarMgr::MINSECONDS));

    const int level = GameMgr::getInstance()->getUser()->getLevel();
    const rapidjson::Value* first = nullptr;
    if (doc.IsArray())
        for (const rapidjson::Value& row : doc.GetArray()) {
            const rapidjson::Value* rowLevel = fuzzdata::firstMember(row, "level");
            const rapidjson::Value* rate = fuzzdata::firstMember(row, "reward");
            if (!first && rowLevel && rowLevel->IsInt() && rowLevel->GetInt() == level && rate && rate->IsString())
                first = &row;
        }
    const BigNum before = reward->getPerMinuteReward();
    reward->calculateReward();
    if (first) {
        const std::string text = fuzzdata::stringMember(*first, "reward").c_str();
        const std::string whole = Ko::StringUtils::withoutLeadingZeros(text.substr(0, text.find('.')));
        FUZZ_CHECK(reward->getPerMinuteReward() == BigNum(whole));
    } else {
        FUZZ_CHECK(reward->getPerMinuteReward() == before);
    }
    const long seconds = reward->getOffLineSeconds();
    FUZZ_CHECK(seconds == 0 || (seconds >= OffLIneRewarMgr::MINSECONDS && seconds <= OffLIneRewarMgr::MAXSECONDS));
    FUZZ_CHECK(due == (seconds != 0));
    if (seconds == 0) FUZZ_CHECK(reward->getReward() == BigNum(0));
    if (nonNegative(reward->getPerMinuteReward())) FUZZ_CHECK(nonNegative(reward->getReward()));
    reward->setClock(nullptr);
    FUZZ_CHECK(log.errors == 0 && log.warnings == 0);  // pricing is quiet
    return 0;
}
