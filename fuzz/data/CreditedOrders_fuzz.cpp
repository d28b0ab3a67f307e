// Any stored text as the list of credited order ids. An id counts as credited
// exactly when it is one whole line of that text; crediting a new id keeps
// every line there was and adds that one, so no order is ever credited twice
// and none is forgotten.
//
// Input: the stored text up to the first NUL byte, then NUL-separated ids.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/CreditedOrders.h"
#include "store/KeyValueStore.h"
#include "util/StringUtils.h"

namespace {

bool isLine(const std::vector<std::string>& lines, const std::string& id) {
    for (const std::string& line : lines)
        if (line == id) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> parts =
        Ko::StringUtils::split(std::string(reinterpret_cast<const char*>(data), size), std::string(1, '\0'));
    const std::string& stored = parts[0];
    // The shared store is never opened here: it answers from memory, as an open one does.
    sky::KeyValueStore& store = sky::KeyValueStore::shared();
    store.setString(CreditedOrders::KEY, stored);

    // Ids as the store gives them: one non-empty line (the bridge refuses others before asking).
    std::vector<std::string> ids;
    for (size_t i = 1; i < parts.size(); ++i)
        if (!parts[i].empty() && parts[i].find('\n') == std::string::npos) ids.push_back(parts[i]);
    for (const std::string& line : Ko::StringUtils::split(stored, "\n"))
        if (!line.empty()) ids.push_back(line);

    CreditedOrders orders;
    std::vector<std::string> lines = Ko::StringUtils::split(stored, "\n");
    if (stored.empty()) lines.clear();
    for (const std::string& id : ids) FUZZ_CHECK(orders.contains(id) == isLine(lines, id));

    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& id = parts[i];
        if (id.empty() || id.find('\n') != std::string::npos || orders.contains(id)) continue;
        orders.add(id);
        lines.push_back(id);
        FUZZ_CHECK(Ko::StringUtils::split(store.getString(CreditedOrders::KEY), "\n") == lines);
        for (const std::string& line : lines)
            if (!line.empty()) FUZZ_CHECK(orders.contains(line));
    }
    return 0;
}
