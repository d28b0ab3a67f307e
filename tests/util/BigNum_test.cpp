/*
 * Pins down BigNum with chosen values: how it is stored, how it prints, and what it does at zero,
 * below zero, with empty or zero-padded text and at its capacity. A value is a row of limbs of
 * four decimal digits, lowest first, with a minus sign carried by the top limb. Two values can be
 * equal as numbers and still differ in limbs, so tests that depend on the storage look at the
 * limbs as well as the text. The cases sit in tables that a loop runs through, with the input as
 * the failure message, and tests that draw random values seed the generator first.
 */
#include "util/BigNum.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "base/Random.h"
#include "BigNumProbe.h"

namespace {

using ::testing::ElementsAre;
using ::testing::Each;

// The largest value: 500 limbs of 9999. Anything beyond it is held at this text.
const std::string kLargestText(2000, '9');

std::vector<int> limbsOf(const BigNum& x) { return BigNumProbe::limbs(x); }

// 10^n, which has n + 1 digits: pow10(1999) is the largest power of ten that fits.
std::string pow10(int n) { return "1" + std::string(static_cast<size_t>(n), '0'); }

struct IntCase {
    int n;
    const char* text;
    std::vector<int> limbs;
};

TEST(BigNumConstruction, FromIntUsesOnlyTheLimbsItNeeds) {
    // 123456789 splits from the right into 6789, 2345 and 1. For negatives only the top limb is
    // negated, so -19995 is 9995 and -1. INT_MIN is here because its magnitude does not fit an
    // int.
    const IntCase cases[] = {
        {0, "0", {0}},
        {9999, "9999", {9999}},
        {10000, "10000", {0, 1}},
        {123456789, "123456789", {6789, 2345, 1}},
        {INT_MAX, "2147483647", {3647, 4748, 21}},
        {-1, "-1", {-1}},
        {-19995, "-19995", {9995, -1}},
        {INT_MIN, "-2147483648", {3648, 4748, -21}},
    };
    for (const IntCase& c : cases) {
        const BigNum x(c.n);
        EXPECT_EQ(x.getValueStr(), c.text) << c.n;
        EXPECT_EQ(limbsOf(x), c.limbs) << c.n;
    }
    // A default value is zero with one limb, unlike the value of an empty text, which has none.
    EXPECT_THAT(limbsOf(BigNum()), ElementsAre(0));
}

struct TextCase {
    std::string text;
    std::vector<int> limbs;
    std::string printed;
};

TEST(BigNumConstruction, FromTextKeepsLeadingZerosAndReadsDamageAsZero) {
    // The text's length sets the number of limbs, so five digits take two even in "00005".
    // Printing pads every limb but the top one to four digits, which brings the zeros back: "0"
    // and "0005". One bad character makes the whole value zero. The last text has a zero byte
    // inside, hence the explicit length; its literal is split so that the 3 is not read as part of
    // the escape.
    const TextCase cases[] = {
        {"12345", {2345, 1}, "12345"},
        {"00005", {5, 0}, "00005"},
        {"000000005", {5, 0, 0}, "000000005"},
        {"", {}, ""},
        {"12a4", {0}, "0"},
        {"-5", {0}, "0"},
        {" 5", {0}, "0"},
        {"1e5", {0}, "0"},
        {std::string("12\0" "3", 4), {0}, "0"},
    };
    for (const TextCase& c : cases) {
        const BigNum x(c.text);
        EXPECT_EQ(limbsOf(x), c.limbs) << c.text;
        EXPECT_EQ(x.getValueStr(), c.printed) << c.text;
    }
    EXPECT_EQ(BigNum("12345").getValueStr(), "12345");  // the char* constructor
}

TEST(BigNumConstruction, TextBeyondCapacitySaturates) {
    const BigNum tooLong(std::string(2001, '1'));
    // The digits were all ones: text that is too long gives the largest value, not its first or
    // last 2000 digits.
    EXPECT_EQ(tooLong.getValueStr(), kLargestText);
    EXPECT_THAT(limbsOf(tooLong), Each(9999));
    EXPECT_EQ(limbsOf(tooLong).size(), 500u);

    // Leading zeros beyond capacity go; the value itself still fits.
    const BigNum padded(std::string(3000, '0') + "7");
    std::vector<int> expected(500, 0);
    expected[0] = 7;
    // Only the zeros that do not fit are dropped; the rest still fill all 500 limbs.
    EXPECT_EQ(limbsOf(padded), expected);
    // 2001 characters, of which the first is a zero. Dropping it leaves exactly 2000 digits.
    EXPECT_EQ(BigNum("0" + pow10(1999)).getValueStr(), pow10(1999));
}

TEST(BigNumCopy, CopiesTheValue) {
    const BigNum x("123456789012345678901234567890");
    BigNum y(x);
    BigNum z;
    z = y;
    // Compilers warn about a plain z = z; going through a reference makes the same assignment
    // without that.
    const BigNum& same = z;
    z = same;  // self-assignment keeps the value
    EXPECT_EQ(z, x);
    EXPECT_EQ(z.getValueStr(), "123456789012345678901234567890");
    z = BigNum(7);
    // z held eight limbs before, so the assignment has to shorten it too.
    EXPECT_EQ(limbsOf(z), std::vector<int>{7});
}

struct ArithmeticCase {
    std::string x;
    std::string y;
    std::string result;
};

TEST(BigNumAddition, CarriesAndKeepsOperandLength) {
    // In 50009999 + 49990001 the low limbs make 10000, leaving 0 and a carry; 5000 + 4999 + 1 does
    // the same, and the last carry becomes a new limb. A sum is never shorter than its longer
    // operand, so "00005" + "1" keeps its zeros, and two empty values stay empty.
    const ArithmeticCase cases[] = {
        {"9999", "1", "10000"},
        {"99999999", "1", "100000000"},
        {"1", "99999999", "100000000"},
        {"50009999", "49990001", "100000000"},  // a carry rippling through 9999
        {"123450009999", "49990001", "123500000000"},
        {"0", "0", "0"},
        {"00005", "1", "00006"},
        {"", "5", "5"},
        {"5", "", "5"},
        {"", "", ""},
        {"123456789012345678901234567890", "987654321098765432109876543210", "1111111110111111111011111111100"},
    };
    for (const ArithmeticCase& c : cases) {
        EXPECT_EQ((BigNum(c.x) + BigNum(c.y)).getValueStr(), c.result) << c.x << " + " << c.y;
    }
    EXPECT_THAT(limbsOf(BigNum(9999) + BigNum(1)), ElementsAre(0, 1));
    EXPECT_THAT(limbsOf(BigNum(99999999) + BigNum(1)), ElementsAre(0, 0, 1));
}

// The sum reads and writes whole groups of limbs without masks, so every
// value, whichever operation made it, keeps zeros after its limbs up to the
// end of their group. Stale limbs are planted first where results land.
TEST(BigNumStorage, EveryResultKeepsZerosAfterItsLimbs) {
    const std::string nines32(32, '9');  // eight limbs: one whole group
    // Fifteen limbs of 7777. The "copy" row puts a one-limb value over them, so a copy that moved
    // only the used limbs would leave sevens in the rest of the first group.
    BigNum dirty(std::string(60, '7'));
    const struct {
        const char* what;
        BigNum value;
    } results[] = {
        {"default", BigNum()},
        {"int", BigNum(123456789)},
        {"negative int", BigNum(-5)},
        {"text", BigNum("123456789")},
        {"empty text", BigNum("")},
        {"damaged text", BigNum("12x4")},
        {"copy", dirty = BigNum("42")},
        {"sum", BigNum("99999999") + BigNum("1")},
        {"sum into a new group", BigNum(nines32) + BigNum(1)},
        {"sum of unequal lengths", BigNum(nines32) + BigNum("123")},
        {"difference that drops limbs", BigNum(nines32 + "1") - BigNum(nines32 + "0")},
        {"negative difference", BigNum("5") - BigNum(nines32)},
        {"scaled", BigNum(nines32) * 0.5f},
        {"scaled beyond int", BigNum(nines32) * 1e20f},
        {"saturated", BigNum(std::string(2001, '9'))},
        {"saturated sum", BigNum(std::string(2000, '9')) + BigNum(1)},
    };
    // A value that fills its last group has no padding, and Each accepts that empty list.
    for (const auto& r : results) EXPECT_THAT(BigNumProbe::padding(r.value), Each(0)) << r.what;
}

TEST(BigNumAddition, SaturatesAtCapacity) {
    const BigNum largest(kLargestText);
    EXPECT_EQ((largest + BigNum(1)).getValueStr(), kLargestText);
    EXPECT_EQ((largest + largest).getValueStr(), kLargestText);
    // The true result is -10^2000, one digit too long, so the limit holds below zero as well and
    // the sign stays.
    EXPECT_EQ((BigNum(-1) - largest).getValueStr(), "-" + kLargestText);
    // Just below the limit nothing is lost.
    const BigNum below(std::string(1999, '9'));
    // The carry runs through all 1999 nines and makes a number of 2000 digits, the most that fits.
    EXPECT_EQ((below + BigNum(1)).getValueStr(), pow10(1999));
}

TEST(BigNumSubtraction, IsSignedWithANegatedTopLimb) {
    // 5 - 20000 is worked out as the magnitude 19995 and then negated in its top limb. In
    // 100050000 - 50001 the lowest limb borrows, 5 - 5 - 1 borrows again, and the top 1 is used
    // up, leaving two limbs of 9999. Unlike a sum, a difference drops its leading zeros: "6" -
    // "00005" is "1", and two empty values give "0".
    const ArithmeticCase cases[] = {
        {"5", "5", "0"},
        {"5", "20000", "-19995"},
        {"20000", "5", "19995"},
        {"100000000", "1", "99999999"},
        {"1", "100000000", "-99999999"},
        {"100000000000000000000", "99999999999999999999", "1"},
        {"100050000", "50001", "99999999"},  // a borrow rippling through 0
        {"100000000", "50009999", "49990001"},
        {"00005", "6", "-1"},
        {"6", "00005", "1"},
        {"", "5", "-5"},
        {"", "", "0"},
    };
    for (const ArithmeticCase& c : cases) {
        EXPECT_EQ((BigNum(c.x) - BigNum(c.y)).getValueStr(), c.result) << c.x << " - " << c.y;
    }
    const BigNum d = BigNum(5) - BigNum(20000);
    EXPECT_THAT(limbsOf(d), ElementsAre(9995, -1));
    EXPECT_FALSE(d > 0);
    EXPECT_FALSE(BigNum(5) - BigNum(5) > 0);
    // The top limb falls to zero and must go; left in place it would print as a leading zero and
    // count in comparisons.
    EXPECT_THAT(limbsOf(BigNum(100000000) - BigNum(1)), ElementsAre(9999, 9999));
}

TEST(BigNumSignedArithmetic, NegativeOperandsGiveTheTrueResult) {
    // Values on both sides of zero and of 10000, where a second limb begins. Every pair is tried,
    // so each sign meets each other sign in both orders, and the results are small enough for int
    // arithmetic to supply the answer.
    const int values[] = {-20000, -19995, -10000, -1, 0, 1, 5, 9999, 20000};
    for (int a : values) {
        for (int b : values) {
            EXPECT_EQ((BigNum(a) + BigNum(b)).getValueStr(), std::to_string(a + b)) << a << " + " << b;
            EXPECT_EQ((BigNum(a) - BigNum(b)).getValueStr(), std::to_string(a - b)) << a << " - " << b;
        }
    }
    // A leading-zero operand does not hide the sign of the result.
    EXPECT_EQ((BigNum(-1) - BigNum("00005")).getValueStr(), "-6");
}

struct ScaleCase {
    BigNum x;
    float f;
    std::string result;
};

TEST(BigNumScaling, CountsTwoDecimalsOfTheSinglePrecisionProduct) {
    // The factor times 100 is cut to a whole number, then the product is divided by 100 and cut
    // again. 333 x 0.5 is 333 x 50 / 100 = 166.5, so 166; 0.001 becomes a multiplier of 0.
    // Negative values are cut towards zero: -9997.5 gives -9997. Leading zeros do not survive
    // scaling, and an empty value becomes "0".
    const ScaleCase cases[] = {
        {"100", 1.05f, "104"},
        {"100", 1.3f, "130"},
        {"100", 1.2f, "120"},
        {"100", 6.0f, "600"},
        {"333", 0.5f, "166"},
        {"7", 0.001f, "0"},
        {"123456789", 1.0f, "123456789"},
        {"123456789", 0.0f, "0"},
        {"123456789", -0.0f, "0"},
        {"99999999", 99.99f, "9998999900"},
        {"1", 100.0f, "100"},  // a multiplier of two limbs
        {"12345678901234567890", 1234.56f, "15241481344308148134278"},
        {"00005", 2.0f, "10"},
        {"", 2.0f, "0"},
        {"0", 1e30f, "0"},
        {BigNum(-19995), 0.5f, "-9997"},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_EQ((BigNum(c.x) * c.f).getValueStr(), c.result) << c.x.getValueStr() << " * " << c.f;
    }
    // The two limbs of 10000 shrink to one; the emptied top limb is dropped.
    EXPECT_THAT(limbsOf(BigNum(10000) * 0.01f), ElementsAre(100));
}

TEST(BigNumScaling, FactorsBeyondIntUseTheExactFloatProduct) {
    // 3e9 is a float exactly; 1e32f is 100000003318135351409612647563264.
    EXPECT_EQ((BigNum(7) * 3e7f).getValueStr(), "210000000");
    // 1e30f x 100 gives the float written out above, and cutting its last two digits leaves this.
    EXPECT_EQ((BigNum(1) * 1e30f).getValueStr(), "1000000033181353514096126475632");
    EXPECT_EQ((BigNum(100) * 1e30f).getValueStr(), "100000003318135351409612647563264");
    // The factor times 100 is about 1e38, still below the largest float of about 3.4e38, so the
    // exact path applies and not saturation.
    EXPECT_EQ((BigNum(100) * 1e36f).getValueStr(), "99999996802856924650656260769173209088");
}

TEST(BigNumScaling, InfinitySaturatesAndNanOrNegativeGiveZero) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ((BigNum(5) * inf).getValueStr(), kLargestText);
    EXPECT_EQ((BigNum(5) * 3e37f).getValueStr(), kLargestText);  // finite, but x 100 is not
    // The result is held at the limit with the sign of the value.
    EXPECT_EQ((BigNum(-5) * inf).getValueStr(), "-" + kLargestText);
    EXPECT_EQ((BigNum(5) * std::nanf("")).getValueStr(), "0");
    // A negative factor does not turn the sign; the result is zero, also for minus infinity.
    EXPECT_EQ((BigNum(5) * -1.05f).getValueStr(), "0");
    EXPECT_EQ((BigNum(5) * -inf).getValueStr(), "0");
    EXPECT_EQ((BigNum(kLargestText) * 2.0f).getValueStr(), kLargestText);
    EXPECT_EQ((BigNum(kLargestText) * 1e30f).getValueStr(), kLargestText);
    // The product before the division by 100 has 2002 digits, more than a value can hold, yet the
    // result fits and must come out whole.
    EXPECT_EQ((BigNum(kLargestText) * 1.0f).getValueStr(), kLargestText);
    // Shows that the limit applies after the division. Had the product of 2002 digits been held at
    // 2000 nines first, the result would have far fewer digits. On a small scale: 9999 x 50 / 100
    // is 4999.
    EXPECT_EQ((BigNum(kLargestText) * 0.5f).getValueStr(), "4" + std::string(1999, '9'));
}

