// Coins, attack values, obstacle life and prices outgrow 64 bits after a few
// hours of play; they are all BigNum values, stored and shown as decimal text.
//
// Thread rule: values are independent of each other; only `random` touches
// shared state (the shared random engine, game thread only).
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "util/BigNumLimbs.h"

/// A decimal big integer of up to 2000 digits: 500 limbs of base 10000, least
/// significant first, held inline. A plain value type with no heap storage; a
/// copy (a by-value argument too) costs only the limbs the value uses.
///
/// Sign: values are non-negative, except the result of a subtraction that
/// would be negative and a value built from a negative int. Those hold their
/// magnitude with the top limb negated, print with a leading "-" and compare
/// below every non-negative value; callers test for them with `> 0` or by
/// looking for "-" in the text. The arithmetic is exact for signed values too.
///
/// Capacity: a text of more than 2000 significant digits, or a sum or product
/// that would need more than 500 limbs, saturates at the largest value that
/// fits (2000 nines; its negative for a negative result). Nothing is ever
/// written past the 500 limbs.
///
/// Texts: digits only. Leading zeros are kept as written ("00005" is held as
/// the limbs 5 and 0: it prints as 00005 and, being longer, compares above 6),
/// as the game's own texts never have them. An empty text is the empty value:
/// it prints as "", counts as 0 in arithmetic and compares below every other
/// non-negative value. Any other character (a damaged stored value, "-"
/// included) makes the whole text read as 0.
class BigNum {
    using Limb = bignum_limbs::Limb;

public:
    static constexpr int CAPACITY = 500;  // limbs
    /// Limbs of storage: the capacity rounded up to whole groups, which the
    /// limb loops read and write at once.
    static constexpr int STORAGE =
        (CAPACITY + bignum_limbs::kGroupLimbs - 1) / bignum_limbs::kGroupLimbs * bignum_limbs::kGroupLimbs;
    static constexpr int BASE = 10000;

    /// 0.
    BigNum() : m_len(1) { std::memset(m_limbs, 0, sizeof(Limb) * bignum_limbs::kGroupLimbs); }
    BigNum(int n);
    BigNum(const char* s);
    BigNum(const std::string& s);
    BigNum(const BigNum& other) : m_len(other.m_len) { copyLimbs(other); }
    BigNum& operator=(const BigNum& other) {
        m_len = other.m_len;
        copyLimbs(other);
        return *this;
    }

    BigNum operator+(const BigNum& y) const;
    /// Signed difference: 5 - 20000 is -19995.
    BigNum operator-(const BigNum& y) const;
    /// floor(x * m / 100) with m = f * 100 computed in single precision and
    /// cut toward zero, so only two decimals count and float rounding decides
    /// them: x * 1.05f scales by 104/100, x * 1.3f by 130/100, x * 0.001f gives
    /// 0. Factors whose m exceeds an int use the exact integer value of that
    /// float product. An infinite product saturates; NaN and negative factors
    /// give 0. A negative x scales its magnitude and keeps its sign.
    BigNum operator*(float f) const;

    bool operator>(const BigNum& y) const;
    bool operator>(int n) const;
    /// Same limb count and the same limbs: 00005 is not 5.
    bool operator==(const BigNum& y) const;

    /// Decimal text; the game stores values in this form.
    std::string getValueStr() const;

    /// A value in [min(a, b), max(a, b)], never with a leading zero: first a
    /// digit count drawn uniformly between the two bounds' lengths, then each
    /// digit uniformly within what the bounds still allow. So every length is
    /// about equally likely, which is what obstacle life values want. Bounds
    /// count by their numeric value (leading zeros dropped; negative and empty
    /// bounds count as 0); a = b returns a. Draws from sky::randomEngine().
    static BigNum random(BigNum a, BigNum b);
    /// Head digits and unit letters, no rounding: 999, 1K, 123K, 1M, 1q, 1Q, 1QK.
    /// Both unit forms count the characters of the decimal text, so the "-"
    /// of a negative value takes a digit's place (-19995 gives -19K).
    static std::string simpleToOneStepWithUnit(BigNum x);
    /// A comma after the head and unit letters, no rounding: 1,234, 123,456,
    /// 1,234K, 12,345K, 1,234M.
    static std::string simpleToTwoStepsWithUnit(BigNum x);
    /// Two 64-bit values in the ratio of a to b, for progress bars: both texts
    /// lose the same number of trailing digits until the longer keeps 18.
    static std::vector<long long> twoBigNumsToLongLongNums(BigNum a, BigNum b);

private:
    friend struct BigNumProbe;  // tests and fuzzers read the limbs

