// Store completions the game did not credit, kept in the save under
// "iapRefusedOrders" so support can find a paid order the game turned away:
// a JSON array of {"order", "product", "reason", "time"} objects, oldest first,
// the last LIMIT of them. The same refusal also goes to the analytics
// (iap_result with the order id).
//
// A stored text that is not such an array is started over, with one message.
//
// Thread rule: game thread only (the save's thread).
#pragma once

#include <string>
#include <vector>

class RefusedOrders {
public:
    static constexpr const char* KEY = "iapRefusedOrders";
    static constexpr size_t LIMIT = 50;

    struct Entry {
        std::string order, product, reason, time;
    };

    /// Adds one refusal and writes the save at once (inside the caller's batch, if any).
    void add(const Entry& entry);
    /// Oldest first.
    std::vector<Entry> all() const;
};
