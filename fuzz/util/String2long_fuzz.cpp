// The star count and the ratio pair go through string2long: never negative,
// never overflowing, digit by digit otherwise.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "util/StringUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const long long value = Ko::StringUtils::string2long(text);
    FUZZ_CHECK(value >= 0);
    // Reference: exact digit-by-digit value, saturated once it passes LLONG_MAX.
    unsigned long long expected = 0;
    bool saturated = false;
    for (char c : text) {
        const unsigned digit = c >= '0' && c <= '9' ? static_cast<unsigned>(c - '0') : 0;
        if (saturated || expected > (static_cast<unsigned long long>(LLONG_MAX) - digit) / 10) {
            saturated = true;
            continue;
        }
        expected = expected * 10 + digit;
    }
    FUZZ_CHECK(saturated ? value == LLONG_MAX : static_cast<unsigned long long>(value) == expected);
    return 0;
}
