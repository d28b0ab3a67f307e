/*
 * Checks date texts, day comparison, distances in seconds and week changes, mostly by running a
 * table of cases through one DateUtils function. Two readers are held apart: stringToMyDate turns
 * damaged pieces into numbers, while readStoredDate gives no value unless the whole text is a real
 * date. The fixture puts the process into UTC before each test and restores the former zone
 * afterwards, so a test that needs another zone calls useZone before it asks for any date.
 * Expected and actual dates are compared through fields(), which also labels failures.
 */
#include "util/DateUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using Ko::DATE;
using Ko::DateUtils;

// Takes any numbers without checking them, since many cases need impossible dates. The weekday is
// not set and keeps whatever a new DATE starts with.
DATE makeDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    DATE d;
    d.year = year;
    d.month = month;
    d.day = day;
    d.hour = hour;
    d.minute = minute;
    d.second = second;
    return d;
}

// Includes the weekday, so two equal texts mean that all seven fields agree.
std::string fields(const DATE& d) {
    return std::to_string(d.year) + "/" + std::to_string(d.month) + "/" + std::to_string(d.day) + " " +
           std::to_string(d.hour) + ":" + std::to_string(d.minute) + ":" + std::to_string(d.second) + " w" +
           std::to_string(d.week);
}

// Dates live in the local zone; each test picks its own.
class DateUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // An unset TZ and an empty one mean different things to the C library, so TearDown must
        // know which it was.
        m_hadTz = tz != nullptr;
        // Copied before useZone runs, because setenv may invalidate the pointer that getenv
        // returned.
        if (m_hadTz) m_oldTz = tz;
        useZone("UTC0");
    }
    void TearDown() override {
        if (m_hadTz) {
            setenv("TZ", m_oldTz.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // The C library keeps the zone it read last, so the restored variable takes effect for
        // later tests only after this call.
        tzset();
    }
    // POSIX rules need no zone database.
    static void useZone(const char* rule) {
        setenv("TZ", rule, 1);
        tzset();
    }
    // POSIX counts offsets westwards, so -1 is one hour east of UTC. Summer time runs from the
    // last Sunday in March at 2:00, the default hour, to the last Sunday in October at 3:00.
    static constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

private:
    bool m_hadTz = false;
    std::string m_oldTz;
};

TEST_F(DateUtilsTest, TextFormRoundTripsWithoutTheWeekday) {
    DATE d = makeDate(2024, 3, 7, 9, 5, 0);
    d.week = 4;
    EXPECT_EQ(DateUtils::myDateToString(d), "2024:3:7:9:5:0");
    const DATE back = DateUtils::stringToMyDate("2024:3:7:9:5:0");
    // The weekday 4 set above is not part of the text, so the date read back must have the same
    // weekday as a fresh one.
    EXPECT_EQ(fields(back), fields(makeDate(2024, 3, 7, 9, 5, 0)));
    // Writing does not check the fields: impossible values appear as they are, signs included.
    EXPECT_EQ(DateUtils::myDateToString(makeDate(INT_MIN, -1, 0, 23, 59, 59)), "-2147483648:-1:0:23:59:59");
}

TEST_F(DateUtilsTest, ShortOrDamagedTextsReadMissingPiecesAsZero) {
    struct Case {
        const char* text;
        DATE date;
    };
    // Pieces are matched by position, so a bad one does not shift the rest: "x:3::y:5" gives month
    // 3 and minute 5 with zeros between. A seventh piece is ignored, and a number too large for an
    // int stops at INT_MAX.
    const Case cases[] = {
        {"", makeDate(0, 0, 0)},
        {"2024", makeDate(2024, 0, 0)},
        {"2024:3", makeDate(2024, 3, 0)},
        {"2024:3:7:9", makeDate(2024, 3, 7, 9)},
        {"2024:3:7:9:5:0:99", makeDate(2024, 3, 7, 9, 5, 0)},
        {"x:3::y:5", makeDate(0, 3, 0, 0, 5)},
        {"99999999999:1:1:0:0:0", makeDate(INT_MAX, 1, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fields(DateUtils::stringToMyDate(c.text)), fields(c.date)) << c.text;
}

TEST_F(DateUtilsTest, CurrentTimeIsTheLocalClock) {
    useZone("XST-5");  // five hours east of UTC, no daylight saving
    const std::time_t before = std::time(nullptr);
    const DATE now = DateUtils::getSysCurTime();
    const std::time_t after = std::time(nullptr);
    std::tm expected{};
    // Moving the timestamp by five hours and splitting it as UTC gives the expected local fields
    // without relying on the zone under test.
    const std::time_t shifted = before + 5 * 3600;
    gmtime_r(&shifted, &expected);
    EXPECT_EQ(now.year, expected.tm_year + 1900);
    EXPECT_EQ(now.month, expected.tm_mon + 1);
    EXPECT_EQ(now.week, expected.tm_wday);
    // Seconds since 1970 in local standard time, five hours ahead.
    const long long sinceEpoch = DateUtils::datesDiffSecond(makeDate(1970, 1, 1, 5), now).value_or(-1);
    // 5:00 local on 1 January 1970 is midnight UTC, so the distance from there equals the Unix
    // time. It must lie between the two clock readings, and a missing result, read as -1, fails
    // here.
    EXPECT_GE(sinceEpoch, static_cast<long long>(before));
    EXPECT_LE(sinceEpoch, static_cast<long long>(after));
    const DATE parsed = DateUtils::stringToMyDate(DateUtils::getSysCurTimeByStr());
    // The second clock reading comes slightly later, so up to two seconds may pass. A missing
    // result would slip through as -1 here but fails the next check.
    EXPECT_LE(DateUtils::datesDiffSecond(now, parsed).value_or(-1), 2);
    EXPECT_GE(DateUtils::datesDiffSecond(now, parsed).value_or(-1), 0);
}

TEST_F(DateUtilsTest, CompareLooksAtTheDayOnly) {
    struct Case {
        DATE a, b;
        int result;
    };
    const Case cases[] = {
        {makeDate(2024, 3, 7, 0, 0, 0), makeDate(2024, 3, 7, 23, 59, 59), 0},
        {makeDate(2024, 3, 6, 23, 59, 59), makeDate(2024, 3, 7, 0, 0, 0), -1},
        {makeDate(2024, 3, 7), makeDate(2024, 2, 29), 1},
        {makeDate(2023, 12, 31), makeDate(2024, 1, 1), -1},
        {makeDate(2025, 1, 1), makeDate(2024, 12, 31), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateUtils::datesCompare(c.a, c.b), c.result) << fields(c.a) << " vs " << fields(c.b);
        // Exchanging the dates must flip the sign, so each row also tests the opposite direction.
        EXPECT_EQ(DateUtils::datesCompare(c.b, c.a), -c.result) << fields(c.b) << " vs " << fields(c.a);
    }
}

// Calendar arithmetic, not the C library: the same answers with a 32-bit time_t
// (ending in January 2038) as with a 64-bit one, and nothing for an unreal date.
TEST_F(DateUtilsTest, SecondsDifferenceForEveryStorableDate) {
    struct Case {
        DATE a, b;
        std::optional<long long> seconds;
    };
    // A long long, because the products go far beyond 32 bits: 3652059 days are about 3.2 x 10^11
    // seconds.
    const long long day = 86400;
    // Seconds count from a to b and are negative when b is earlier. The day counts follow the
    // Gregorian rules: years 1 to 1969 have 1969 x 365 days plus 492 - 19 + 4 = 477 leap days,
    // together 719162.
    const Case cases[] = {
        {makeDate(2024, 2, 28), makeDate(2024, 3, 1), 2 * day},
        {makeDate(2023, 2, 28), makeDate(2023, 3, 1), day},
        {makeDate(2024, 1, 1, 0, 0, 10), makeDate(2023, 12, 31, 23, 59, 50), -20},
        {makeDate(2024, 3, 7, 9, 5), makeDate(2024, 3, 7, 9, 5), 0},
        // Around the end of a 32-bit time_t, 2038-01-19 03:14:07 UTC.
        {makeDate(2038, 1, 19, 3, 14, 7), makeDate(2038, 1, 19, 3, 14, 8), 1},
        {makeDate(2038, 1, 19, 0), makeDate(2038, 1, 19, 8), 8 * 3600},
        {makeDate(2039, 6, 1, 12), makeDate(2039, 6, 1, 12, 30), 1800},
        {makeDate(2040, 1, 1), makeDate(2026, 1, 1), -5113 * day},  // a stamp from a clock set far ahead
        {makeDate(2026, 1, 1), makeDate(2106, 2, 7, 6, 28, 16),
         2527741696LL},  // past an unsigned 32-bit time_t
        // Before 1970, and the ends of the stored range.
        {makeDate(1969, 12, 31, 23), makeDate(1970, 1, 1, 1), 2 * 3600},
        {makeDate(1901, 12, 13, 20, 45, 52), makeDate(1970, 1, 1), 2147483648LL},
        {makeDate(1, 1, 1), makeDate(1970, 1, 1), 719162 * day},
        {makeDate(1, 1, 1), makeDate(9999, 12, 31, 23, 59, 59), 3652059 * day - 1},
        {makeDate(2016, 12, 31, 23, 59, 60), makeDate(2017, 1, 1), 0},  // a leap second as localtime gives it
        // Not dates: refused, whichever end.
        {makeDate(2024, 2, 30), makeDate(2024, 3, 1), std::nullopt},
        {makeDate(2023, 2, 29), makeDate(2023, 3, 1), std::nullopt},
        {makeDate(2024, 3, 1), makeDate(2024, 13, 1), std::nullopt},
        {makeDate(2024, 0, 1), makeDate(2024, 3, 1), std::nullopt},
        {makeDate(2024, 3, 0), makeDate(2024, 3, 1), std::nullopt},
        {makeDate(2024, 3, 1, 24), makeDate(2024, 3, 1), std::nullopt},
        {makeDate(2024, 3, 1, 0, 60), makeDate(2024, 3, 1), std::nullopt},
        {makeDate(2024, 3, 1, 0, 0, -1), makeDate(2024, 3, 1), std::nullopt},
        {makeDate(0, 0, 0), makeDate(2024, 3, 1), std::nullopt},  // what an empty text reads as
        {makeDate(10000, 1, 1), makeDate(2024, 3, 1), std::nullopt},
        {makeDate(INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX),
         makeDate(INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateUtils::datesDiffSecond(c.a, c.b), c.seconds) << fields(c.a) << " -> " << fields(c.b);
        const std::optional<long long> back = DateUtils::datesDiffSecond(c.b, c.a);
        if (c.seconds) {
            EXPECT_EQ(back, -*c.seconds) << fields(c.b) << " -> " << fields(c.a);
        } else {
            // An unreal date is refused as the second argument just as it is as the first.
            EXPECT_EQ(back, std::nullopt) << fields(c.b) << " -> " << fields(c.a);
        }
    }
}

TEST_F(DateUtilsTest, StoredDatesReadStrictly) {
    struct Case {
        const char* text;
        std::optional<DATE> date;
    };
    // A text needs exactly six pieces of digits only that form a real date. Leading zeros are
    // fine, but a sign, a space, an empty piece or a number out of range refuses the whole text,
    // where stringToMyDate would fill in a value.
    const Case cases[] = {
        {"2024:3:7:9:5:0", makeDate(2024, 3, 7, 9, 5, 0)},
        {"2040:1:1:0:0:0", makeDate(2040, 1, 1)},
        {"1969:12:31:23:59:59", makeDate(1969, 12, 31, 23, 59, 59)},
        {"0002024:03:07:09:05:00", makeDate(2024, 3, 7, 9, 5, 0)},
        {"", std::nullopt},
        {"2024:3:7:9:5", std::nullopt},
        {"2024:3:7:9:5:0:0", std::nullopt},
        {"2024:2:30:0:0:0", std::nullopt},
        {"2024:-3:7:9:5:0", std::nullopt},
        {"2024:3:7:9:5: 0", std::nullopt},
        {"2024:3:7:9::0", std::nullopt},
        {"0:0:0:0:0:0", std::nullopt},
        {"9999999999:1:1:0:0:0", std::nullopt},
        {"2024:3:7:9:5:0x", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<DATE> got = DateUtils::readStoredDate(c.text);
        // Stops the test on a mismatch, so once got holds a date the expected one does too and
        // both can be dereferenced below.
        ASSERT_EQ(got.has_value(), c.date.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(fields(*got), fields(*c.date)) << c.text;
        }
    }
}

TEST_F(DateUtilsTest, SecondsDifferenceAcrossDaylightSavingCountsWallClock) {
    useZone(kCentralEurope);
    // Clocks go forward at 2:00 on 2024-03-31 and back at 3:00 on 2024-10-27.
    EXPECT_EQ(DateUtils::datesDiffSecond(makeDate(2024, 3, 31, 0), makeDate(2024, 3, 31, 4)), 4 * 3600);
    // Really five hours pass here, and only three on the March day above. Both count as four
    // because only the clock faces are subtracted.
    EXPECT_EQ(DateUtils::datesDiffSecond(makeDate(2024, 10, 27, 0), makeDate(2024, 10, 27, 4)), 4 * 3600);
    EXPECT_EQ(DateUtils::datesDiffSecond(makeDate(2024, 3, 30, 12), makeDate(2024, 10, 27, 12)), 211 * 86400);
    // A time that the spring change skips still has a defined distance.
    EXPECT_EQ(DateUtils::datesDiffSecond(makeDate(2024, 3, 31, 2, 30), makeDate(2024, 3, 31, 3, 30)), 3600);
}

TEST_F(DateUtilsTest, DamagedDatesStillGiveAResult) {
    // With every field at the limit of an int, even adding 1 or multiplying by days per year would
    // overflow in int arithmetic.
    const DATE huge = makeDate(INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX);
    const DATE tiny = makeDate(INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN);
    EXPECT_EQ(DateUtils::datesCompare(huge, huge), 0);
    EXPECT_TRUE(DateUtils::datesIsAcrossWeek(tiny, huge));
    EXPECT_TRUE(DateUtils::datesIsAcrossWeek(makeDate(2024, 13, 40), makeDate(2024, 14, 2)));
    // Equal dates are never in different weeks, even when they are not real dates.
    EXPECT_FALSE(DateUtils::datesIsAcrossWeek(huge, huge));
}

TEST_F(DateUtilsTest, WeeksStartOnMonday) {
    struct Case {
        DATE earlier, later;
        bool across;
    };
    // Neither the year nor the weekday is enough to decide. Monday 2024-12-30 and Sunday
    // 2025-01-05 share a week across two years, while 2 and 30 January 2024 are both Tuesdays but
    // 28 days apart. From 2024-02-26 to 2024-03-04 is a full week only because 29 February counts.
    const Case cases[] = {
        // Sunday to the next Monday, Monday to the Sunday of the same week.
        {makeDate(2024, 3, 10), makeDate(2024, 3, 11), true},
        {makeDate(2024, 3, 4), makeDate(2024, 3, 10), false},
        {makeDate(2024, 3, 7, 0, 0), makeDate(2024, 3, 7, 23, 59), false},
        {makeDate(2024, 3, 6), makeDate(2024, 3, 8), false},
        {makeDate(2024, 3, 8), makeDate(2024, 3, 12), true},
        {makeDate(2024, 1, 1), makeDate(2024, 1, 8), true},   // Monday to Monday
        {makeDate(2024, 1, 2), makeDate(2024, 1, 30), true},  // weeks apart, same weekday
        // Around year ends.
        {makeDate(2023, 12, 31), makeDate(2024, 1, 1), true},
        {makeDate(2024, 12, 30), makeDate(2025, 1, 5), false},
        {makeDate(2020, 12, 28), makeDate(2021, 1, 3), false},
        {makeDate(2026, 12, 31), makeDate(2027, 1, 3), false},
        {makeDate(2027, 1, 3), makeDate(2027, 1, 4), true},
        {makeDate(2024, 12, 31), makeDate(2025, 1, 6), true},
        // Around leap days: the day count decides whether Monday to Monday is a week.
        {makeDate(2024, 2, 26), makeDate(2024, 3, 3), false},
        {makeDate(2024, 2, 26), makeDate(2024, 3, 4), true},
        {makeDate(2023, 2, 27), makeDate(2023, 3, 5), false},
        {makeDate(2024, 2, 29), makeDate(2024, 3, 4), true},
        {makeDate(2000, 2, 28), makeDate(2000, 3, 6), true},
        {makeDate(2000, 2, 28), makeDate(2000, 3, 5), false},
        {makeDate(2100, 2, 28), makeDate(2100, 3, 1), true},
        // The clock set back: a later day before the earlier one starts a new week.
        {makeDate(2024, 3, 8), makeDate(2024, 3, 6), true},
    };
    // Rows are not tried in reverse as in the tests above, since the order matters: 6 to 8 March
    // stays in one week, but 8 back to 6 March counts as crossing.
    for (const Case& c : cases) {
        EXPECT_EQ(DateUtils::datesIsAcrossWeek(c.earlier, c.later), c.across)
            << fields(c.earlier) << " -> " << fields(c.later);
    }
}

}  // namespace
