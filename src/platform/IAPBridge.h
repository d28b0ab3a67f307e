// Adapts a store library's callbacks to the platform bridge. A platform that
// connects a store hands this object to the store library as its listener.
//
// Thread rule: the callbacks may come from any thread; they only forward to
// PlatFormBridge, which moves them to the game thread. init() and
// getProductIds() belong to the thread that drives the store.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/IAPOnDelegate.h"

class IAPBridge : public IAPOnDelegate {
public:
    /// Takes the product identifiers the store sells, replacing (and freeing)
    /// any earlier list.
    void init(std::unique_ptr<std::vector<std::string>> ids) { m_productIds = std::move(ids); }
    /// The registered list, or null before init.
    const std::vector<std::string>* getProductIds() const { return m_productIds.get(); }

    void onRequestProductsFinish() override;
    void onRequestProductsError(int code, std::string& message) override;
    void onPay(std::string& productId, IOSiAPPaymentEvent event, int quantity, int errorCode,
               std::string& errorMessage, std::string& orderId, std::string& purchaseTime) override;
    /// Restoring purchases is not offered: both do nothing.
    void onRestore(int) override {}
    void onRestoreError(int, const std::string&) override {}

private:
    std::unique_ptr<std::vector<std::string>> m_productIds;
};
