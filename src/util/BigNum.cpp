// Sections: limb helpers, construction and copy, arithmetic, scaling,
// comparison, text, random draw, display forms.
#include "util/BigNum.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>

#include "base/Assert.h"
#include "base/Random.h"
#include "util/BigNumLimbs.h"
#include "util/StringUtils.h"

namespace {

constexpr int kBase = BigNum::BASE;
constexpr int kCapacity = BigNum::CAPACITY;
constexpr int kMaxDigits = 4 * kCapacity;
using Limb = bignum_limbs::Limb;

// ---- limb helpers -------------------------------------------------------

// Limb count without zero top limbs; 0 only for the empty value.
template <class L>
int significantLength(const L* limbs, int len) {
    while (len > 1 && limbs[len - 1] == 0) --len;
    return len;
}

// Writes the base-10000 digits of the limb sums sumAt(0 .. n-1), each at most
// 2 x 9999, to r; returns the carry out of the top. Random values carry about
// every other limb, and a carry chain would cost a few cycles per limb. So
// each limb first takes only the carry that its neighbour generates by itself,
// which depends on that neighbour's sum alone: independent work that compilers
// vectorise. A carry that must ripple on through a 9999 (rare) takes a second
// pass. The sums are computed where they are used: storing them first and
// reading them back shifted by a limb would stall store forwarding.
template <class SumAt, class L>
int settleSums(SumAt sumAt, int n, L* r) {
    if (n == 0) return 0;
    const int first = sumAt(0);
    r[0] = first - (first >= kBase ? kBase : 0);
    int ripples = 0;
    for (int i = 1; i < n; ++i) {
        const int s = sumAt(i);
        const int below = sumAt(i - 1);
        const int v = s - (s >= kBase ? kBase : 0) + (below >= kBase ? 1 : 0);
        r[i] = v;
        ripples |= v == kBase;
    }
    const int carry = sumAt(n - 1) >= kBase ? 1 : 0;
    return ripples == 0 ? carry : bignum_limbs::detail::settleRipples(r, n, carry);
}

// Base-10000 limbs of a non-negative value that fits 64 bits.
template <class L>
int limbsOf(long long v, L* out) {
    int n = 0;
    do {
        out[n++] = static_cast<L>(v % kBase);
        v /= kBase;
    } while (v > 0);
    return n;
}

// A finite float of 2^31 or more is an integer: mantissa x 2^e, exactly.
int limbsOfLargeFloat(float p, int* out) {
    int exponent = 0;
    const float fraction = std::frexp(p, &exponent);
    const long long mantissa = static_cast<long long>(std::ldexp(fraction, 24));
    int n = limbsOf(mantissa, out);
    for (int shift = exponent - 24; shift > 0; shift -= 13) {
        const int factor = 1 << (shift < 13 ? shift : 13);
        int carry = 0;
        for (int i = 0; i < n; ++i) {
            const int t = out[i] * factor + carry;
            carry = t / kBase;
            out[i] = t - carry * kBase;
        }
        if (carry > 0) out[n++] = carry;
    }
    return n;
}

// "00" to "99", for printing two digits at a time.
const char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The top limb as "%d" prints it; returns the character count (at most 5).
int writeTopLimb(int top, char* out) {
    int n = 0;
    if (top < 0) {
        out[n++] = '-';
        top = -top;
    }
    char digits[4];
    int k = 0;
    do {
        digits[k++] = static_cast<char>('0' + top % 10);
        top /= 10;
    } while (top > 0);
    while (k > 0) out[n++] = digits[--k];
    return n;
}

void writeLimb(int v, char* out) {
    std::memcpy(out, kDigitPairs + 2 * (v / 100), 2);
    std::memcpy(out + 2, kDigitPairs + 2 * (v % 100), 2);
}

// Unit letters for `groups` 3-digit groups cut off: one "Q" per 10^18, then
// the letter of what remains.
void appendUnit(std::string& s, int groups) {
    static const char kLetters[] = {'K', 'M', 'B', 'T', 'q'};
    s.append(static_cast<size_t>(groups / 6), 'Q');
    if (groups % 6 > 0) s += kLetters[groups % 6 - 1];
}

}  // namespace