    bool isNegative() const { return m_len > 0 && m_limbs[m_len - 1] < 0; }
    BigNum magnitude() const;
    BigNum negated() const;
    void copyLimbs(const BigNum& other) { bignum_limbs::copyGroups(other.m_limbs, other.m_len, m_limbs); }
    /// Zeroes the limbs from `used` to the end of their group, as the limb
    /// loops rely on.
    void padFrom(int used) {
        const int end = bignum_limbs::paddedLength(used);
        if (end > used) std::memset(m_limbs + used, 0, sizeof(Limb) * static_cast<size_t>(end - used));
    }
    /// Becomes the largest magnitude that fits.
    void saturate();
    static BigNum signedSum(const BigNum& x, const BigNum& y, bool subtract);
    bool greaterInGeneral(const BigNum& y) const;
    /// x - y for any signs and lengths, written into r (a fresh 0).
    void differenceInGeneral(const BigNum& y, BigNum& r) const;
    /// Drops zero top limbs from the first `len` limbs (keeps at least one).
    void trimTo(int len) {
        while (len > 1 && m_limbs[len - 1] == 0) --len;
        m_len = len;
    }
    /// Takes the carry out of the top limb: one more limb, or saturation.
    void carryOut();
    BigNum scaledMagnitude(float f) const;
    void assignText(const char* s, size_t n);
    int textLength() const;
    std::string textHead(int n) const;

    // The first m_len limbs hold the value, and the rest of the group that holds
    // the last of them holds zeros: the limb loops read and write whole groups.
    // Groups start on 16-byte boundaries, so that no group load straddles two
    // cache lines (or, worse, two pages).
    alignas(16) Limb m_limbs[STORAGE];
    int m_len;
};

// The sum, the difference and the comparison run many times a frame; they are inline so that
// a call costs little more than the limb loop.

// Every path returns r, so that it is built in place.
inline BigNum BigNum::operator+(const BigNum& y) const {
    BigNum r;
    if (isNegative() || y.isNegative()) {
        r = signedSum(*this, y, false);
        return r;
    }
    const bool longer = m_len >= y.m_len;
    const BigNum& big = longer ? *this : y;
    const BigNum& small = longer ? y : *this;
    r.m_len = big.m_len;
    if (bignum_limbs::add(big.m_limbs, big.m_len, small.m_limbs, small.m_len, r.m_limbs) != 0) r.carryOut();
    return r;
}

inline BigNum BigNum::operator-(const BigNum& y) const {
    BigNum r;
    // The usual case inline: two non-negative values without leading zero
    // limbs whose lengths or top limbs already say which is the larger.
    const int xn = m_len;
    const int yn = y.m_len;
    if (xn > 0 && yn > 0) {
        const int a = m_limbs[xn - 1];
        const int b = y.m_limbs[yn - 1];
        if (a > 0 && b > 0 && (xn != yn || a != b)) {
            const bool negative = xn != yn ? xn < yn : a < b;
            const BigNum& big = negative ? y : *this;
            const BigNum& small = negative ? *this : y;
            bignum_limbs::subtract(big.m_limbs, big.m_len, small.m_limbs, small.m_len, r.m_limbs);
            r.trimTo(big.m_len);
            if (negative) r.m_limbs[r.m_len - 1] = static_cast<Limb>(-r.m_limbs[r.m_len - 1]);
            return r;
        }
    }
    differenceInGeneral(y, r);
    return r;
}

inline bool BigNum::operator>(const BigNum& y) const {
    // The usual case inline: two non-negative values of one length.
    if (m_len == y.m_len && m_len > 0) {
        const int top = m_len - 1;
        const int a = m_limbs[top];
        const int b = y.m_limbs[top];
        if ((a | b) >= 0) {
            if (a != b) return a > b;
            const int i = bignum_limbs::highestDifferenceBelow(m_limbs, y.m_limbs, top);
            return i >= 0 && m_limbs[i] > y.m_limbs[i];
        }
    }
    return greaterInGeneral(y);
}
