// Any bytes as the defaults file. Loading tells each kind of problem once (a
// bad file or a root that is not an array: one error; malformed elements: one
// error; names given twice: one warning); lookups stay quiet and answer the
// first well-formed element of exactly that name, or an empty text.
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
#include "data/DefaultMgr.h"
#include "util/StringUtils.h"

namespace {

// These names feed the document builder and are also looked up in every run, so names the file
// lacks get tested too.
const char* const kNames[] = {"level",    "curExp", "unLockTower", "coin",    "star",
                              "moneyBox", "tower",  "sound",       "vibrator"};

struct Entry {
    std::string name, value;
};

// What the file means, read independently: its well-formed elements in order.
struct Expected {
    bool readable = false;  // strict JSON whose root is an array
    std::vector<Entry> entries;
    bool malformed = false;
    bool duplicates = false;
};

// A root that is not an array returns early with no entries, so every later lookup expects an
// empty text.
Expected expect(const std::string& text) {
    Expected e;
    rapidjson::Document doc;
    if (!fuzzdata::parseStrict(text, doc) || !doc.IsArray()) return e;
    e.readable = true;
    std::set<std::string> seen;
    for (const rapidjson::Value& element : doc.GetArray()) {
        const rapidjson::Value* name = fuzzdata::firstMember(element, "attritude");
        const rapidjson::Value* value = fuzzdata::firstMember(element, "value");
        // A malformed element is left out of both the entries and the duplicate search. With a
        // "coin" whose value is the number 5 followed by a "coin" of "9", the answer is "9" and no
        // duplicate is expected.
        if (!name || !value || !name->IsString() || !value->IsString()) {
            e.malformed = true;
            continue;
        }
        e.entries.push_back({fuzzdata::text(*name), fuzzdata::text(*value)});
        if (!seen.insert(fuzzdata::text(*name)).second) e.duplicates = true;
    }
    return e;
}

// Searches in file order, so "coin" given as "5" and then "9" answers "5". An absent name and a
// stored empty value give the same result.
std::string firstValue(const Expected& e, const std::string& name) {
    for (const Entry& entry : e.entries)
        if (entry.name == name) return entry.value;
    return std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzzdata::documentFrom(data, size, [](const uint8_t* d, size_t n) {
        // The spelling must match the member name expect() reads, or built rows would seldom hold
        // a well-formed element.
        std::vector<std::string> words = {"attritude", "value"};
        words.insert(words.end(), std::begin(kNames), std::end(kNames));
        fuzzdata::JsonFromBytes json(d, n, words);
        return json.rows();
    });
    const Expected expected = expect(text);

    // Reset just before construction, so the counts checked next belong to loading alone.
    fuzzdata::LogTally& log = fuzzdata::resetLogTally();
    const DefaultMgr defaults(text);
    if (!expected.readable) {
        FUZZ_CHECK(log.errors == 1 && log.warnings == 0);
    } else {
        // Three malformed elements still make one error, and a file with both kinds of problem
        // gives one error and one warning.
        FUZZ_CHECK(log.errors == (expected.malformed ? 1 : 0));
        FUZZ_CHECK(log.warnings == (expected.duplicates ? 1 : 0));
    }

    // The loading messages are checked by now; clearing them lets the final check count those of
    // the lookups.
    fuzzdata::resetLogTally();
    std::vector<std::string> names(std::begin(kNames), std::end(kNames));
    for (const Entry& entry : expected.entries) {
        names.push_back(entry.name);
        names.push_back(entry.name + "x");  // exact names only
        // For "coin" this also asks for "coinx" and "coi", which would expose prefix matching. An
        // empty name has no last character to drop.
        if (!entry.name.empty()) names.push_back(entry.name.substr(0, entry.name.size() - 1));
    }
    for (const std::string& name : names) {
        const std::string value = firstValue(expected, name);
        FUZZ_CHECK(defaults.getValue(name) == value);
        FUZZ_CHECK(defaults.getDefaultStringValue(name) == value);
        // Both sides convert with the same function, so this checks which text was found, not how
        // numbers are parsed.
        FUZZ_CHECK(defaults.getDefaultIntValue(name) == Ko::StringUtils::str2int(value));
        // Only the exact text "true" counts; "True", "1" and an absent name are all false.
        FUZZ_CHECK(defaults.getDefaultBoolValue(name) == (value == "true"));
    }
    // The named getters must agree with a lookup of their fixed key; level, curExp and unLockTower
    // come back as numbers, while coin, star, moneyBox and tower stay text.
    FUZZ_CHECK(defaults.getLevelDefault() == Ko::StringUtils::str2int(firstValue(expected, "level")));
    FUZZ_CHECK(defaults.getExp() == Ko::StringUtils::str2int(firstValue(expected, "curExp")));
    FUZZ_CHECK(defaults.getUnLockTower() == Ko::StringUtils::str2int(firstValue(expected, "unLockTower")));
    FUZZ_CHECK(defaults.getCoinDefault() == firstValue(expected, "coin"));
    FUZZ_CHECK(defaults.getStarDefault() == firstValue(expected, "star"));
    FUZZ_CHECK(defaults.getMoneyBox() == firstValue(expected, "moneyBox"));
    FUZZ_CHECK(defaults.getTower() == firstValue(expected, "tower"));
    FUZZ_CHECK(defaults.getSondDefault() == (firstValue(expected, "sound") == "true"));
    FUZZ_CHECK(defaults.getVibratorDefault() == (firstValue(expected, "vibrator") == "true"));
    FUZZ_CHECK(log.errors == 0 && log.warnings == 0 && log.infos == 0);  // lookups are quiet
    return 0;
}