// ---- construction and copy ---------------------------------------------

BigNum::BigNum(int n) {
    const long long v = n;
    m_len = limbsOf(v < 0 ? -v : v, m_limbs);
    if (n < 0) m_limbs[m_len - 1] = -m_limbs[m_len - 1];
    padFrom(m_len);
}

BigNum::BigNum(const char* s) {
    SKY_ASSERT(s != nullptr, "BigNum needs a text; a null pointer reads as the empty text");
    assignText(s, s != nullptr ? std::strlen(s) : 0);
}

BigNum::BigNum(const std::string& s) {
    assignText(s.data(), s.size());
}

void BigNum::assignText(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (s[i] < '0' || s[i] > '9') {
            *this = BigNum();
            return;
        }
    }
    // Leading zeros survive as written, except those that would not fit.
    while (n > static_cast<size_t>(kMaxDigits) && *s == '0') {
        ++s;
        --n;
    }
    if (n > static_cast<size_t>(kMaxDigits)) {
        saturate();
        return;
    }
    m_len = static_cast<int>((n + 3) / 4);
    for (int i = 0; i < m_len; ++i) {
        const size_t end = n - 4 * static_cast<size_t>(i);
        const size_t begin = end >= 4 ? end - 4 : 0;
        int v = 0;
        for (size_t j = begin; j < end; ++j) v = v * 10 + (s[j] - '0');
        m_limbs[i] = v;
    }
    padFrom(m_len);
}

void BigNum::saturate() {
    m_len = kCapacity;
    for (int i = 0; i < kCapacity; ++i) m_limbs[i] = kBase - 1;
    padFrom(m_len);
}

BigNum BigNum::magnitude() const {
    BigNum r(*this);
    if (isNegative()) r.m_limbs[r.m_len - 1] = -r.m_limbs[r.m_len - 1];
    return r;
}

BigNum BigNum::negated() const {
    BigNum r(*this);
    r.m_len = significantLength(r.m_limbs, r.m_len);
    if (r.m_len > 0) r.m_limbs[r.m_len - 1] = -r.m_limbs[r.m_len - 1];
    return r;
}

// ---- arithmetic ---------------------------------------------------------

void BigNum::carryOut() {
    if (m_len == kCapacity) {
        saturate();
        return;
    }
    m_limbs[m_len++] = 1;
    padFrom(m_len);
}

void BigNum::differenceInGeneral(const BigNum& y, BigNum& r) const {
    if (isNegative() || y.isNegative()) {
        r = signedSum(*this, y, true);
        return;
    }
    // By value, so leading zeros do not decide which operand is the larger.
    const int xn = significantLength(m_limbs, m_len);
    const int yn = significantLength(y.m_limbs, y.m_len);
    // The highest limb where the two differ: the difference has no limb above it.
    int top = xn > yn ? xn - 1 : yn - 1;
    if (top < 0) return;  // two empty values
    if (xn == yn && m_limbs[top] == y.m_limbs[top]) {
        top = bignum_limbs::highestDifferenceBelow(m_limbs, y.m_limbs, top);
        if (top < 0) return;
    }
    const bool negative = xn != yn ? xn < yn : m_limbs[top] < y.m_limbs[top];
    const BigNum& big = negative ? y : *this;
    const BigNum& small = negative ? *this : y;
    // The operands' zero limbs past their significant length are inside the
    // groups read, where the storage rule keeps them whole.
    bignum_limbs::subtract(big.m_limbs, negative ? yn : xn, small.m_limbs, negative ? xn : yn, r.m_limbs);
    r.trimTo(top + 1);
    if (negative) r.m_limbs[r.m_len - 1] = -r.m_limbs[r.m_len - 1];
}

// Signed operands, reduced to sums and differences of magnitudes.
BigNum BigNum::signedSum(const BigNum& x, const BigNum& y, bool subtract) {
    const bool xNeg = x.isNegative();
    const bool yNeg = y.isNegative() != subtract;  // subtracting y adds -y
    const BigNum xm = x.magnitude();
    const BigNum ym = y.magnitude();
    if (xNeg && yNeg) return (xm + ym).negated();
    if (!xNeg && !yNeg) return xm + ym;
    return xNeg ? ym - xm : xm - ym;
}

