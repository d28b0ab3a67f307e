// Local calendar dates for the daily sign-in, the offline reward and the
// analytics timestamps, and their stored text form.
//
// The present comes from the C library in the process's local time zone (TZ);
// everything else is calendar arithmetic on 64-bit day numbers, so no date is
// limited by the platform's time_t (32 bits on older Android phones, which
// ends in 2038). Dates read from the store may be damaged: every function
// accepts any field values and returns a defined result.
//
// Thread rule: any thread, but not while another thread changes TZ.
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace Ko {

/// A calendar date and time of day; plain data.
struct DATE {
    int year = 0;    // full year, 2024
    int month = 0;   // 1 to 12
    int day = 0;     // 1 to 31
    int week = 0;    // 0 = Sunday; set only by getSysCurTime, never stored
    int hour = 0;    // 0 to 23
    int minute = 0;  // 0 to 59
    int second = 0;  // 0 to 59
};

class DateUtils {
public:
    /// Now, in local time.
    static DATE getSysCurTime();
    /// The moment `t` (seconds since the epoch) in local time.
    static DATE localDate(std::time_t t);
    /// Now, in the stored text form.
    static std::string getSysCurTimeByStr();

    /// "year:month:day:hour:minute:second", numbers not zero-filled
    /// (2024:3:7:9:5:0); the weekday is not part of it.
    static std::string myDateToString(const DATE& d);
    /// Reads the text form; a missing piece (or an empty text) reads as 0, and
    /// each piece is read like StringUtils::str2int. The weekday is 0.
    static DATE stringToMyDate(const std::string& t);
    /// Reads a stored date strictly: exactly six pieces of digits that make a
    /// real date (see isRealDate); nothing for anything else.
    static std::optional<DATE> readStoredDate(const std::string& t);
    /// Whether `d` names a moment of the years 1 to 9999 (the weekday is not
    /// looked at; a leap second, :60, is allowed).
    static bool isRealDate(const DATE& d);

    /// Compares the calendar days only: 0 the same day, -1 a before b, 1 after.
    static int datesCompare(const DATE& a, const DATE& b);
    /// Seconds from a to b (negative when b is earlier), or nothing when
    /// either is not a real date. Both are wall-clock times of one zone, so a
    /// daylight-saving change between them adds or removes nothing: the result
    /// is the difference of the wall clocks.
    static std::optional<long long> datesDiffSecond(const DATE& a, const DATE& b);
    /// Whether the two days lie in different weeks (weeks start on Monday).
    /// A `later` day before `earlier` also counts as a new week: the clock
    /// was set back.
    static bool datesIsAcrossWeek(const DATE& earlier, const DATE& later);
};

}  // namespace Ko
