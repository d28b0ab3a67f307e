// Integers read back from the store: str2int must agree with stream
// extraction on every text, clamping included.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "util/StringUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    int streamed = 0;
    in >> streamed;
    FUZZ_CHECK(Ko::StringUtils::str2int(text) == streamed);
    return 0;
}
