/*
 * Keeps order ids as newline-separated text in the key-value store and finds them by comparing
 * whole lines; add() does not look for duplicates, so callers ask contains() first.
 */
#include "platform/CreditedOrders.h"

#include "base/Assert.h"
#include "store/KeyValueStore.h"

bool CreditedOrders::contains(const std::string& orderId) const {
    const std::string all = sky::KeyValueStore::shared().getString(KEY);
    size_t start = 0;
    // For "A1\nB22" the pieces start at 0 and 3; start then becomes 7, past size 6, and the loop
    // ends.
    while (start <= all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        // Compares the full piece, so "A1" does not match a stored "A12".
        if (all.compare(start, end - start, orderId) == 0) return true;
        start = end + 1;
    }
    return false;
}

void CreditedOrders::add(const std::string& orderId) {
    // A line break inside an id would be read back as two ids.
    SKY_ASSERT(!orderId.empty() && orderId.find('\n') == std::string::npos,
               "an order id is one non-empty line");
    sky::KeyValueStore& store = sky::KeyValueStore::shared();
    std::string all = store.getString(KEY);
    if (!all.empty()) all += '\n';
    store.setString(KEY, all + orderId);
}
