// Any bytes as "config/Bullet.json", read the way the game starts: a bad file
// is told once and knows no kind; in a readable one every row whose kind is
// not "<prefix>_<1..50>" is told, one line per row. Each kind answers its
// first row: its speed, and the scale 0.8 for number 15, else 0.6; an unknown
// kind answers an empty record.
#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "JsonFromBytes.h"
#include "JsonMeaning.h"
#include "LogTally.h"
#include "TempAssets.h"
#include "battle/BulletFac.h"

namespace {

// The number after the first "_" when it is a plain 1 to 50, else 0.
int kindNumber(const std::string& id) {
    const size_t under = id.find('_');
    if (under == std::string::npos) return 0;
    const size_t end = id.find('_', under + 1);
    const std::string digits =
        id.substr(under + 1, end == std::string::npos ? std::string::npos : end - under - 1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos || digits.size() - first > 2) return 0;
    const int n = std::stoi(digits.substr(first));
    return n <= 50 ? n : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzzdata::documentFrom(data, size, [](const uint8_t* d, size_t n) {
        fuzzdata::JsonFromBytes json(d, n, {"id", "speed", "bullet_1", "bullet_15", "bullet_50", "b_051"});
        return json.rows();
    });
    rapidjson::Document doc;
    const bool readable = fuzzdata::parseStrict(file, doc);
    fuzzdata::LogTally& log = fuzzdata::resetLogTally();
    BulletFac* catalogue = BulletFac::getInstance();
    fuzzdata::TempAssets::shared().withFile("config/Bullet.json", file, [&] { catalogue->init(); });

    int badKinds = 0;
    std::vector<std::string> ids = {"", "bullet_1", "bullet_15", "unknown"};
    if (doc.IsArray()) {
        for (const rapidjson::Value& row : doc.GetArray()) {
            const std::string id = fuzzdata::stringMember(row, "id");
            badKinds += kindNumber(id) == 0 ? 1 : 0;
            ids.push_back(id);
        }
    }
    FUZZ_CHECK(log.errors == (readable ? badKinds : 1) && log.warnings == 0);

    for (const std::string& id : ids) {
        const rapidjson::Value* first = nullptr;
        if (doc.IsArray())
            for (const rapidjson::Value& row : doc.GetArray())
                if (!first && fuzzdata::stringMember(row, "id") == id) first = &row;
        const BulletInfo info = catalogue->getBulletInfo(id);
        if (!first) {
            FUZZ_CHECK(info.id.empty() && info.speed == 0.f && info.scale == 0.f);
            continue;
        }
        const rapidjson::Value* speed = fuzzdata::firstMember(*first, "speed");
        FUZZ_CHECK(info.id == id && info.shape == 0);
        FUZZ_CHECK(info.speed == (speed && speed->IsInt() ? static_cast<float>(speed->GetInt()) : 0.f));
        FUZZ_CHECK(info.scale == (kindNumber(id) == 15 ? 0.8f : 0.6f));
    }
    return 0;
}
