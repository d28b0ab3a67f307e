/*
 * Turns the configured day rewards and the stored claim date into usable values, replacing what is
 * damaged with zeros and reporting it through an out parameter.
 */
#include "signin/SignInRecord.h"

#include <optional>

#include "util/DateUtils.h"

namespace SignInRecord {

namespace {

// Writes `stars` only on success, so the caller's 0 stands for a bad row. IsInt also turns down
// 5.0, which rapidjson holds as a double.
bool goodDay(const rapidjson::Value& row, int* stars) {
    if (!row.IsObject()) return false;
    const auto it = row.FindMember("star");
    if (it == row.MemberEnd() || !it->value.IsInt()) return false;
    const int value = it->value.GetInt();
    if (value < 0 || value > MAXDAYSTARS) return false;
    *stars = value;
    return true;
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
            if (!goodDay(row, &stars)) ++bad;
            // A bad row still takes its place as 0; skipping it would shift later rewards to
            // earlier days.
            rewards.push_back(stars);
        }
    } else {
        *problem = "is not a list of days";
    }
    const int held = static_cast<int>(rewards.size());
    // A short list is reported ahead of bad rows.
    if (problem->empty() && held < days)
        *problem = "holds " + std::to_string(held) + " days, the calendar needs " + std::to_string(days);
    else if (problem->empty() && bad > 0)
        *problem =
            std::to_string(bad) + " days without a whole \"star\" from 0 to " + std::to_string(MAXDAYSTARS);
    if (!problem->empty()) *problem += "; those days pay 0";
    // Five rows for seven days gain two zeros; extra rows are kept.
    if (held < days) rewards.resize(static_cast<size_t>(days), 0);
    return rewards;
}

Ko::DATE readClaimDate(const std::string& text, bool* damaged) {
    *damaged = false;
    if (text.empty()) return Ko::DATE();
    const std::optional<Ko::DATE> d = Ko::DateUtils::readStoredDate(text);
    if (d) return *d;
    *damaged = true;
    return Ko::DATE();
}

}  // namespace SignInRecord
