// Reading what the sign-in keeps outside the code: the stars of each day from
// the configuration and the stored date of the last claim. Both may come
// damaged; each reader returns safe values and says what was wrong, and the
// manager reports it once.
//
// Thread rule: any thread (pure functions).
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "util/DateUtils.h"

namespace SignInRecord {

/// The most stars one day may pay; larger values are taken for damage.
constexpr int MAXDAYSTARS = 100000;

/// Stars of each day in file order, at least `days` entries: a day whose entry
/// is missing, not an object, or lacks a whole "star" from 0 to MAXDAYSTARS
/// pays 0. `problem` is left empty when the document holds `days` good days
/// or more, and otherwise says what is wrong. A null document (a file already
/// reported as unreadable) gives zeros and no problem.
std::vector<int> readDayRewards(const rapidjson::Value& doc, int days, std::string* problem);

/// The stored claim date: the zero date for an empty text; for a text that is
/// not six whole numbers joined by ':' forming a real date and time, the zero
/// date and `damaged` set.
Ko::DATE readClaimDate(const std::string& text, bool* damaged);

}  // namespace SignInRecord
