/*
 * Turns stored text into pairs and back, dropping damaged entries one by one so that the rest
 * survive.
 */
#include "progress/SavedPairs.h"

#include "util/StringUtils.h"

namespace {
constexpr size_t kMaxDigits = 9;  // fits an int

// Digits only, so a sign or a space is refused; the result is written only on success. "42" builds
// 4, then 4 * 10 + 2.
bool readWholeNumber(const std::string& text, int* out) {
    if (text.empty() || text.size() > kMaxDigits) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    *out = value;
    return true;
}
}  // namespace

std::vector<SavedPair> readSavedPairs(const std::string& text, bool* damaged) {
    std::vector<SavedPair> pairs;
    if (text.empty()) return pairs;
    for (const std::string& entry : Ko::StringUtils::split(text, ";")) {
        const std::vector<std::string> parts = Ko::StringUtils::split(entry, ":");
        SavedPair pair;
        // The damaged flag is only ever set, not cleared, so the caller starts it at false;
        // "a:1;b;c:2" sets it and gives a and c.
        if (parts.size() != 2 || parts[0].empty() || !readWholeNumber(parts[1], &pair.value)) {
            *damaged = true;
            continue;
        }
        pair.name = parts[0];
        pairs.push_back(pair);
    }
    return pairs;
}

std::string writeSavedPairs(const std::vector<SavedPair>& pairs) {
    std::string text;
    for (const SavedPair& pair : pairs) {
        if (!text.empty()) text += ';';
        text += pair.name + ':' + std::to_string(pair.value);
    }
    return text;
}
