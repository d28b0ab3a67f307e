// Stored coin and price texts may be damaged; any text must give a BigNum with
// every limb in range, and arithmetic on such values must stay in range too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "util/BigNum.h"

struct BigNumProbe {
    static std::vector<int> limbs(const BigNum& x) { return {x.m_limbs, x.m_limbs + x.m_len}; }
    /// The limbs after the used ones, up to the end of their group.
    static std::vector<int> padding(const BigNum& x) {
        return {x.m_limbs + x.m_len, x.m_limbs + bignum_limbs::paddedLength(x.m_len)};
    }
};

namespace {

// Limbs in 0..9999 except a negated top limb; at most 500 of them; zeros after
// them to the end of their group, which the limb loops rely on.
void checkLimbs(const BigNum& x) {
    for (int limb : BigNumProbe::padding(x)) FUZZ_CHECK(limb == 0);
    const std::vector<int> limbs = BigNumProbe::limbs(x);
    FUZZ_CHECK(limbs.size() <= static_cast<size_t>(BigNum::CAPACITY));
    for (size_t i = 0; i < limbs.size(); ++i) {
        const bool top = i + 1 == limbs.size();
        FUZZ_CHECK(limbs[i] <= 9999 && (limbs[i] >= 0 || (top && limbs[i] >= -9999)));
    }
}

std::string withoutLeadingZeros(const std::string& s) {
    const size_t first = s.find_first_not_of('0');
    return first == std::string::npos ? "0" : s.substr(first);
}

bool allDigits(const std::string& s) {
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const BigNum x(text);
    checkLimbs(x);
    const std::string printed = x.getValueStr();
    if (text.empty()) {
        FUZZ_CHECK(printed.empty());
    } else if (!allDigits(text)) {
        FUZZ_CHECK(printed == "0");
    } else if (withoutLeadingZeros(text).size() <= 2000) {
        FUZZ_CHECK(withoutLeadingZeros(printed) == withoutLeadingZeros(text));
    } else {
        FUZZ_CHECK(printed == std::string(2000, '9'));
    }

    // Two operands from the halves, a factor from the first bytes.
    const BigNum a(text.substr(0, size / 2));
    const BigNum b(text.substr(size / 2));
    float f = 0.0f;
    std::memcpy(&f, data, size < sizeof f ? size : sizeof f);
    const BigNum results[] = {a + b, a - b, b - a, (a - b) + b, (a - b) - a, a * f, (a - b) * f};
    for (const BigNum& r : results) checkLimbs(r);
    FUZZ_CHECK(!(a > b && b > a));
    FUZZ_CHECK(a == a && !(a > a));
    // (a - b) + b is a again, leading zeros aside (sums keep them, differences drop them).
    {
        const std::string back = ((a - b) + b).getValueStr();
        FUZZ_CHECK(withoutLeadingZeros(back) == withoutLeadingZeros(a.getValueStr()));
    }
    const BigNum drawn = BigNum::random(a, b);
    checkLimbs(drawn);
    FUZZ_CHECK(BigNum::simpleToOneStepWithUnit(x).size() <= 2000);
    FUZZ_CHECK(BigNum::simpleToTwoStepsWithUnit(x).size() <= 2000);
    const std::vector<long long> pair = BigNum::twoBigNumsToLongLongNums(a, b);
    FUZZ_CHECK(pair.size() == 2 && pair[0] >= 0 && pair[1] >= 0);
    return 0;
}
