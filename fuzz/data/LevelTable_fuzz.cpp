// Any bytes as "config/Level.json", read the way the game starts: a bad file is
// told once, a readable one says nothing (but for experience above the
// player's threshold, told once and cut back to it). The current row is the
// first row of the player's level (a level without one keeps the last row);
// every row read has no negative threshold or reward and an attack bonus
// within the float range; and a level-up by video pays twice the new level's
// reward, saturated, never taking a star.
//
// Input: the player's level byte, the experience byte, then the table as the
// folder's other targets take it.
#include <rapidjson/document.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "FuzzCheck.h"
#include "JsonFromBytes.h"
#include "JsonMeaning.h"
#include "LogTally.h"
#include "TempAssets.h"
#include "data/User.h"
#include "game/GameData.h"
#include "game/GameMgr.h"
#include "progress/LevelInfo.h"
#include "progress/LevelMgr.h"
#include "util/BigNum.h"
#include "util/StringUtils.h"

namespace {

// The player record and the battle the table feeds come only from the game's start.
void startGameOnce() {
    static const bool started = [] {
        GameMgr::getInstance()->init();
        return true;
    }();
    (void)started;
}

int intMember(const rapidjson::Value& row, const char* name) {
    const rapidjson::Value* v = fuzzdata::firstMember(row, name);
    return v && v->IsInt() ? v->GetInt() : 0;
}

// The first row of `level`, as the table means it: only levels 1 to 50 have rows.
const rapidjson::Value* rowOf(const rapidjson::Document& doc, int level) {
    if (!doc.IsArray() || level < LevelMgr::MINLEVEL || level > LevelMgr::MAXLEVEL) return nullptr;
    for (const rapidjson::Value& row : doc.GetArray()) {
        const rapidjson::Value* rowLevel = fuzzdata::firstMember(row, "level");
        if (rowLevel && rowLevel->IsInt() && rowLevel->GetInt() == level) return &row;
    }
    return nullptr;
}

// The row as the game must read it: negative counts mean none.
LevelInfo meaningOf(const rapidjson::Value& row) {
    LevelInfo info;
    info.id = fuzzdata::stringMember(row, "id");
    info.level = intMember(row, "level");
    info.upgradeExp = std::max(0, intMember(row, "upgradeExp"));
    const rapidjson::Value* bonus = fuzzdata::firstMember(row, "attackAdition");
    const double limit = std::numeric_limits<float>::max();
    info.attackAdition =
        bonus && bonus->IsNumber() ? static_cast<float>(std::clamp(bonus->GetDouble(), -limit, limit)) : 0.f;
    info.obstacleId = fuzzdata::stringMember(row, "obstacleId");
    info.moneyBoxId = fuzzdata::stringMember(row, "moneyBoxId");
    info.rewardStar = std::max(0, intMember(row, "rewardStar"));
    const std::string digits = Ko::StringUtils::withoutLeadingZeros(
        Ko::StringUtils::scienceNumToStringNum(fuzzdata::stringMember(row, "suggestionBattle")));
    info.suggestionBattle = digits.empty() ? BigNum(0) : BigNum(digits);
    return info;
}

void checkSame(const LevelInfo& got, const LevelInfo& wanted) {
    FUZZ_CHECK(got.id == wanted.id);
    FUZZ_CHECK(got.level == wanted.level);
    FUZZ_CHECK(got.upgradeExp == wanted.upgradeExp);
    FUZZ_CHECK(got.attackAdition == wanted.attackAdition);
    FUZZ_CHECK(got.obstacleId == wanted.obstacleId);
    FUZZ_CHECK(got.moneyBoxId == wanted.moneyBoxId);
    FUZZ_CHECK(got.rewardStar == wanted.rewardStar);
    FUZZ_CHECK(got.suggestionBattle.getValueStr() == wanted.suggestionBattle.getValueStr());
}

void checkSound(const LevelInfo& info) {
    FUZZ_CHECK(info.upgradeExp >= 0);
    FUZZ_CHECK(info.rewardStar >= 0);
    FUZZ_CHECK(std::isfinite(info.attackAdition));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    startGameOnce();
    if (size < 2) return 0;
    const int level = LevelMgr::MINLEVEL + data[0] % LevelMgr::MAXLEVEL;
    const int exp = data[1] < 200 ? data[1] * 5 : INT_MAX - (255 - data[1]);
    const std::string file = fuzzdata::documentFrom(data + 2, size - 2, [](const uint8_t* d, size_t n) {
        fuzzdata::JsonFromBytes json(
            d, n,
            {"id", "level", "upgradeExp", "attackAdition", "obstacleId", "moneyBoxId", "rewardStar",
             "suggestionBattle", "obstacle_1", "moneybox_1"});
        return json.rows();
    });
    rapidjson::Document doc;
    const bool readable = fuzzdata::parseStrict(file, doc);

    User& user = *GameMgr::getInstance()->getUser();
    LevelMgr* levels = LevelMgr::getInstance();
    user.setLevel(level);
    user.setCurExepressValue(exp);
    const LevelInfo before = levels->getCurInfo();
    fuzzdata::LogTally& log = fuzzdata::resetLogTally();
    fuzzdata::TempAssets::shared().withFile("config/Level.json", file, [&] { levels->init(); });

    const rapidjson::Value* row = rowOf(doc, level);
    const LevelInfo wanted = row ? meaningOf(*row) : before;
    checkSame(levels->getCurInfo(), wanted);
    checkSound(levels->getCurInfo());
    FUZZ_CHECK(GameData::getInstance()->attackAddition == wanted.attackAdition);
    const bool cut = wanted.upgradeExp > 0 && exp > wanted.upgradeExp;
    FUZZ_CHECK(user.getCurExepressValue() == (cut ? wanted.upgradeExp : exp));
    FUZZ_CHECK(log.errors == (readable ? 0 : 1) + (cut ? 1 : 0) && log.warnings == 0);
    const float percent = levels->getExpPercent();
    FUZZ_CHECK(percent >= 0.f && percent <= 1.f);

    for (int l = LevelMgr::MINLEVEL - 1; l <= LevelMgr::MAXLEVEL + 1; ++l) {
        const rapidjson::Value* r = rowOf(doc, l);
        const LevelInfo got = levels->getInfoByLevel(l);
        checkSame(got, r ? meaningOf(*r) : LevelInfo());
        checkSound(got);
    }

    if (level < LevelMgr::MAXLEVEL) {
        const int64_t stars = user.getStarCount();
        const rapidjson::Value* next = rowOf(doc, level + 1);
        const int64_t reward =
            std::min<int64_t>(int64_t{LevelMgr::WAY_AD} * (next ? meaningOf(*next).rewardStar : 0), INT_MAX);
        levels->userUpgradeByAD();
        levels->upgrade();
        FUZZ_CHECK(user.getLevel() == level + 1 && user.getCurExepressValue() == 0);
        FUZZ_CHECK(user.getStarCount() == (stars > INT64_MAX - reward ? INT64_MAX : stars + reward));
        if (next) checkSame(levels->getCurInfo(), meaningOf(*next));
    }
    return 0;
}
