// The store order ids the game has already credited, kept in the save under
// "iapCreditedOrders" (one id per line), so that a completion the store reports
// again, in this run or a later one, is never credited twice.
//
// Every question reads the save afresh: nothing is cached that could go stale.
// An id may not contain a line break (no store makes such ids).
//
// Thread rule: game thread only (the save's thread).
#pragma once

#include <string>

class CreditedOrders {
public:
    static constexpr const char* KEY = "iapCreditedOrders";

    bool contains(const std::string& orderId) const;
    /// Adds the id and writes the save at once.
    void add(const std::string& orderId);
};
