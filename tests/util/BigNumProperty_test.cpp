// BigNum against GMP on random values of 1 to 200 digits.
#include <gmp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/Random.h"
#include "util/BigNum.h"
#include "util/StringUtils.h"

namespace {

// A GMP integer with value semantics, just enough for the checks below.
class Mpz {
public:
    // Zero until a result is written through get(). The constructors initialise m_v exactly once
    // each, which is what lets the destructor call mpz_clear without a check.
    Mpz() { mpz_init(m_v); }
    // Reads base 10. mpz_init_set_str initialises m_v even if the text does not parse, so the
    // destructor still has something valid to clear.
    explicit Mpz(const std::string& text) { mpz_init_set_str(m_v, text.c_str(), 10); }
    Mpz(const Mpz& o) { mpz_init_set(m_v, o.m_v); }
    // A memberwise copy would leave two objects holding the same limb pointer and freeing it
    // twice. The checks only need copy construction, so assignment is ruled out.
    Mpz& operator=(const Mpz&) = delete;
    ~Mpz() { mpz_clear(m_v); }
    // mpz_t is an array of one struct and decays to this pointer, so GMP functions write their
    // result straight into the object.
    mpz_ptr get() { return m_v; }
    mpz_srcptr get() const { return m_v; }
    std::string str() const {
        // mpz_sizeinbase leaves out the sign and the final NUL, hence the 2 extra characters. It
        // may also count one digit too many.
        std::vector<char> buf(mpz_sizeinbase(m_v, 10) + 2);
        mpz_get_str(buf.data(), 10, m_v);
        // The string is built up to the NUL, so unused characters at the end of the buffer do not
        // show up in it.
        return buf.data();
    }

private:
    mpz_t m_v;
};

// 1000^groups, computed as 10^(3 x groups): 2 groups give 10^6, 0 groups give 1.
Mpz pow1000(int groups) {
    Mpz r;
    mpz_ui_pow_ui(r.get(), 10, 3 * static_cast<unsigned long>(groups));
    return r;
}

class BigNumVsGmp : public ::testing::Test {
protected:
    // A decimal text of 1 to 200 digits without leading zeros; lengths uniform.
    std::string randomText(int maxDigits = 200) {
        // The length is drawn before the digits. Drawing the value itself evenly would make nearly
        // every text close to maxDigits long and leave short numbers untested.
        const int length = std::uniform_int_distribution<int>(1, maxDigits)(m_rng);
        std::string s(static_cast<size_t>(length), '0');
        std::uniform_int_distribution<int> digit(0, 9);
        for (char& c : s) c = static_cast<char>('0' + digit(m_rng));
        // Only longer texts are corrected, so a lone "0" stays possible and zero takes part in the
        // tests.
        if (length > 1 && s[0] == '0') s[0] = '1';
        return s;
    }
    // Decodes "head" + unit letters into the power of 1000 the letters stand for.
    static int unitGroups(const std::string& unit) {
        int groups = 0;
        for (char c : unit) {
            // The position gives the power: K is 1, M is 2, up to Q at 6. Letters add up, so "KT"
            // is 1 + 4 = 5 groups. Any other character makes find return npos, which becomes -1
            // and adds 0.
            const std::string letters = "KMBTqQ";
            groups += static_cast<int>(letters.find(c)) + 1;
        }
        return groups;
    }
    // head x 1000^g <= x < (head + 1) x 1000^g: the form names x without rounding.
    static void expectTruncatedForm(const std::string& head, int groups, const Mpz& x) {
        // With head "12" and 1 group the bounds are 12000 and 13000: 12999 passes, while 13000
        // fails because the upper bound is exclusive. Rounding 12999 up to "13" would fail at the
        // lower bound.
        Mpz low(head);
        Mpz scale = pow1000(groups);
        mpz_mul(low.get(), low.get(), scale.get());
        Mpz high(head);
        mpz_add_ui(high.get(), high.get(), 1);
        mpz_mul(high.get(), high.get(), scale.get());
        EXPECT_LE(mpz_cmp(low.get(), x.get()), 0) << head << " g" << groups << " for " << x.str();
        EXPECT_GT(mpz_cmp(high.get(), x.get()), 0) << head << " g" << groups << " for " << x.str();
    }