// ---- scaling -------------------------------------------------------------

BigNum BigNum::operator*(float f) const {
    if (!(f >= 0.0f)) return BigNum();  // NaN too
    return isNegative() ? magnitude().scaledMagnitude(f).negated() : scaledMagnitude(f);
}

BigNum BigNum::scaledMagnitude(float f) const {
    // Single precision on purpose: it decides the two decimals (1.05f gives 104).
    const float p = f * 100.0f;
    const int xn = significantLength(m_limbs, m_len);
    BigNum r;  // every path returns r, so that it is built in place
    if (xn == 0 || (xn == 1 && m_limbs[0] == 0)) return r;
    if (std::isinf(p)) {
        r.saturate();
        return r;
    }

    int m[12];
    int mn = 0;
    if (p < 2147483648.0f) {
        const int mi = static_cast<int>(p);
        if (mi == 0) return r;
        mn = limbsOf(mi, m);
    } else {
        mn = limbsOfLargeFloat(p, m);
    }

    // x * m, at most 12 limbs longer than x.
    int prod[kCapacity + 12];
    int pn = xn + mn;
    if (mn == 1) {
        // Low and high halves of neighbouring limb products add up to at most
        // 2 x 9999, which leaves only a carry of 0 or 1 to resolve.
        int sums[kCapacity + 1];
        sums[0] = m_limbs[0] * m[0] % kBase;
        for (int i = 1; i < xn; ++i) sums[i] = m_limbs[i] * m[0] % kBase + m_limbs[i - 1] * m[0] / kBase;
        sums[xn] = m_limbs[xn - 1] * m[0] / kBase;
        settleSums([&sums](int i) { return sums[i]; }, pn, prod);
    } else {
        for (int i = 0; i < pn; ++i) prod[i] = 0;
        for (int i = 0; i < xn; ++i) {
            int carry = 0;
            for (int j = 0; j < mn; ++j) {
                const int t = prod[i + j] + m_limbs[i] * m[j] + carry;
                carry = t / kBase;
                prod[i + j] = t - carry * kBase;
            }
            prod[i + mn] = carry;
        }
    }
    pn = significantLength(prod, pn);

    // Dividing by 100 is a shift by half a limb: each result limb takes the high
    // half of its own limb and the low half of the next one.
    const int rn = (pn > 1 && prod[pn - 1] < 100) ? pn - 1 : pn;
    if (rn > kCapacity) {
        r.saturate();
        return r;
    }
    for (int i = 0; i < rn; ++i) {
        const int next = i + 1 < pn ? prod[i + 1] : 0;
        r.m_limbs[i] = prod[i] / 100 + (next % 100) * 100;
    }
    r.padFrom(rn);
    r.m_len = significantLength(r.m_limbs, rn);
    return r;
}

// ---- comparison ----------------------------------------------------------

// Any signs and lengths, empty values included.
bool BigNum::greaterInGeneral(const BigNum& y) const {
    const bool xNeg = isNegative();
    const bool yNeg = y.isNegative();
    if (xNeg != yNeg) return yNeg;
    // Non-negative values compare by limb count first, leading zeros included.
    if (m_len != y.m_len) return xNeg ? m_len < y.m_len : m_len > y.m_len;
    const int top = m_len - 1;
    const int i = top < 0 || m_limbs[top] != y.m_limbs[top]
                      ? top
                      : bignum_limbs::highestDifferenceBelow(m_limbs, y.m_limbs, top);
    if (i < 0) return false;
    // The negated top limb orders negatives correctly; below it the larger
    // magnitude is the smaller value.
    if (i == m_len - 1 || !xNeg) return m_limbs[i] > y.m_limbs[i];
    return m_limbs[i] < y.m_limbs[i];
}

bool BigNum::operator>(int n) const {
    return *this > BigNum(n);
}

bool BigNum::operator==(const BigNum& y) const {
    return m_len == y.m_len &&
           std::memcmp(m_limbs, y.m_limbs, sizeof(Limb) * static_cast<size_t>(m_len)) == 0;
}

// ---- text ----------------------------------------------------------------

