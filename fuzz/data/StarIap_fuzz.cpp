// Any bytes as "config/StarIap.json", read the way the game starts. What is
// offered is, in order, every entry that can be offered (an object with a
// purchase type of 0 or 1, at least one star, and for the store a fresh,
// non-empty id); each entry left out is told once, a bad file or a document
// that is not a list once, and nothing else is said.
#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "JsonFromBytes.h"
#include "JsonMeaning.h"
#include "LogTally.h"
#include "TempAssets.h"
#include "platform/StarIapInfo.h"
#include "platform/StarIapMgr.h"

namespace {

int intMember(const rapidjson::Value& row, const char* name) {
    const rapidjson::Value* v = fuzzdata::firstMember(row, name);
    return v && v->IsInt() ? v->GetInt() : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzzdata::documentFrom(data, size, [](const uint8_t* d, size_t n) {
        fuzzdata::JsonFromBytes json(d, n,
                                     {"id", "itemType", "itemCount", "flag", "price", "purchaseType", "star_1",
                                      "star_2", ""});
        return json.rows();
    });
    rapidjson::Document doc;
    const bool readable = fuzzdata::parseStrict(file, doc);
    fuzzdata::LogTally& log = fuzzdata::resetLogTally();
    StarIapMgr* store = StarIapMgr::getInstance();
    fuzzdata::TempAssets::shared().withFile("config/StarIap.json", file, [&] { store->init(); });

    // The entries as the catalogue means them.
    std::vector<const rapidjson::Value*> offered;
    int refused = 0;
    std::set<std::string> storeIds;
    if (doc.IsArray()) {
        for (const rapidjson::Value& row : doc.GetArray()) {
            const int type = intMember(row, "purchaseType");
            const std::string id = fuzzdata::stringMember(row, "id");
            bool ok = row.IsObject() && (type == StarIapInfo::Video || type == StarIapInfo::Store) &&
                      intMember(row, "itemCount") >= 1;
            if (ok && type == StarIapInfo::Store) ok = !id.empty() && storeIds.insert(id).second;
            if (ok)
                offered.push_back(&row);
            else
                ++refused;
        }
    }
    const int badFile = !readable || !doc.IsArray() ? 1 : 0;
    FUZZ_CHECK(log.errors == badFile + refused && log.warnings == 0);

    const std::vector<StarIapInfo>& infos = store->getStarIapInfos();
    FUZZ_CHECK(infos.size() == offered.size());
    std::set<std::string> seen;
    for (size_t i = 0; i < infos.size(); ++i) {
        const StarIapInfo& info = infos[i];
        FUZZ_CHECK(info.purchaseType == StarIapInfo::Video || info.purchaseType == StarIapInfo::Store);
        FUZZ_CHECK(info.itemCount >= 1 && info.position == 0);
        if (info.purchaseType == StarIapInfo::Store) FUZZ_CHECK(!info.id.empty() && seen.insert(info.id).second);
        FUZZ_CHECK(info.id == fuzzdata::stringMember(*offered[i], "id"));
        FUZZ_CHECK(info.itemCount == intMember(*offered[i], "itemCount"));
        FUZZ_CHECK(info.purchaseType == intMember(*offered[i], "purchaseType"));
    }
    return 0;
}
