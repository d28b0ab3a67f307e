// Configuration numbers in scientific notation: any text, any exponent, and
// the result never outgrows what a BigNum can hold.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "util/BigNum.h"
#include "util/StringUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string digits = Ko::StringUtils::scienceNumToStringNum(text);
    FUZZ_CHECK(digits.size() <= (text.size() > 2000 ? text.size() : 2000));
    if (text.find('.') == std::string::npos) FUZZ_CHECK(digits == text);
    BigNum(digits).getValueStr();
    return 0;
}
