/*
 * Sorts store-library callbacks into the platform bridge's calls: product-list results go to
 * requestComplete() or requestError(), payment states to iapPaying(), iapPayComplete() or
 * iapPayError(). It keeps no payment state of its own.
 */
#include "platform/IAPBridge.h"

#include "base/Log.h"
#include "platform/PlatFormBridge.h"

void IAPBridge::onRequestProductsFinish() {
    PlatFormBridge::getInstance()->requestComplete();
}

void IAPBridge::onRequestProductsError(int code, std::string& message) {
    PlatFormBridge::getInstance()->requestError(code, message);
}

void IAPBridge::onPay(std::string& productId, IOSiAPPaymentEvent event, int, int errorCode,
                      std::string& errorMessage, std::string& orderId, std::string& purchaseTime) {
    PlatFormBridge* bridge = PlatFormBridge::getInstance();
    switch (event) {
        // A restored payment takes the purchase path, so the bridge's checks apply to it too: with
        // no purchase pending it is refused.
        case IAPPaymentPurchased:
        case IAPPaymentRestored:
            bridge->iapPayComplete(productId, purchaseTime, orderId);
            return;
        case IAPPaymentPurchasing:
            bridge->iapPaying();
            return;
        case IAPPaymentFailed:
            bridge->iapPayError(errorCode, errorMessage);
            // Each known state returns inside the switch, so only an unlisted value reaches the
            // warning below.
            return;
    }
    // A state this game does not know is no result: the purchase stays open.
    sky::logWarning("store: payment state " + std::to_string(static_cast<int>(event)) + " for \"" +
                    productId + "\" ignored");
}
