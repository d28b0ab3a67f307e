// Any bytes as "config/MoneyBox.json", read the way the game starts: a bad
// file, or one that is not a list, is told once; each row without a text "id"
// and "limit" once. An id takes the capacity of its first complete row (plain
// digits or scientific notation, anything else 0) and an unknown id keeps the
// last one. Whatever the capacity, coins put into an empty box never fill it
// past the capacity (nor below nothing), and its progress stays within 0 to 1.
#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "FuzzCheck.h"
#include "JsonFromBytes.h"
#include "JsonMeaning.h"
#include "LogTally.h"
#include "TempAssets.h"
#include "game/GameMgr.h"
#include "reward/MoneyBoxMgr.h"
#include "util/BigNum.h"
#include "util/StringUtils.h"

namespace {

bool isText(const rapidjson::Value& row, const char* name) {
    const rapidjson::Value* v = fuzzdata::firstMember(row, name);
    return v && v->IsString();
}

// The box needs the player record, which only the game's start makes; with no
// files yet it makes an empty one.
void startGameOnce() {
    static const bool started = [] {
        GameMgr::getInstance()->init();
        return true;
    }();
    (void)started;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    startGameOnce();
    const std::string file = fuzzdata::documentFrom(data, size, [](const uint8_t* d, size_t n) {
        fuzzdata::JsonFromBytes json(d, n, {"id", "limit", "box_1", "box_2", "1", "1.5e3", ""});
        return json.rows();
    });
    rapidjson::Document doc;
    const bool readable = fuzzdata::parseStrict(file, doc);
    fuzzdata::LogTally& log = fuzzdata::resetLogTally();
    MoneyBoxMgr* box = MoneyBoxMgr::getIntance();
    fuzzdata::TempAssets::shared().withFile("config/MoneyBox.json", file, [&] { box->init(); });

    int incomplete = 0;
    std::set<std::string> ids = {"box_1", "box_2", "1", "", "missing"};
    if (doc.IsArray()) {
        for (const rapidjson::Value& row : doc.GetArray()) {
            if (!isText(row, "id") || !isText(row, "limit")) ++incomplete;
            ids.insert(fuzzdata::stringMember(row, "id"));
        }
    }
    FUZZ_CHECK(log.errors == (!readable || !doc.IsArray() ? 1 : incomplete) && log.warnings == 0);

    for (const std::string& id : ids) {
        const rapidjson::Value* first = nullptr;
        if (doc.IsArray())
            for (const rapidjson::Value& row : doc.GetArray())
                if (!first && isText(row, "id") && isText(row, "limit") && fuzzdata::stringMember(row, "id") == id)
                    first = &row;
        const BigNum before = box->getLimit();
        box->updateConfig(id);
        // No digits at all, from an empty text or one like ".0", read as 0.
        const std::string digits = first ? Ko::StringUtils::withoutLeadingZeros(Ko::StringUtils::scienceNumToStringNum(
                                               fuzzdata::stringMember(*first, "limit")))
                                         : "";
        const BigNum expected = !first ? before : digits.empty() ? BigNum(0) : BigNum(digits);
        FUZZ_CHECK(box->getLimit() == expected);

        box->clear();
        for (const BigNum& coins : {BigNum(1), BigNum(-1), BigNum(0), BigNum("1000000"),
                                    BigNum("1" + std::string(40, '0')), box->getLimit()}) {
            box->save(coins);
            const BigNum& saved = box->getSaved();
            FUZZ_CHECK(saved == BigNum(0) || (saved > BigNum(0) && !(saved > box->getLimit())));
            const float progress = box->getCurProgress();
            FUZZ_CHECK(progress >= 0.f && progress <= 1.f);
        }
    }
    box->clear();
    FUZZ_CHECK(log.warnings == 0);
    return 0;
}
