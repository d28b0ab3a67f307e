/*
 * Turns a parsed configuration and a stored date text into values the sign-in can use, replacing
 * what is damaged by zeros or the zero date. The helpers check one row, one number or one date;
 * the two public readers combine them and report problems through their out parameters, without
 * logging.
 */
#include "signin/SignInRecord.h"

#include "util/StringUtils.h"

namespace SignInRecord {

namespace {

// Writes `stars` only on success, so the caller's 0 stands for a bad row. A value such as 5.0 is
// refused too, because rapidjson does not count it as an int.
bool goodDay(const rapidjson::Value& row, int* stars) {
    if (!row.IsObject()) return false;
    const auto it = row.FindMember("star");
    if (it == row.MemberEnd() || !it->value.IsInt()) return false;
    const int value = it->value.GetInt();
    if (value < 0 || value > MAXDAYSTARS) return false;
    *stars = value;
    return true;
}

bool allDigits(const std::string& piece) {
    // Nine digits reach at most 999999999, which fits a 32-bit int.
    if (piece.empty() || piece.size() > 9) return false;
    for (char c : piece)
        if (c < '0' || c > '9') return false;
    return true;
}

int daysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month must already be 1 to 12, as realDate() checks first. 2000 is a leap year, 1900 is
    // not.
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool realDate(const Ko::DATE& d) {
    if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12) return false;
    if (d.day < 1 || d.day > daysInMonth(d.year, d.month)) return false;
    // Upper limits are enough here: the pieces held digits only, so none is negative.
    return d.hour <= 23 && d.minute <= 59 && d.second <= 59;
}

}  // namespace

std::vector<int> readDayRewards(const rapidjson::Value& doc, int days, std::string* problem) {
    std::vector<int> rewards;
    problem->clear();
    if (doc.IsNull()) return std::vector<int>(static_cast<size_t>(days), 0);
    int bad = 0;
    if (doc.IsArray()) {
        for (const rapidjson::Value& row : doc.GetArray()) {
            int stars = 0;
            // A bad row still takes its place as 0, so the days after it do not shift.
            if (!goodDay(row, &stars)) ++bad;
            rewards.push_back(stars);
        }
    } else {
        *problem = "is not a list of days";
    }
    const int held = static_cast<int>(rewards.size());
    // A short list is reported ahead of bad rows: 5 rows for 7 days give "holds 5 days, the
    // calendar needs 7".
    if (problem->empty() && held < days)
        *problem = "holds " + std::to_string(held) + " days, the calendar needs " + std::to_string(days);
    else if (problem->empty() && bad > 0)
        *problem = std::to_string(bad) + " days without a whole \"star\" from 0 to " + std::to_string(MAXDAYSTARS);
    if (!problem->empty()) *problem += "; those days pay 0";
    // Only short lists are padded; rows beyond `days` are kept.
    if (held < days) rewards.resize(static_cast<size_t>(days), 0);
    return rewards;
}

Ko::DATE readClaimDate(const std::string& text, bool* damaged) {
    *damaged = false;
    if (text.empty()) return Ko::DATE();
    const std::vector<std::string> pieces = Ko::StringUtils::split(text, ":");
    bool good = pieces.size() == 6;
    for (size_t i = 0; good && i < pieces.size(); ++i) good = allDigits(pieces[i]);
    Ko::DATE d;
    // Converted only once all six pieces are known to be numbers. 29 February 2023 gets this far
    // and is then refused by realDate().
    if (good) d = Ko::DateUtils::stringToMyDate(text);
    if (good && realDate(d)) return d;
    *damaged = true;
    return Ko::DATE();
}

}  // namespace SignInRecord