std::string BigNum::getValueStr() const {
    if (m_len == 0) return std::string();
    char head[8];
    const int hn = writeTopLimb(m_limbs[m_len - 1], head);
    std::string s(static_cast<size_t>(hn + 4 * (m_len - 1)), '0');
    char* p = &s[0];
    std::memcpy(p, head, static_cast<size_t>(hn));
    p += hn;
    for (int i = m_len - 2; i >= 0; --i, p += 4) writeLimb(m_limbs[i], p);
    return s;
}

int BigNum::textLength() const {
    if (m_len == 0) return 0;
    char head[8];
    return writeTopLimb(m_limbs[m_len - 1], head) + 4 * (m_len - 1);
}

// The first n (at most 8) characters of the text, without printing the rest.
std::string BigNum::textHead(int n) const {
    char buf[16];
    int k = m_len > 0 ? writeTopLimb(m_limbs[m_len - 1], buf) : 0;
    for (int i = m_len - 2; i >= 0 && k < n; --i, k += 4) writeLimb(m_limbs[i], buf + k);
    return std::string(buf, static_cast<size_t>(k < n ? k : n));
}

// ---- random draw ---------------------------------------------------------

BigNum BigNum::random(BigNum a, BigNum b) {
    if (a == b) return a;
    for (BigNum* bound : {&a, &b}) {
        if (bound->m_len == 0 || bound->isNegative()) *bound = BigNum();
        bound->m_len = significantLength(bound->m_limbs, bound->m_len);
    }
    if (a == b) return a;
    const std::string lo = (b > a ? a : b).getValueStr();
    const std::string hi = (b > a ? b : a).getValueStr();

    std::mt19937& engine = sky::randomEngine();
    const int loLen = static_cast<int>(lo.size());
    const int hiLen = static_cast<int>(hi.size());
    const int length = std::uniform_int_distribution<int>(loLen, hiLen)(engine);
    bool tightLo = length == loLen;
    bool tightHi = length == hiLen;
    std::string digits(static_cast<size_t>(length), '0');
    for (int j = 0; j < length; ++j) {
        int lower = tightLo ? lo[j] - '0' : 0;
        if (lower == 0 && j == 0) lower = 1;
        const int upper = tightHi ? hi[j] - '0' : 9;
        const int g = std::uniform_int_distribution<int>(lower, upper)(engine);
        tightLo = tightLo && g == lower;
        tightHi = tightHi && g == upper;
        digits[j] = static_cast<char>('0' + g);
    }
    return BigNum(digits);
}

// ---- display forms -------------------------------------------------------

std::string BigNum::simpleToOneStepWithUnit(BigNum x) {
    const int n = x.textLength();
    if (n <= 3) return x.getValueStr();
    const int rest = n % 3;
    std::string s = x.textHead(rest == 0 ? 3 : rest);
    appendUnit(s, n / 3 - (rest == 0 ? 1 : 0));
    return s;
}

std::string BigNum::simpleToTwoStepsWithUnit(BigNum x) {
    const int n = x.textLength();
    if (n <= 3) return x.getValueStr();
    const int lead = n % 3 == 0 ? 3 : n % 3;
    if (n <= 6) {
        std::string s = x.getValueStr();
        s.insert(static_cast<size_t>(lead), 1, ',');
        return s;
    }
    const int headLength = lead + 3;
    std::string s = x.textHead(headLength);
    s.insert(static_cast<size_t>(lead), 1, ',');
    appendUnit(s, (n - headLength) / 3);
    return s;
}

std::vector<long long> BigNum::twoBigNumsToLongLongNums(BigNum a, BigNum b) {
    const std::string sa = a.getValueStr();
    const std::string sb = b.getValueStr();
    const size_t longer = sa.size() > sb.size() ? sa.size() : sb.size();
    if (longer <= 18) return {Ko::StringUtils::string2long(sa), Ko::StringUtils::string2long(sb)};
    const size_t cut = longer - 18;
    auto shortened = [cut](const std::string& s) {
        return s.size() < cut ? std::string("0") : s.substr(0, s.size() - cut);
    };
    return {Ko::StringUtils::string2long(shortened(sa)), Ko::StringUtils::string2long(shortened(sb))};
}
