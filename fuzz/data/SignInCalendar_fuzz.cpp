// Any bytes as "config/SignIn.json" and as the stored last claim date, read the
// way the game starts: a bad file is told once and its missing or bad days pay
// 0, a good one says nothing; a damaged date is told once and reads as never
// claimed. Whatever was read, the day offered lies in the week, and a claim
// pays that day's stars once and nothing more that day.
#include <rapidjson/document.h>

#include <algorithm>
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
#include "signin/DaySignInMgr.h"
#include "signin/SignInRecord.h"
#include "store/KeyValueStore.h"
#include "util/DateUtils.h"

namespace {

// A claim pays through the player record, which only the game's start makes.
void startGameOnce() {
    static const bool started = [] {
        GameMgr::getInstance()->init();
        return true;
    }();
    (void)started;
}

// What a day of the file pays, read independently of the reader.
int expectedStars(const rapidjson::Value& row, bool* good) {
    const rapidjson::Value* star = row.IsObject() ? fuzzdata::firstMember(row, "star") : nullptr;
    *good = star && star->IsInt() && star->GetInt() >= 0 && star->GetInt() <= SignInRecord::MAXDAYSTARS;
    return *good ? star->GetInt() : 0;
}

bool fieldsInRange(const Ko::DATE& d) {
    return d.year >= 1 && d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31 && d.hour >= 0 &&
           d.hour <= 23 && d.minute >= 0 && d.minute <= 59 && d.second >= 0 && d.second <= 59;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    startGameOnce();
    // The first byte says how many of the last bytes are the stored date.
    const size_t dateLength = size == 0 ? 0 : std::min<size_t>(data[0] % 32, size - 1);
    const uint8_t* body = size == 0 ? data : data + 1;
    const size_t bodySize = size == 0 ? 0 : size - 1 - dateLength;
    const std::string dateText(reinterpret_cast<const char*>(body + bodySize), dateLength);
    const std::string file = fuzzdata::documentFrom(body, bodySize, [](const uint8_t* d, size_t n) {
        fuzzdata::JsonFromBytes json(d, n, {"star", "day", "-1", "100000", "100001", "7"});
        return json.rows();
    });

    rapidjson::Document doc;
    const bool readable = fuzzdata::parseStrict(file, doc);
    fuzzdata::LogTally& log = fuzzdata::resetLogTally();
    DaySignInMgr* mgr = DaySignInMgr::getInstance();
    fuzzdata::TempAssets::shared().withFile("config/SignIn.json", file, [&] { mgr->init(); });
    bool allGood = readable && doc.IsArray() && doc.Size() >= DaySignInMgr::DAYS;
    for (int day = 1; day <= DaySignInMgr::DAYS; ++day) {
        bool good = false;
        const bool held = readable && doc.IsArray() && static_cast<int>(doc.Size()) >= day;
        const int stars = held ? expectedStars(doc[static_cast<rapidjson::SizeType>(day - 1)], &good) : 0;
        FUZZ_CHECK(mgr->getRewardCount(day) == stars);
    }
    if (allGood)
        for (const rapidjson::Value& row : doc.GetArray()) {
            bool good = false;
            expectedStars(row, &good);
            allGood = allGood && good;
        }
    FUZZ_CHECK(log.errors == (allGood ? 0 : 1) && log.warnings == 0);
    FUZZ_CHECK(mgr->getRewardCount(0) == 0);

    Ko::DATE now;
    now.year = 2025, now.month = 3, now.day = 12, now.hour = 12;  // a Wednesday
    mgr->setClock([now] { return now; });
    sky::KeyValueStore& store = sky::KeyValueStore::shared();
    store.setString(DaySignInMgr::DATEKEY, dateText);
    store.setInt(DaySignInMgr::WEEKKEY, size == 0 ? 0 : static_cast<int>(data[size - 1]) - 100);
    fuzzdata::resetLogTally();  // an unopened store says once that it keeps nothing
    mgr->calculateSignInWeek();
    const Ko::DATE last = mgr->getLastSignInDate();
    const bool never = last.year == 0;
    FUZZ_CHECK(never || fieldsInRange(last));
    FUZZ_CHECK(log.errors == (never && !dateText.empty() ? 1 : 0));
    FUZZ_CHECK(mgr->getDayIndex() >= 1 && mgr->getDayIndex() <= DaySignInMgr::DAYS);
    FUZZ_CHECK(mgr->getWeekCount() >= 0 && mgr->getWeekCount() <= DaySignInMgr::DAYS);
    if (never) FUZZ_CHECK(mgr->isSignIn() && mgr->getDayIndex() == 1);

    User* user = GameMgr::getInstance()->getUser();
    const int64_t before = user->getStarCount();
    const bool open = mgr->isSignIn();
    mgr->userGetRewardByClaim();
    const int64_t paid = user->getStarCount() - before;
    FUZZ_CHECK(paid == (open ? mgr->getRewardCount(mgr->getDayIndex()) : 0));
    FUZZ_CHECK(!mgr->isSignIn());
    mgr->userGetRewardByAD();
    FUZZ_CHECK(user->getStarCount() - before == paid);
    mgr->setClock(nullptr);
    return 0;
}