struct CompareCase {
    BigNum x;
    BigNum y;
    bool greater;
    bool less;
    bool equal;
};

TEST(BigNumComparison, OrdersSignedValuesAndCountsLeadingZeros) {
    // More limbs outrank fewer among values that are not negative, so "00005" with two limbs is
    // greater than 6, and 0 with one limb is greater than the empty value with none. For negatives
    // the order of the lower limbs turns round: -10001 and -10002 share the top limb -1, and the
    // one with the smaller low limb is greater.
    const CompareCase cases[] = {
        {BigNum(5), BigNum(3), true, false, false},
        {BigNum(10000), BigNum(9999), true, false, false},
        {BigNum(12345), BigNum(12345), false, false, true},
        {BigNum(12345), BigNum(12346), false, true, false},
        {BigNum(20001), BigNum(19999), true, false, false},
        {BigNum(0), BigNum(-1), true, false, false},
        {BigNum(-3), BigNum(-5), true, false, false},
        {BigNum(-9999), BigNum(-10000), true, false, false},
        {BigNum(-10001), BigNum(-10002), true, false, false},
        {BigNum(-19995), BigNum(5) - BigNum(20000), false, false, true},
        {BigNum("00005"), BigNum(6), true, false, false},
        {BigNum("00005"), BigNum(5), true, false, false},
        {BigNum(0), BigNum(""), true, false, false},
        {BigNum(""), BigNum(-1), true, false, false},
        {BigNum(""), BigNum(""), false, false, true},
    };
    for (const CompareCase& c : cases) {
        const std::string pair = c.x.getValueStr() + " vs " + c.y.getValueStr();
        EXPECT_EQ(c.x > c.y, c.greater) << pair;
        // Less-than is asked as greater-than with the sides swapped. With equality tested both
        // ways too, each pair has to be consistent from either side.
        EXPECT_EQ(c.y > c.x, c.less) << pair;
        EXPECT_EQ(c.x == c.y, c.equal) << pair;
        EXPECT_EQ(c.y == c.x, c.equal) << pair;
    }
    EXPECT_TRUE(BigNum(1) > 0);
    EXPECT_FALSE(BigNum(0) > 0);
    EXPECT_TRUE(BigNum(-1) > -2);
    EXPECT_FALSE(BigNum(-1) > -1);
    EXPECT_TRUE(BigNum("123456789012") > INT_MAX);
}

