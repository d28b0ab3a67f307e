/*
 * Pins down the text and number conversions of StringUtils, edge cases first. Most tests hold a
 * table of inputs and expected results and walk it with EXPECT, which does not stop at a failure,
 * so one run reports each bad row along with its input. The tests share no state and can run in
 * any order. Rules recur across groups: an empty text still splits into one piece, so it reads
 * back as a list of one zero, and numbers too large for their type clamp to its limits instead of
 * wrapping.
 */
#include "util/StringUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Ko::StringUtils;
using ::testing::ElementsAre;
using Pieces = std::vector<std::string>;

struct SplitCase {
    std::string s;
    std::string sep;
    Pieces pieces;
};

TEST(StringUtilsSplit, KeepsEmptyPieces) {
    // Pieces always number one more than the separators found, so "1:2:" ends in an empty piece
    // and "" gives one. Matches are taken from the left and do not overlap: "aaa" at "aa" uses up
    // the first two characters and leaves "" and "a". An empty separator returns the text whole.
    const SplitCase cases[] = {
        {"1:2:3", ":", {"1", "2", "3"}},
        {"1:2:", ":", {"1", "2", ""}},
        {"a::b", ":", {"a", "", "b"}},
        {":", ":", {"", ""}},
        {"", ":", {""}},
        {"abc", ":", {"abc"}},
        {"speed:12;merge:3", ";", {"speed:12", "merge:3"}},
        {"a<>b<>", "<>", {"a", "b", ""}},
        {"aaa", "aa", {"", "a"}},
        {"a", "aa", {"a"}},
        {"1:2:3", "", {"1:2:3"}},
        {"", "", {""}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(StringUtils::split(c.s, c.sep), c.pieces) << '"' << c.s << "\" at \"" << c.sep << '"';
    }
}

struct GroupCase {
    std::string s;
    int n;
    Pieces groups;
};

TEST(StringUtilsSplit, GroupsFromTheRight) {
    // The rightmost group comes first and the last entry takes what is left over: "12345" by 3
    // gives "345", then "12". A size of zero or less returns the whole text as one group.
    const GroupCase cases[] = {
        {"1234567", 3, {"567", "234", "1"}},
        {"123456", 3, {"456", "123"}},
        {"12345", 3, {"345", "12"}},
        {"123", 3, {"123"}},
        {"12", 3, {"12"}},
        {"", 3, {""}},
        {"abcde", 2, {"de", "bc", "a"}},
        {"abc", 1, {"c", "b", "a"}},
        {"abc", 0, {"abc"}},
        {"abc", -2, {"abc"}},
    };
    for (const GroupCase& c : cases) {
        // The int second argument selects the grouping overload; a string there would split at a
        // separator.
        EXPECT_EQ(StringUtils::split(c.s, c.n), c.groups) << '"' << c.s << "\" by " << c.n;
    }
}

struct IntTextCase {
    std::string text;
    int value;
};

TEST(StringUtilsNumbers, Str2intReadsTheLeadingNumberAndClamps) {
    const IntTextCase cases[] = {
        {"", 0},
        {"42", 42},
        {"-42", -42},
        {"+42", 42},
        {"  \t\n12abc", 12},
        {"12 34", 12},
        {"abc", 0},
        {"-", 0},
        {"+-5", 0},
        {"- 5", 0},
        {"0x1A", 0},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const IntTextCase& c : cases) {
        EXPECT_EQ(StringUtils::str2int(c.text), c.value) << '"' << c.text << '"';
        // Stream extraction is the reference the stored texts were written for.
        std::istringstream in(c.text);
        // The initial 0 matters for the empty text: extraction then fails before it parses
        // anything and leaves the variable untouched.
        int streamed = 0;
        in >> streamed;
        EXPECT_EQ(StringUtils::str2int(c.text), streamed) << '"' << c.text << '"';
    }
}

struct LongTextCase {
    std::string text;
    long long value;
};

TEST(StringUtilsNumbers, String2longCountsNonDigitsAsZeroAndClamps) {
    // Each character shifts the value one decimal place, and a non-digit adds 0: "1a3" goes 1, 10,
    // 103. A minus sign is such a character too, so "-5" gives 5. The last row ends just 7 below
    // LLONG_MAX and must not clamp.
    const LongTextCase cases[] = {
        {"", 0},
        {"123", 123},
        {"1a3", 103},
        {"-5", 5},
        {"12.5", 1205},
        {"9223372036854775807", LLONG_MAX},
        {"9223372036854775808", LLONG_MAX},
        {"99999999999999999999999999", LLONG_MAX},
        {"922337203685477580x", 9223372036854775800LL},
    };
    for (const LongTextCase& c : cases) EXPECT_EQ(StringUtils::string2long(c.text), c.value) << c.text;
    EXPECT_EQ(StringUtils::long2string(-1234567890123LL), "-1234567890123");
    // LLONG_MIN has no positive counterpart in long long, so code that negates first would
    // overflow here.
    EXPECT_EQ(StringUtils::long2string(LLONG_MIN), "-9223372036854775808");
}

TEST(StringUtilsNumbers, Str2boolAcceptsOnlyExactTrue) {
    EXPECT_TRUE(StringUtils::str2bool("true"));
    for (const char* t : {"True", "TRUE", "1", "true ", "", "false"}) EXPECT_FALSE(StringUtils::str2bool(t)) << t;
}

TEST(StringUtilsLists, IntListsRoundTripThroughColons) {
    EXPECT_EQ(StringUtils::intAry2string({3, 0, 0, 1}), "3:0:0:1");
    EXPECT_EQ(StringUtils::intAry2string({-7}), "-7");
    EXPECT_THAT(StringUtils::string2intAry("3:0:0:1"), ElementsAre(3, 0, 0, 1));
    // An empty list therefore cannot survive a round trip through text.
    EXPECT_THAT(StringUtils::string2intAry(""), ElementsAre(0));
    EXPECT_THAT(StringUtils::string2intAry("1::x:-4:"), ElementsAre(1, 0, 0, -4, 0));
    // Clamping applies to each element, and the ones after it are still read.
    EXPECT_THAT(StringUtils::string2intAry("99999999999:1"), ElementsAre(INT_MAX, 1));
}

TEST(StringUtilsCharacters, SingleCharacterTexts) {
    EXPECT_EQ(StringUtils::charToString('x'), "x");
    // The length is given explicitly because a plain literal would end at the zero byte and
    // compare as empty.
    EXPECT_EQ(StringUtils::charToString('\0'), std::string(1, '\0'));
    EXPECT_THAT(StringUtils::stringToVectorString("ab1"), ElementsAre("a", "b", "1"));
    EXPECT_TRUE(StringUtils::stringToVectorString("").empty());
}

TEST(StringUtilsCharacters, SplitFromTailDropsTrailingCopies) {
    struct Case {
        std::string s, c, result;
    };
    // Only a one-character second argument strips anything: "1200" keeps its zeros when given
    // "00", and an empty one changes nothing either.
    const Case cases[] = {
        {"12.500", "0", "12.5"}, {"000", "0", ""},     {"", "0", ""},
        {"12.5", "0", "12.5"},   {"1200", "00", "1200"}, {"1200", "", "1200"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringUtils::splitFromTail(c.s, c.c), c.result) << c.s << " / " << c.c;
}

TEST(StringUtilsUnits, TwoStepFormWithComma) {
    struct Case {
        long long n;
        const char* text;
    };
    // Thousands are cut off, not rounded, until the value is below 1,000,000: 1234567 becomes 1234
    // with one step, hence "1,234K". 999999 is the largest value without a unit.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234, "1,234"},
        {999999, "999,999"},
        {1000000, "1,000K"},
        {1234567, "1,234K"},
        {123456789012LL, "123,456M"},
        {1234567890123LL, "1,234B"},
        {1234567890123456LL, "1,234T"},
        {1234567890123456789LL, "1,234q"},
        {LLONG_MAX, "9,223q"},
        {-1234, "-1,234"},
        {-1234567, "-1,234K"},
        {LLONG_MIN, "-9,223q"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringUtils::long2StringWithUnitByTwoStep(c.n), c.text) << c.n;
}

TEST(StringUtilsScience, ExpandsConfigurationNumbers) {
    struct Case {
        std::string t, result;
    };
    // The point moves by the exponent and whatever remains behind it is dropped: "1.2345e+2" is
    // 123.45 and gives "123". Leading zeros survive, as "0500" shows.
    const Case cases[] = {
        {"1.5e+3", "1500"},
        {"1.2345e+2", "123"},
        {"1.2345e+4", "12345"},
        {"12.5", "12"},
        {"1500", "1500"},
        {"", ""},
        {"1.5e+0", "1"},
        {"2.5e3", "2500"},
        {"15.0e-1", "1"},
        {"1.5e-3", "0"},
        {"1.e+2", "100"},
        {".5e+1", "5"},
        {"1.5e+30", "1500000000000000000000000000000"},
        {"0.5e+3", "0500"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringUtils::scienceNumToStringNum(c.t), c.result) << c.t;
}

TEST(StringUtilsScience, HugeExponentsStopAtBigNumCapacity) {
    // Results hold at most 2000 digits: 1.0e+1999 just fits, while 1.0e+2000 would need 2001 and
    // becomes all nines.
    const std::string largest(2000, '9');
    EXPECT_EQ(StringUtils::scienceNumToStringNum("1e+999999999"), "1e+999999999");  // no "."
    EXPECT_EQ(StringUtils::scienceNumToStringNum("1.0e+999999999"), largest);
    EXPECT_EQ(StringUtils::scienceNumToStringNum("1.5e+99999999999999"), largest);
    EXPECT_EQ(StringUtils::scienceNumToStringNum("0.0e+999999999"), "0");
    EXPECT_EQ(StringUtils::scienceNumToStringNum("1.0e+1999"), "1" + std::string(1999, '0'));
    EXPECT_EQ(StringUtils::scienceNumToStringNum("1.0e+2000"), largest);
    // Leading zeros do not count against the capacity.
    EXPECT_EQ(StringUtils::scienceNumToStringNum("0.5e+2000"), "5" + std::string(1999, '0'));
    // The fraction is longer than the shift, so the 2501 integer digits come from the text itself
    // without zero padding, and the limit must still apply.
    const std::string longFraction = "1." + std::string(3000, '2') + "e+2500";
    EXPECT_EQ(StringUtils::scienceNumToStringNum(longFraction), largest);
}

TEST(StringUtilsDigits, LeadingZerosGoAndOneDigitStays) {
    // An all-zero text keeps one digit, but an empty text stays empty and does not become "0".
    const struct {
        const char* t;
        const char* result;
    } cases[] = {
        {"0012", "12"}, {"000000001200", "1200"}, {"1200", "1200"}, {"000", "0"}, {"0", "0"},
        {"", ""},       {"0500", "500"},          {"00a1", "a1"},    // not digits: BigNum reads such a text as 0
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::withoutLeadingZeros(c.t), c.result) << c.t;
}

}  // namespace