    static constexpr int kRounds = 400;
    // The seed is fixed and googletest builds a new fixture for each test, so a test sees the same
    // numbers whichever other tests run before it.
    std::mt19937 m_rng{12345};
};

TEST_F(BigNumVsGmp, TextsRoundTrip) {
    for (int i = 0; i < kRounds; ++i) {
        const std::string s = randomText();
        EXPECT_EQ(BigNum(s).getValueStr(), s);
        // Checks the reference side too: the other tests compare against Mpz's text, so it must
        // survive a round trip itself.
        EXPECT_EQ(Mpz(s).str(), s);
    }
}

TEST_F(BigNumVsGmp, SumsAndSignedDifferences) {
    for (int i = 0; i < kRounds; ++i) {
        const std::string a = randomText();
        // Every fourth round subtracts a number from itself, since long random texts would hardly
        // ever give a difference of zero.
        const std::string b = i % 4 == 0 ? a : randomText();
        Mpz sum, diff;
        mpz_add(sum.get(), Mpz(a).get(), Mpz(b).get());
        mpz_sub(diff.get(), Mpz(a).get(), Mpz(b).get());
        EXPECT_EQ((BigNum(a) + BigNum(b)).getValueStr(), sum.str());
        const BigNum d = BigNum(a) - BigNum(b);
        EXPECT_EQ(d.getValueStr(), diff.str());
        EXPECT_EQ(d > 0, mpz_sgn(diff.get()) > 0);
        EXPECT_EQ(BigNum(0) > d, mpz_sgn(diff.get()) < 0);
        // Signed operands: (a - b) + b and (a - b) - a.
        EXPECT_EQ((d + BigNum(b)).getValueStr(), Mpz(a).str());
        Mpz minusB;
        mpz_neg(minusB.get(), Mpz(b).get());
        // (a - b) - a must be -b. For b = 0 GMP prints "0", so BigNum must not print a minus sign
        // before zero.
        EXPECT_EQ((d - BigNum(a)).getValueStr(), minusB.str());
    }
}

// Carries that must run through long stretches of 9999s, starting and ending
// on either side of the limb groups the sum works in, with operands of equal
// and of different lengths.
TEST_F(BigNumVsGmp, CarriesRunThroughNinesAcrossLimbGroups) {
    // The counts are runs of four digits. Most sit just below, at and just above 4, 8, 16, 32 and
    // 64, where a carry ends inside a group, fills it or enters the next.
    for (int nines : {1, 3, 4, 7, 8, 9, 15, 16, 17, 31, 32, 33, 64, 65, 250, 499}) {
        const std::string run(4 * static_cast<size_t>(nines), '9');
        // In the third pair both numbers are equally long and the carry starts at the last digit:
        // 59999 + 50001 = 110000 for one run. The last pair starts the carry one limb further up.
        const std::string cases[][2] = {
            {run, "1"},
            {"1" + run, "1"},
            {"5" + run, "5" + std::string(run.size() - 1, '0') + "1"},
            {run, run},
            {"12" + run, "12345"},
            {run + "0000", "10000"},
        };
        for (const auto& c : cases) {
            Mpz sum;
            mpz_add(sum.get(), Mpz(c[0]).get(), Mpz(c[1]).get());
            // Reached with 499 runs in the last pair: 1996 nines and 4 zeros plus 10000 make
            // 10^2000, which has 2001 digits.
            if (sum.str().size() > 2000) continue;  // beyond capacity: saturation has its own test
            EXPECT_EQ((BigNum(c[0]) + BigNum(c[1])).getValueStr(), sum.str()) << nines << " nines";
            // The same sum with the operands exchanged, so the longer number is once on the left
            // and once on the right.
            EXPECT_EQ((BigNum(c[1]) + BigNum(c[0])).getValueStr(), sum.str()) << nines << " nines";
        }
    }
}

// Borrows that must run through long stretches of zero limbs, across the
// limb groups the difference works in, both ways round (a negative result too).
TEST_F(BigNumVsGmp, BorrowsRunThroughZerosAcrossLimbGroups) {
    for (int zeros : {1, 3, 4, 7, 8, 9, 15, 16, 17, 31, 32, 33, 64, 65, 250, 498}) {
        const std::string run(4 * static_cast<size_t>(zeros), '0');
        // The second pair leaves a tiny result after a borrow through the whole number: 500000003
        // - 499999999 = 4 for one zero limb. The last pair differs only in its final limb, so
        // everything above must cancel.
        const std::string cases[][2] = {
            {"1" + run, "1"},
            {"5" + run + "0003", "4" + std::string(run.size(), '9') + "9999"},
            {"7" + run + "0000", "12345"},
            {"2" + run, "1" + run},
            {"3" + run + "0001", "3" + run + "0002"},
        };
        for (const auto& c : cases) {
            for (int swap = 0; swap < 2; ++swap) {
                const std::string& a = c[swap];
                const std::string& b = c[1 - swap];
                Mpz diff;
                mpz_sub(diff.get(), Mpz(a).get(), Mpz(b).get());
                EXPECT_EQ((BigNum(a) - BigNum(b)).getValueStr(), diff.str()) << zeros << " zero limbs";
            }
        }
    }
}

TEST_F(BigNumVsGmp, ScalingByFactorsWithThreeDecimals) {
    std::uniform_int_distribution<int> thousandths(0, 100000);
    for (int i = 0; i < kRounds; ++i) {
        const std::string a = randomText();
        // Factors run from 0 to 100 in steps of a thousandth. Only hundredths count: 1.239 becomes
        // 123, so 1000 x 1.239 must give 1230.
        const float f = static_cast<float>(thousandths(m_rng)) / 1000.0f;
        // The precision decides which whole number is left: 0.29f x 100 rounds to 29 as a float,
        // but is 28.9999992 as a double and would be cut to 28.
        const float product = f * 100.0f;  // the factor's definition: single precision
        Mpz expected(a);
        mpz_mul_ui(expected.get(), expected.get(), static_cast<unsigned long>(product));
        mpz_fdiv_q_ui(expected.get(), expected.get(), 100);
        EXPECT_EQ((BigNum(a) * f).getValueStr(), expected.str()) << a << " * " << f;
    }
}

TEST_F(BigNumVsGmp, ScalingByFactorsBeyondInt) {
    // The lowest factor, about 2.5 x 10^7, gives 2.5 x 10^9 after the multiplication by 100,
    // already above the largest 32-bit int. The highest gives 10^38, still within the range of a
    // float.
    std::uniform_real_distribution<float> exponent(7.4f, 36.0f);
    for (int i = 0; i < kRounds; ++i) {
        const std::string a = randomText();
        const float f = std::pow(10.0f, exponent(m_rng));
        Mpz expected(a);
        Mpz m;
        // Floats of this size are whole numbers and widen to double exactly, so GMP receives the
        // very multiplier without any loss.
        mpz_set_d(m.get(), static_cast<double>(f * 100.0f));
        mpz_mul(expected.get(), expected.get(), m.get());
        mpz_fdiv_q_ui(expected.get(), expected.get(), 100);
        EXPECT_EQ((BigNum(a) * f).getValueStr(), expected.str()) << a << " * " << f;
    }
}

TEST_F(BigNumVsGmp, Comparisons) {
    for (int i = 0; i < kRounds; ++i) {
        // Short texts make equal values and equal lengths common.
        const int digits = i % 2 == 0 ? 3 : 200;
        const std::string a = randomText(digits);
        const std::string b = randomText(digits);
        const std::string c = randomText(digits);
        // Negative values come from subtraction, as in the game.
        const BigNum x = BigNum(a) - BigNum(c);
        const BigNum y = BigNum(b) - BigNum(c);
        Mpz mx, my;
        mpz_sub(mx.get(), Mpz(a).get(), Mpz(c).get());
        mpz_sub(my.get(), Mpz(b).get(), Mpz(c).get());
        const int order = mpz_cmp(mx.get(), my.get());
        EXPECT_EQ(x > y, order > 0) << mx.str() << " vs " << my.str();
        EXPECT_EQ(y > x, order < 0) << mx.str() << " vs " << my.str();
        EXPECT_EQ(x == y, order == 0) << mx.str() << " vs " << my.str();
        // An int between -500 and 499, so that the comparison with a plain int meets both signs.
        const int n = std::atoi(b.substr(0, 3).c_str()) - 500;
        EXPECT_EQ(x > n, mpz_cmp_si(mx.get(), n) > 0) << mx.str() << " vs " << n;

        // Values that share all digits but one, anywhere: long equal runs.
        std::string twin = c;
        const size_t at = std::uniform_int_distribution<size_t>(0, twin.size() - 1)(m_rng);
        // Adds 1 to 9 modulo 10, so the digit always changes. At position 12 the step is 1 + 12 %
        // 9 = 4, and an 8 becomes 2.
        twin[at] = static_cast<char>('0' + (twin[at] - '0' + 1 + static_cast<int>(at % 9)) % 10);
        // At position 0 the step is 1, so only a leading 9 turns into 0. The 1 put there still
        // differs from that 9, and twin never equals c.
        if (twin.size() > 1 && twin[0] == '0') twin[0] = '1';
        const int twinOrder = mpz_cmp(Mpz(twin).get(), Mpz(c).get());
        EXPECT_EQ(BigNum(twin) > BigNum(c), twinOrder > 0) << twin << " vs " << c;
        EXPECT_EQ(BigNum(c) > BigNum(twin), twinOrder < 0) << twin << " vs " << c;
        EXPECT_EQ(BigNum(twin) == BigNum(c), twinOrder == 0) << twin << " vs " << c;
    }
}

TEST_F(BigNumVsGmp, UnitFormsNameTheValueWithoutRounding) {
    for (int i = 0; i < kRounds; ++i) {
        const std::string a = randomText();
        const Mpz x(a);
        const std::string one = BigNum::simpleToOneStepWithUnit(BigNum(a));
        // npos when there is no unit. The substr below then takes the whole text as the head, and
        // the group count is 0.
        const size_t unitAt = one.find_first_not_of("0123456789");
        const std::string head = one.substr(0, unitAt);
        ASSERT_FALSE(head.empty()) << one;
        EXPECT_LE(head.size(), 3u) << one;
        EXPECT_TRUE(head.size() == 1 || head[0] != '0') << one;
        expectTruncatedForm(head, unitAt == std::string::npos ? 0 : unitGroups(one.substr(unitAt)), x);

        const std::string two = BigNum::simpleToTwoStepsWithUnit(BigNum(a));
        // Up to three digits there is nothing to split: the text comes back unchanged and has no
        // comma to look for.
        if (a.size() <= 3) {
            EXPECT_EQ(two, a);
            continue;
        }
        const size_t comma = two.find(',');
        ASSERT_NE(comma, std::string::npos) << two;
        const size_t twoUnitAt = two.find_first_not_of("0123456789", comma + 1);
        // Without a unit twoUnitAt is npos and the count becomes huge, which substr cuts at the
        // end of the text.
        const std::string lower = two.substr(comma + 1, twoUnitAt - comma - 1);
        EXPECT_EQ(lower.size(), 3u) << two;
        EXPECT_LE(comma, 3u) << two;
        const int groups = twoUnitAt == std::string::npos ? 0 : unitGroups(two.substr(twoUnitAt));
        // Both parts are read as one number: "1,234K" stands for 1234 x 1000 and so fits 1234000
        // to 1234999.
        expectTruncatedForm(two.substr(0, comma) + lower, groups, x);
    }
}

TEST_F(BigNumVsGmp, TwoStepFormMatchesThe64BitOne) {
    std::uniform_int_distribution<long long> any(0, std::numeric_limits<long long>::max());
    for (int i = 0; i < kRounds; ++i) {
        // The shift spreads the values over all magnitudes, down to 0 or 1. Unshifted, about nine
        // draws in ten would have 19 digits. C++17 evaluates the left operand first, which keeps
        // the sequence repeatable.
        const long long v = any(m_rng) >> std::uniform_int_distribution<int>(0, 62)(m_rng);
        const std::string s = Ko::StringUtils::long2string(v);
        EXPECT_EQ(BigNum::simpleToTwoStepsWithUnit(BigNum(s)), Ko::StringUtils::long2StringWithUnitByTwoStep(v))
            << s;
    }
}

TEST_F(BigNumVsGmp, RatioPairDropsTheSameDigitsFromBoth) {
    for (int i = 0; i < kRounds; ++i) {
        const std::string a = randomText(i % 2 == 0 ? 30 : 200);
        const std::string b = randomText(i % 2 == 0 ? 30 : 200);
        const size_t longer = std::max(a.size(), b.size());
        Mpz qa(a), qb(b);
        // 18 digits always fit a long long, 19 may not. With 20 and 17 digits both lose their last
        // two, leaving 18 and 15. A number with no more digits than are dropped becomes 0.
        if (longer > 18) {
            Mpz divisor;
            mpz_ui_pow_ui(divisor.get(), 10, longer - 18);
            mpz_tdiv_q(qa.get(), qa.get(), divisor.get());
            mpz_tdiv_q(qb.get(), qb.get(), divisor.get());
        }
        const std::vector<long long> pair = BigNum::twoBigNumsToLongLongNums(BigNum(a), BigNum(b));
        ASSERT_EQ(pair.size(), 2u);
        EXPECT_EQ(std::to_string(pair[0]), qa.str()) << a << " : " << b;
        EXPECT_EQ(std::to_string(pair[1]), qb.str()) << a << " : " << b;
    }
}

TEST_F(BigNumVsGmp, RandomDrawsStayInBoundsWithoutLeadingZeros) {
    // BigNum::random does not draw from m_rng, so the shared generator needs a fixed seed of its
    // own.
    sky::seedRandom(7);
    for (int i = 0; i < kRounds; ++i) {
        const std::string a = randomText();
        const std::string b = randomText();
        const BigNum r = BigNum::random(BigNum(a), BigNum(b));
        const std::string s = r.getValueStr();
        ASSERT_FALSE(s.empty());
        EXPECT_TRUE(s.size() == 1 || s[0] != '0') << s;
        const Mpz mr(s);
        // The bounds are passed in whatever order they were drawn, so the smaller one is found
        // here. Both ends count as inside.
        const Mpz lo(mpz_cmp(Mpz(a).get(), Mpz(b).get()) < 0 ? a : b);
        const Mpz hi(mpz_cmp(Mpz(a).get(), Mpz(b).get()) < 0 ? b : a);
        EXPECT_GE(mpz_cmp(mr.get(), lo.get()), 0) << s << " below " << lo.str();
        EXPECT_LE(mpz_cmp(mr.get(), hi.get()), 0) << s << " above " << hi.str();
    }
}

TEST_F(BigNumVsGmp, RandomDrawsGiveEveryLengthAboutEquallyOften) {
    sky::seedRandom(11);
    struct Range {
        const char* lo;
        const char* hi;
    };
    // These span 3, 5 and 9 lengths. An even draw over the values would give five digits about
    // nine times in ten for 3 to 99999. In 5 to 100 the only value with three digits is 100
    // itself.
    const Range ranges[] = {{"5", "100"}, {"3", "99999"}, {"123", "45678901234"}};
    const int draws = 6000;
    for (const Range& range : ranges) {
        std::map<size_t, int> byLength;
        for (int i = 0; i < draws; ++i) ++byLength[BigNum::random(BigNum(range.lo), BigNum(range.hi)).getValueStr().size()];
        const size_t lengths = std::string(range.hi).size() - std::string(range.lo).size() + 1;
        // The map holds only lengths that occurred, so a length that was never drawn shows up here
        // and not in the loop below.
        ASSERT_EQ(byLength.size(), lengths) << range.lo << ".." << range.hi;
        const double expected = static_cast<double>(draws) / static_cast<double>(lengths);
        for (const auto& [length, count] : byLength) {
            // For three lengths 2000 draws each are expected, and 1700 to 2300 pass.
            EXPECT_NEAR(count, expected, expected * 0.15) << "length " << length << " in " << range.lo << ".." << range.hi;
        }
    }
}

}  // namespace
