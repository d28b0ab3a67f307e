// Saved turret slots and buff times are ":"-separated integers: one entry per
// piece, each read exactly as stream extraction reads it.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "util/StringUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<int> values = Ko::StringUtils::string2intAry(text);
    const std::vector<std::string> pieces = Ko::StringUtils::split(text, ":");
    FUZZ_CHECK(values.size() == pieces.size());
    size_t colons = 0;
    for (char c : text) colons += c == ':';
    FUZZ_CHECK(values.size() == colons + 1);
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::istringstream in(pieces[i]);
        int streamed = 0;
        in >> streamed;
        FUZZ_CHECK(values[i] == streamed);
    }
    FUZZ_CHECK(Ko::StringUtils::string2intAry(Ko::StringUtils::intAry2string(values)) == values);
    return 0;
}
