// Any bytes as the texts file. A bad file is told once and every text reads
// empty; a readable one tells, in one line, every key that has no string
// "text", and each getter answers exactly the string that file gives it.
#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "JsonFromBytes.h"
#include "JsonMeaning.h"
#include "LogTally.h"
#include "data/TextData.h"

namespace {

struct Expected {
    bool parsed = false;
    std::vector<bool> found = std::vector<bool>(TextData::keys().size());
    std::vector<std::string> texts = std::vector<std::string>(TextData::keys().size());
};

Expected expect(const std::string& text) {
    Expected e;
    rapidjson::Document doc;
    if (!fuzzdata::parseStrict(text, doc)) return e;
    e.parsed = true;
    if (!doc.IsObject()) return e;
    for (size_t i = 0; i < TextData::keys().size(); ++i) {
        const rapidjson::Value* entry = fuzzdata::firstMember(doc, TextData::keys()[i]);
        const rapidjson::Value* t = entry ? fuzzdata::firstMember(*entry, "text") : nullptr;
        if (!t || !t->IsString()) continue;
        e.found[i] = true;
        e.texts[i] = fuzzdata::text(*t);
    }
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<const char*>& keys = TextData::keys();
    const std::string text = fuzzdata::documentFrom(data, size, [&keys](const uint8_t* d, size_t n) {
        std::vector<std::string> words(keys.begin(), keys.end());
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
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string key = keys[i];
            const bool named = log.firstError.find(key + ",") != std::string::npos ||
                               log.firstError.find(key + ";") != std::string::npos;
            FUZZ_CHECK(named == !expected.found[i]);
        }
    }
    for (size_t i = 0; i < keys.size(); ++i) FUZZ_CHECK(texts.getText(keys[i]) == expected.texts[i]);
    return 0;
}
