/*
 * Turns clock readings into calendar fields, moves those fields to and from colon-separated text,
 * and compares dates by pure arithmetic. Only the two current-time calls read the clock, and both
 * go through localDate. Strict reading checks the shape of the text first, then parses it
 * leniently, then tests the calendar ranges. Second differences go through a day number, while the
 * week test walks day by day so that damaged fields still end in an answer. No state is kept
 * between calls.
 */
#include "util/DateUtils.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "util/StringUtils.h"

namespace Ko {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's
// days_from_civil); exact for every year an int holds.
long long daysFromCivil(long long y, long long m, long long d) {
    // Years are counted from March, which puts the leap day at the end of the year, so month
    // offsets need no leap case. 2024-3-7 gives era 5, year of era 24, day of year 6 and day of
    // era 8772, hence day 19789.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to get the floor and
    // keep yearOfEra in 0..399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    const long long dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

long long wallSeconds(const DATE& d) {
    return daysFromCivil(d.year, d.month, d.day) * 86400 + d.hour * 3600LL + d.minute * 60LL + d.second;
}

bool sameDay(const DATE& a, const DATE& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool isLeapYear(long long y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Damaged dates may carry any month; those count as 31-day months so that
// stepping through them still moves on.
int monthLength(long long year, long long month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 31;
    if (month == 2 && isLeapYear(year)) return 29;
    return kDays[month - 1];
}

// Wider than the int fields of DATE, so stepping on from a damaged date at INT_MAX cannot
// overflow.
struct Day {
    long long year, month, day;
};

void stepOneDay(Day& d) {
    if (++d.day > monthLength(d.year, d.month)) {
        d.day = 1;
        if (++d.month > 12) {
            d.month = 1;
            ++d.year;
        }
    }
}

// Monday 0 to Sunday 6 (Kim Larsen's formula).
long long weekdayFromMonday(long long y, long long m, long long d) {
    if (m == 1 || m == 2) {
        m += 12;
        --y;
    }
    const long long w = (d + 2 * m + 3 * (m + 1) / 5 + y + y / 4 - y / 100 + y / 400) % 7;
    // The remainder takes the sign of the dividend, so negative years can give -6..-1 here.
    return w < 0 ? w + 7 : w;
}

}  // namespace

DATE DateUtils::getSysCurTime() {
    return localDate(std::time(nullptr));
}

DATE DateUtils::localDate(std::time_t t) {
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return DATE();  // out of the C library's range: not a real date
    DATE d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.week = tm.tm_wday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    return d;
}

std::string DateUtils::getSysCurTimeByStr() {
    return myDateToString(getSysCurTime());
}

std::string DateUtils::myDateToString(const DATE& d) {
    // Six ints of up to 11 characters, five colons and the terminator need 72 bytes at most.
    char buf[80];
    std::snprintf(buf, sizeof buf, "%d:%d:%d:%d:%d:%d", d.year, d.month, d.day, d.hour, d.minute, d.second);
    return buf;
}

DATE DateUtils::stringToMyDate(const std::string& t) {
    DATE d;
    if (t.empty()) return d;
    const std::vector<std::string> pieces = StringUtils::split(t, ":");
    // This order must match the one myDateToString prints.
    int* const fields[] = {&d.year, &d.month, &d.day, &d.hour, &d.minute, &d.second};
    for (size_t i = 0; i < 6 && i < pieces.size(); ++i) *fields[i] = StringUtils::str2int(pieces[i]);
    return d;
}

std::optional<DATE> DateUtils::readStoredDate(const std::string& t) {
    const std::vector<std::string> pieces = StringUtils::split(t, ":");
    if (pieces.size() != 6) return std::nullopt;
    for (const std::string& piece : pieces) {
        // Nine digits always fit an int, so str2int never clamps a piece that passes.
        if (piece.empty() || piece.size() > 9) return std::nullopt;
        for (char c : piece)
            if (c < '0' || c > '9') return std::nullopt;
    }
    const DATE d = stringToMyDate(t);
    if (!isRealDate(d)) return std::nullopt;
    return d;
}

bool DateUtils::isRealDate(const DATE& d) {
    if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12) return false;
    if (d.day < 1 || d.day > monthLength(d.year, d.month)) return false;
    return d.hour >= 0 && d.hour <= 23 && d.minute >= 0 && d.minute <= 59 && d.second >= 0 && d.second <= 60;
}

int DateUtils::datesCompare(const DATE& a, const DATE& b) {
    const int ka[] = {a.year, a.month, a.day};
    const int kb[] = {b.year, b.month, b.day};
    for (int i = 0; i < 3; ++i) {
        if (ka[i] != kb[i]) return ka[i] < kb[i] ? -1 : 1;
    }
    return 0;
}

std::optional<long long> DateUtils::datesDiffSecond(const DATE& a, const DATE& b) {
    if (!isRealDate(a) || !isRealDate(b)) return std::nullopt;
    // A second of 60 counts as the first second of the next minute.
    return wallSeconds(b) - wallSeconds(a);
}

bool DateUtils::datesIsAcrossWeek(const DATE& earlier, const DATE& later) {
    if (sameDay(earlier, later)) return false;
    // Seven steps settle it: further apart than six days is always a new week.
    Day d{earlier.year, earlier.month, earlier.day};
    int days = 0;
    // A later day that lies before the start is never met, so the count reaches 7 and reports a
    // new week.
    while (days <= 6 && !(d.year == later.year && d.month == later.month && d.day == later.day)) {
        stepOneDay(d);
        ++days;
    }
    if (days > 6) return true;
    // The days are now one to six apart, so the weekday drops exactly when a Monday was crossed:
    // Sunday 6 to Monday 0 does, Wednesday 2 to Friday 4 does not.
    return weekdayFromMonday(later.year, later.month, later.day) <
           weekdayFromMonday(earlier.year, earlier.month, earlier.day);
}

}  // namespace Ko