struct UnitCase {
    std::string x;
    std::string oneStep;
    std::string twoSteps;
};

TEST(BigNumUnits, CutDigitsBehindUnitLetters) {
    // One step keeps up to three leading digits and names the power of 1000 behind them. Two steps
    // keep three more digits and so use the next lower unit: 1234567 is "1M" or "1,234K". Past Q
    // the letters combine, so 10^21 is "1QK". Digits are cut, not rounded, and leading zeros count
    // as digits, hence "00K" for "00005".
    const UnitCase cases[] = {
        {"0", "0", "0"},
        {"999", "999", "999"},
        {"1000", "1K", "1,000"},
        {"1234", "1K", "1,234"},
        {"123456", "123K", "123,456"},
        {"999999", "999K", "999,999"},
        {"1000000", "1M", "1,000K"},
        {"1234567", "1M", "1,234K"},
        {"12345678", "12M", "12,345K"},
        {"123456789", "123M", "123,456K"},
        {"1234567890", "1B", "1,234M"},
        {pow10(12), "1T", "1,000B"},
        {pow10(15), "1q", "1,000T"},
        {pow10(18), "1Q", "1,000q"},
        {pow10(21), "1QK", "1,000Q"},
        {pow10(24), "1QM", "1,000QK"},
        {pow10(36), "1QQ", "1,000Qq"},
        {pow10(38), "100QQ", "100,000Qq"},
        {pow10(39), "1QQK", "1,000QQ"},
        {"-19995", "-19K", "-19,995"},
        {"-1234567", "-1M", "-1,234K"},
        {"00005", "00K", "00,005"},
        {"", "", ""},
    };
    for (const UnitCase& c : cases) {
        // Text with a minus sign reads as zero, so negative cases are built from an int.
        const BigNum x = c.x[0] == '-' ? BigNum(std::stoi(c.x)) : BigNum(c.x);
        EXPECT_EQ(BigNum::simpleToOneStepWithUnit(x), c.oneStep) << c.x;
        EXPECT_EQ(BigNum::simpleToTwoStepsWithUnit(x), c.twoSteps) << c.x;
    }
    // The digits behind the kept four are all sevens, so rounding would show up as "1,001q".
    EXPECT_EQ(BigNum::simpleToTwoStepsWithUnit(BigNum("1000" + std::string(15, '7'))), "1,000q");
}

