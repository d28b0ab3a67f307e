// Stored lists are cut with split: the pieces must always put the text back
// together, whatever the separator or group size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "util/StringUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // First byte: separator length (0 to 3) and group size (-2 to 13).
    const size_t sepLength = data[0] % 4;
    const int groupSize = static_cast<int>(data[0] >> 4) - 2;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string sep = rest.substr(0, sepLength);
    const std::string s = rest.substr(sep.size());

    const std::vector<std::string> pieces = Ko::StringUtils::split(s, sep);
    FUZZ_CHECK(!pieces.empty());
    std::string joined = pieces[0];
    for (size_t i = 1; i < pieces.size(); ++i) joined += sep + pieces[i];
    FUZZ_CHECK(joined == s);
    if (!sep.empty()) {
        for (size_t i = 0; i + 1 < pieces.size(); ++i) FUZZ_CHECK(pieces[i].find(sep) == std::string::npos);
    }

    const std::vector<std::string> groups = Ko::StringUtils::split(s, groupSize);
    FUZZ_CHECK(!groups.empty());
    std::string regrouped;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) regrouped += *it;
    FUZZ_CHECK(regrouped == s);
    if (groupSize > 0) {
        for (size_t i = 0; i + 1 < groups.size(); ++i) FUZZ_CHECK(groups[i].size() == static_cast<size_t>(groupSize));
        FUZZ_CHECK(groups.back().size() <= static_cast<size_t>(groupSize) || groups.size() == 1);
    } else {
        FUZZ_CHECK(groups.size() == 1);
    }
    return 0;
}
