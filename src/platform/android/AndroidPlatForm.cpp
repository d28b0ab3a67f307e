#include "platform/android/AndroidPlatForm.h"

#include "base/Log.h"
#include "platform/PlatFormBridge.h"
#include "platform/ShakeType.h"
#include "platform/android/HostActivity.h"

void AndroidPlatForm::playAD() {
    HostActivity::showRewardVideoAd();
}

bool AndroidPlatForm::adIsReady() {
    return HostActivity::isAdReady();
}

void AndroidPlatForm::initIAPProductIds(const std::vector<std::string>* ids) {
    if (ids) m_productIds = *ids;
}

void AndroidPlatForm::requestProductIds() {
    if (HostActivity::requestProducts(m_productIds)) return;
    sky::logWarning("store: the product request did not reach the phone's store; the purchase fails");
    PlatFormBridge::getInstance()->requestError(NO_STORE, "no store");
}

void AndroidPlatForm::pay(const std::string& productId) {
    if (HostActivity::pay(productId)) return;
    sky::logWarning("store: the payment for \"" + productId + "\" did not reach the phone's store; it fails");
    PlatFormBridge::getInstance()->iapPayError(NO_STORE, "no store");
}

void AndroidPlatForm::feedBack(int shakeType) {
    // The system's three short patterns, as lengths of one buzz.
    switch (shakeType) {
        case ShakePeek:
            HostActivity::vibrate(10);
            return;
        case ShakePop:
            HostActivity::vibrate(20);
            return;
        case ShakeNope:
            HostActivity::vibrate(40);
            return;
    }
    sky::logWarning("haptics: pattern " + std::to_string(shakeType) +
                    " is not one of the game's; nothing buzzes");
}