TEST(BigNumRatio, KeepsEighteenDigitsOfTheLongerValue) {
    using Pair = std::vector<long long>;
    // The longer value has 21 digits, so both lose three: 10^19 becomes 10^16 and 10^20 becomes
    // 10^17, and their ratio stays 1 to 10.
    EXPECT_EQ(BigNum::twoBigNumsToLongLongNums(BigNum(pow10(19)), BigNum(pow10(20))),
              (Pair{10000000000000000LL, 100000000000000000LL}));
    EXPECT_EQ(BigNum::twoBigNumsToLongLongNums(BigNum(3), BigNum(7)), (Pair{3, 7}));
    // Exactly 18 digits is still within the limit, so neither value is cut.
    EXPECT_EQ(BigNum::twoBigNumsToLongLongNums(BigNum("999999999999999999"), BigNum(1)),
              (Pair{999999999999999999LL, 1}));
    // 31 digits against 13: the short one is cut to nothing, or to "0" when shorter.
    EXPECT_EQ(BigNum::twoBigNumsToLongLongNums(BigNum(pow10(30)), BigNum(pow10(12))),
              (Pair{100000000000000000LL, 0}));
    // Thirteen digits are dropped here, more than the 5 has, which leaves 0.
    EXPECT_EQ(BigNum::twoBigNumsToLongLongNums(BigNum(5), BigNum(pow10(30))), (Pair{0, 100000000000000000LL}));
    EXPECT_EQ(BigNum::twoBigNumsToLongLongNums(BigNum(kLargestText), BigNum(kLargestText)),
              (Pair{999999999999999999LL, 999999999999999999LL}));
}

