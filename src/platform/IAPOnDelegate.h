// The store callbacks the game listens to, as a store library reports them.
//
// Thread rule: implementations accept calls from any thread.
#pragma once

#include <string>

/// The store's payment state; both 1 and 3 mean the purchase went through.
enum IOSiAPPaymentEvent : int {
    IAPPaymentPurchasing = 0,
    IAPPaymentPurchased = 1,
    IAPPaymentFailed = 2,
    IAPPaymentRestored = 3,
};

class IAPOnDelegate {
public:
    virtual ~IAPOnDelegate() = default;

    virtual void onRequestProductsFinish() = 0;
    virtual void onRequestProductsError(int code, std::string& message) = 0;
    /// `quantity` is not used by the game.
    virtual void onPay(std::string& productId, IOSiAPPaymentEvent event, int quantity, int errorCode,
                       std::string& errorMessage, std::string& orderId, std::string& purchaseTime) = 0;
    virtual void onRestore(int count) = 0;
    virtual void onRestoreError(int code, const std::string& message) = 0;
};
