// Any text as a stored list of name:number pairs (the shop's buy counts, the
// owned privileges). Every ";"-separated entry is either read, in order, or
// skipped and marked as damage; what is read is a non-empty name and a number
// of at most nine digits, and writing it back reads again as the same pairs,
// undamaged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "progress/SavedPairs.h"
#include "util/StringUtils.h"

namespace {

// An entry as the stored form means it: one ":", a name, 1 to 9 digits.
bool readEntry(const std::string& entry, SavedPair* pair) {
    const size_t colon = entry.find(':');
    if (colon == 0 || colon == std::string::npos || entry.find(':', colon + 1) != std::string::npos)
        return false;
    const std::string digits = entry.substr(colon + 1);
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    pair->name = entry.substr(0, colon);
    pair->value = std::stoi(digits);
    return true;
}

bool samePairs(const std::vector<SavedPair>& a, const std::vector<SavedPair>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].value != b[i].value) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    bool damaged = false;
    const std::vector<SavedPair> pairs = readSavedPairs(text, &damaged);

    std::vector<SavedPair> expected;
    bool skipped = false;
    if (!text.empty()) {
        for (const std::string& entry : Ko::StringUtils::split(text, ";")) {
            SavedPair pair;
            if (readEntry(entry, &pair))
                expected.push_back(pair);
            else
                skipped = true;
        }
    }
    FUZZ_CHECK(samePairs(pairs, expected));
    FUZZ_CHECK(damaged == skipped);
    for (const SavedPair& pair : pairs) FUZZ_CHECK(pair.value >= 0 && pair.value <= 999999999);

    bool damagedAgain = false;
    const std::string written = writeSavedPairs(pairs);
    FUZZ_CHECK(samePairs(readSavedPairs(written, &damagedAgain), pairs));
    FUZZ_CHECK(!damagedAgain);
    FUZZ_CHECK(written.empty() == pairs.empty());
    return 0;
}
