/*
 * Turns clock time into DATE fields and colon-separated text and back, and answers questions about
 * two DATEs: their order, the seconds between them, and whether a new week began. Differences go
 * through mktime, while the week check steps through the calendar by itself and needs no time
 * zone. Fields may hold damaged values, so the arithmetic on them widens to long long and clamps
 * on the way back.
 */
#include "util/DateUtils.h"

#include <climits>
#include <cstdio>
#include <ctime>
#include <vector>

#include "util/StringUtils.h"

namespace Ko {

namespace {

int clampToInt(long long v) {
    if (v < INT_MIN) return INT_MIN;
    if (v > INT_MAX) return INT_MAX;
    return static_cast<int>(v);
}

// Standard time on purpose (isdst 0): both ends of a difference then use the
// same offset, so an offline stretch across a clock change counts wall time.
long long toLocalStandardTime(const DATE& d) {
    std::tm tm{};
    tm.tm_year = clampToInt(static_cast<long long>(d.year) - 1900);
    tm.tm_mon = clampToInt(static_cast<long long>(d.month) - 1);
    tm.tm_mday = d.day;
    tm.tm_hour = d.hour;
    tm.tm_min = d.minute;
    tm.tm_sec = d.second;
    tm.tm_isdst = 0;
    // mktime normalises out-of-range fields (day 32 of January becomes 1 February) and gives -1
    // for a time it can't represent.
    return static_cast<long long>(std::mktime(&tm));
}

bool sameDay(const DATE& a, const DATE& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool isLeapYear(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Damaged dates may carry any month; those count as 31-day months so that
// stepping through them still moves on.
int monthLength(long long year, long long month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 31;
    if (month == 2 && isLeapYear(year)) return 29;
    return kDays[month - 1];
}

struct Day {
    long long year, month, day;
};

// A month above 12 rolls into January of the next year once its 31 days run out.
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
    // January and February count as months 13 and 14 of the year before: 2024-1-1 becomes 2023,
    // 13, 1, the sum is 2548, and 2548 % 7 = 0, a Monday.
    if (m == 1 || m == 2) {
        m += 12;
        --y;
    }
    const long long w = (d + 2 * m + 3 * (m + 1) / 5 + y + y / 4 - y / 100 + y / 400) % 7;
    return w < 0 ? w + 7 : w;
}

}  // namespace

DATE DateUtils::getSysCurTime() { return localDate(std::time(nullptr)); }

DATE DateUtils::localDate(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    DATE d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    // Sunday is 0 here, unlike in weekdayFromMonday.
    d.week = tm.tm_wday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    return d;
}

std::string DateUtils::getSysCurTimeByStr() { return myDateToString(getSysCurTime()); }

std::string DateUtils::myDateToString(const DATE& d) {
    // Six ints of up to 11 characters, five colons and the terminator need 72 bytes.
    char buf[80];
    std::snprintf(buf, sizeof buf, "%d:%d:%d:%d:%d:%d", d.year, d.month, d.day, d.hour, d.minute, d.second);
    return buf;
}

DATE DateUtils::stringToMyDate(const std::string& t) {
    DATE d;
    if (t.empty()) return d;
    const std::vector<std::string> pieces = StringUtils::split(t, ":");
    int* const fields[] = {&d.year, &d.month, &d.day, &d.hour, &d.minute, &d.second};
    // Missing pieces leave their fields at DATE's defaults, and pieces past the sixth are ignored.
    // The text carries no weekday, so week isn't set.
    for (size_t i = 0; i < 6 && i < pieces.size(); ++i) *fields[i] = StringUtils::str2int(pieces[i]);
    return d;
}

int DateUtils::datesCompare(const DATE& a, const DATE& b) {
    const int ka[] = {a.year, a.month, a.day};
    const int kb[] = {b.year, b.month, b.day};
    for (int i = 0; i < 3; ++i) {
        if (ka[i] != kb[i]) return ka[i] < kb[i] ? -1 : 1;
    }
    return 0;
}

// Positive when b is the later date.
long DateUtils::datesDiffSecond(const DATE& a, const DATE& b) {
    const long long diff = toLocalStandardTime(b) - toLocalStandardTime(a);
    if (diff < LONG_MIN) return LONG_MIN;
    if (diff > LONG_MAX) return LONG_MAX;
    return static_cast<long>(diff);
}

bool DateUtils::datesIsAcrossWeek(const DATE& earlier, const DATE& later) {
    if (sameDay(earlier, later)) return false;
    // Seven steps settle it: further apart than six days is always a new week.
    Day d{earlier.year, earlier.month, earlier.day};
    int days = 0;
    while (days <= 6 && !(d.year == later.year && d.month == later.month && d.day == later.day)) {
        stepOneDay(d);
        ++days;
    }
    if (days > 6) return true;
    // Within six days, a new week shows as a smaller weekday: Friday to Monday gives 0 < 4, true;
    // Monday to Friday gives 4 < 0, false.
    return weekdayFromMonday(later.year, later.month, later.day) <
           weekdayFromMonday(earlier.year, earlier.month, earlier.day);
}

}  // namespace Ko
