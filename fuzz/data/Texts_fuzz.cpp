// Any bytes as the texts file. A bad file is told once and every text reads
// empty; a readable one tells, in one line, every key that has no string
// "text", and each getter answers exactly the string that file gives it.
#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "JsonFromBytes.h"
#include "JsonMeaning.h"
#include "LogTally.h"
#include "data/TextData.h"

namespace {

const char* const kKeys[] = {
    "level",     "shopStrengthTitle", "shopDiscountTitle", "shopStrengthContent", "shopDiscountContent",
    "dragGuide", "waveLost"};
constexpr int kCount = sizeof kKeys / sizeof kKeys[0];

struct Expected {
    bool parsed = false;
    bool found[kCount] = {};
    std::string texts[kCount];
};

Expected expect(const std::string& text) {
    Expected e;
    rapidjson::Document doc;
    if (!fuzzdata::parseStrict(text, doc)) return e;
    e.parsed = true;
    if (!doc.IsObject()) return e;
    for (int i = 0; i < kCount; ++i) {
        const rapidjson::Value* entry = fuzzdata::firstMember(doc, kKeys[i]);
        const rapidjson::Value* t = entry ? fuzzdata::firstMember(*entry, "text") : nullptr;
        if (!t || !t->IsString()) continue;
        e.found[i] = true;
        e.texts[i] = fuzzdata::text(*t);
    }
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzzdata::documentFrom(data, size, [](const uint8_t* d, size_t n) {
        std::vector<std::string> words(std::begin(kKeys), std::end(kKeys));
        words.push_back("text");
        fuzzdata::JsonFromBytes json(d, n, words);
        return json.object(0);
    });
    const Expected expected = expect(text);

    fuzzdata::LogTally& log = fuzzdata::resetLogTally();
    TextData texts;
    texts.initFromText(text);
    bool allFound = true;
    for (bool found : expected.found) allFound = allFound && found;
    FUZZ_CHECK(log.warnings == 0);
    FUZZ_CHECK(log.errors == (expected.parsed && allFound ? 0 : 1));
    if (expected.parsed && !allFound) {
        // One line names every missing key, each followed by "," or the closing ";".
        for (int i = 0; i < kCount; ++i) {
            const std::string key = kKeys[i];
            const bool named = log.firstError.find(key + ",") != std::string::npos ||
                               log.firstError.find(key + ";") != std::string::npos;
            FUZZ_CHECK(named == !expected.found[i]);
        }
    }

    const std::string got[kCount] = {texts.getLevelText(),
                                     texts.getShopStrengthTitleText(),
                                     texts.getShopDiscountTitleText(),
                                     texts.getShopStrengthConentText(),
                                     texts.getShopDiscountConentText(),
                                     texts.getDragGuideText(),
                                     texts.getWaveLostText()};
    for (int i = 0; i < kCount; ++i) FUZZ_CHECK(got[i] == expected.texts[i]);
    return 0;
}
