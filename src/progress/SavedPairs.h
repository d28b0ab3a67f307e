// The stored form of name and number pairs, "name:value" joined by ";", as the
// shop keeps its buy counts ("1:3;2:1") and the owned privileges
// ("discount:3;strength:0").
//
// Thread rule: none; pure functions.
#pragma once

#include <string>
#include <vector>

struct SavedPair {
    std::string name;
    int value = 0;
};

/// The pairs of `text` in stored order. An entry that is not a name, one ":" and
/// a whole number of at most nine digits is skipped and sets `*damaged`; an
/// empty text gives no pairs and is not damaged.
std::vector<SavedPair> readSavedPairs(const std::string& text, bool* damaged);

/// The pairs written back in the stored form.
std::string writeSavedPairs(const std::vector<SavedPair>& pairs);