class BigNumRandom : public ::testing::Test {
protected:
    // Runs before each test of this group, so each sees the same draws in whatever order the tests
    // run.
    void SetUp() override { sky::seedRandom(20240307); }
};

TEST_F(BigNumRandom, EqualBoundsGiveThatValue) {
    EXPECT_EQ(BigNum::random(BigNum(42), BigNum(42)).getValueStr(), "42");
    // Equal bounds come back as they are, zeros included.
    EXPECT_EQ(BigNum::random(BigNum("00005"), BigNum("00005")).getValueStr(), "00005");
    // As compared values these differ, since "00005" has more limbs, so a number is drawn between
    // them, and it prints without zeros.
    EXPECT_EQ(BigNum::random(BigNum("00005"), BigNum(5)).getValueStr(), "5");
    EXPECT_EQ(BigNum::random(BigNum(0), BigNum(0)).getValueStr(), "0");
}

TEST_F(BigNumRandom, StaysWithinTheBoundsWhicheverComesFirst) {
    std::set<std::string> seen;
    for (int i = 0; i < 400; ++i) {
        // The larger bound comes first on purpose; the draw has to cover 10 to 19 all the same.
        const BigNum r = BigNum::random(BigNum(19), BigNum(10));
        const std::string s = r.getValueStr();
        EXPECT_EQ(s[0], '1') << s;
        EXPECT_FALSE(BigNum(10) > r) << s;
        EXPECT_FALSE(r > BigNum(19)) << s;
        seen.insert(s);
    }
    // With 400 draws over ten values, missing one by chance is next to impossible if all are about
    // equally likely; a count of nine points to a bound that is never drawn.
    EXPECT_EQ(seen.size(), 10u);  // every value in reach
}

TEST_F(BigNumRandom, OddBoundsCountByTheirValue) {
    for (int i = 0; i < 200; ++i) {
        // A negative lower bound gives no negative draws and no zero: only 1, 2 or 3 pass.
        const BigNum fromNegative = BigNum::random(BigNum(-50), BigNum(3));
        EXPECT_TRUE(fromNegative > 0 && BigNum(4) > fromNegative) << fromNegative.getValueStr();
        // The zeros in "0007" add no limb and do not widen the range, which is 7 to 9.
        const BigNum fromPadded = BigNum::random(BigNum("0007"), BigNum(9));
        EXPECT_TRUE(fromPadded > 6 && BigNum(10) > fromPadded) << fromPadded.getValueStr();
        // An empty lower bound behaves like the negative one: 1 or 2, never 0.
        const BigNum fromEmpty = BigNum::random(BigNum(""), BigNum(2));
        EXPECT_TRUE(fromEmpty > 0 && BigNum(3) > fromEmpty) << fromEmpty.getValueStr();
    }
}

}  // namespace
