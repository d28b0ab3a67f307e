// The sign-in and offline dates are stored as text: any text must read as a
// date that survives a round trip, and the date functions must finish on it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "util/DateUtils.h"

using Ko::DATE;
using Ko::DateUtils;

namespace {
bool sameFields(const DATE& a, const DATE& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.week == b.week && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t cut = text.find('|');
    const DATE a = DateUtils::stringToMyDate(text.substr(0, cut));
    const DATE b = DateUtils::stringToMyDate(cut == std::string::npos ? std::string() : text.substr(cut + 1));
    FUZZ_CHECK(a.week == 0);
    FUZZ_CHECK(sameFields(DateUtils::stringToMyDate(DateUtils::myDateToString(a)), a));
    FUZZ_CHECK(DateUtils::datesCompare(a, a) == 0);
    FUZZ_CHECK(DateUtils::datesCompare(a, b) == -DateUtils::datesCompare(b, a));
    // A difference is given exactly for real dates, antisymmetric; anything else is refused.
    FUZZ_CHECK(DateUtils::datesDiffSecond(a, a) ==
               (DateUtils::isRealDate(a) ? std::optional<long long>(0) : std::nullopt));
    const std::optional<long long> ab = DateUtils::datesDiffSecond(a, b);
    const std::optional<long long> ba = DateUtils::datesDiffSecond(b, a);
    FUZZ_CHECK(ab.has_value() == (DateUtils::isRealDate(a) && DateUtils::isRealDate(b)));
    FUZZ_CHECK(!ab || *ab == -*ba);
    // The strict reading accepts a text only when it gives the same real date.
    if (const std::optional<DATE> strict = DateUtils::readStoredDate(text.substr(0, cut)))
        FUZZ_CHECK(DateUtils::isRealDate(*strict) && sameFields(*strict, a));
    FUZZ_CHECK(!DateUtils::datesIsAcrossWeek(a, a));
    DateUtils::datesIsAcrossWeek(a, b);
    return 0;
}
