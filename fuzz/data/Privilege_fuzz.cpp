// Any privilege table and any stored "privilege" text. The owned levels must
// stay within 0 to 9 (a stored level above 9 counts as not owned and is told);
// the table answers the first row of each kind and level; prices are never
// negative; the table's and the save's problems are each told at most once;
// and a bought level must load again as stored, without a word about the save.
//
// Input: a mode byte, a length byte, that many bytes of stored text, then the
// table. Mode bit 0: the table is the raw rest, else a document built from it;
// bit 1: the stored text is made of name:level pairs, two bytes each.
#include <rapidjson/document.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "JsonFromBytes.h"
#include "JsonMeaning.h"
#include "LogTally.h"
#include "progress/SavedPairs.h"
#include "progress/ShopMgr.h"
#include "store/KeyValueStore.h"
#include "util/BigNum.h"

namespace {

const char* const kIds[] = {"discount", "strength"};
const PrivilegeType kTypes[] = {PrivilegeType::Discount, PrivilegeType::Strength};

// The first row of that kind and level, as the table means it.
const rapidjson::Value* rowOf(const rapidjson::Document& doc, const char* id, int level) {
    if (!doc.IsArray()) return nullptr;
    for (const rapidjson::Value& row : doc.GetArray()) {
        const rapidjson::Value* rowLevel = fuzzdata::firstMember(row, "level");
        if (fuzzdata::stringMember(row, "id") == id && rowLevel && rowLevel->IsInt() &&
            rowLevel->GetInt() == level)
            return &row;
    }
    return nullptr;
}

float percentOf(const rapidjson::Value* row) {
    const rapidjson::Value* p = row ? fuzzdata::firstMember(*row, "percent") : nullptr;
    if (!p || !p->IsNumber()) return 0.f;
    // Config numbers beyond the float range saturate.
    const double limit = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(p->GetDouble(), -limit, limit));
}

std::string storedFrom(const uint8_t* d, size_t n, bool pairs) {
    if (!pairs) return std::string(reinterpret_cast<const char*>(d), n);
    static const char* const kNames[] = {"discount", "strength", "Discount", "", "x"};
    std::string text;
    for (size_t i = 0; i + 1 < n; i += 2) {
        if (!text.empty()) text += ';';
        text += std::string(kNames[d[i] % 5]) + ':' + (d[i + 1] < 240 ? std::to_string(d[i + 1] % 12) : "1x");
    }
    return text;
}

// The owned levels the save means, and whether it is damaged.
struct Owned {
    int level[2] = {0, 0};
    bool damaged = false;
};

Owned ownedFrom(const std::string& stored) {
    Owned owned;
    bool seen[2] = {false, false};
    for (const SavedPair& pair : readSavedPairs(stored, &owned.damaged)) {
        for (int t = 0; t < 2; ++t) {
            if (pair.name != kIds[t] || seen[t]) continue;
            seen[t] = true;
            if (pair.value > ShopMgr::MAXPRIVILEGELEVEL)
                owned.damaged = true;
            else
                owned.level[t] = pair.value;
        }
    }
    return owned;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint8_t mode = data[0];
    const size_t storedSize = std::min<size_t>(data[1], size - 2);
    const std::string stored = storedFrom(data + 2, storedSize, mode & 2);
    const uint8_t* rest = data + 2 + storedSize;
    const size_t restSize = size - 2 - storedSize;
    std::string table;
    if (mode & 1) {
        table.assign(reinterpret_cast<const char*>(rest), restSize);
    } else {
        fuzzdata::JsonFromBytes json(rest, restSize,
                                     {"id", "level", "percent", "price", "discount", "strength"});
        table = json.rows();
    }
    rapidjson::Document doc;
    const bool tableBad = !fuzzdata::parseStrict(table, doc);

    sky::KeyValueStore& store = sky::KeyValueStore::shared();  // never opened: kept in memory
    store.setString(ShopMgr::PRIVILEGEKEY, stored);
    const Owned owned = ownedFrom(stored);

    ShopMgr* shop = ShopMgr::getInstance();
    fuzzdata::LogTally& log = fuzzdata::resetLogTally();
    shop->privilegeInitFromText(table);
    FUZZ_CHECK(log.errors == (tableBad ? 1 : 0) + (owned.damaged ? 1 : 0));
    FUZZ_CHECK(log.warnings == 0);

    for (int t = 0; t < 2; ++t) {
        const int level = shop->getOwnedPrivilegeLevel(kTypes[t]);
        FUZZ_CHECK(level >= 0 && level <= ShopMgr::MAXPRIVILEGELEVEL);
        FUZZ_CHECK(level == owned.level[t]);
        for (int l = 1; l <= ShopMgr::MAXPRIVILEGELEVEL; ++l) {
            const rapidjson::Value* row = rowOf(doc, kIds[t], l);
            const float percent = shop->getPrivilegeValue(kTypes[t], l);
            FUZZ_CHECK(percent == percentOf(row));
            const std::string price = shop->getPrivilegePrice(kTypes[t], l).getValueStr();
            FUZZ_CHECK(!price.empty() && price.find('-') == std::string::npos);
        }
    }
    const float discount = shop->getOwnedDiscount(), strength = shop->getOwnedStrength();
    FUZZ_CHECK(discount ==
               (owned.level[0] > 0 ? shop->getPrivilegeValue(PrivilegeType::Discount, owned.level[0]) : 0.f));
    FUZZ_CHECK(strength ==
               (owned.level[1] > 0 ? shop->getPrivilegeValue(PrivilegeType::Strength, owned.level[1]) : 0.f));

    // A level bought now is saved at once and is what the next start reads.
    shop->setPrivilegeLevel(PrivilegeType::Discount);
    const int bought = std::min(owned.level[0] + 1, ShopMgr::MAXPRIVILEGELEVEL);
    FUZZ_CHECK(shop->getOwnedPrivilegeLevel(PrivilegeType::Discount) == bought);
    fuzzdata::resetLogTally();
    shop->privilegeInitFromText(table);
    FUZZ_CHECK(log.errors == (tableBad ? 1 : 0));
    FUZZ_CHECK(shop->getOwnedPrivilegeLevel(PrivilegeType::Discount) == bought);
    FUZZ_CHECK(shop->getOwnedPrivilegeLevel(PrivilegeType::Strength) == owned.level[1]);
    return 0;
}
