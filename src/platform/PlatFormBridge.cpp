/*
 * Carries requests from the game to the installed platform and host results back into the game.
 * Requests are called straight through; a result travels with its arguments in a queued call,
 * which runs the ThreadSync partner on the game thread. A purchase crosses the bridge in steps:
 * pay() saves the product and asks for the list, the list's arrival starts the payment, and the
 * completion is checked, then credited or refused. The pending product lives in the save, so it
 * outlasts a restart.
 */
#include "platform/PlatFormBridge.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "base/Log.h"
#include "event/GameEvent.h"
#include "game/GameMgr.h"
#include "event/GameSubject.h"
#include "game/Toast.h"
#include "platform/ADMgr.h"
#include "platform/BIEvent.h"
#include "platform/SetMgr.h"
#include "platform/android/AndroidPlatForm.h"
#include "scene/Director.h"
#include "store/KeyValueStore.h"
#include "store/StoreBatch.h"

namespace {

// The only way from a host thread into the game.
void toGameThread(std::function<void()> call) {
    sky::Director::instance().gameThreadQueue().post(std::move(call));
}

}  // namespace

PlatFormBridge* PlatFormBridge::getInstance() {
    // The static pointer is initialized once even when several threads come first, and the object
    // is never deleted, so a late host callback still finds it during shutdown.
    static PlatFormBridge* const instance = new PlatFormBridge();
    return instance;
}

PlatFormBridge::PlatFormBridge() : m_platform(std::make_unique<AndroidPlatForm>()) {}

void PlatFormBridge::setPlatform(std::unique_ptr<PlatFormDelegate> platform) {
    // Null never reaches m_platform, which is why the requests call through it unchecked.
    m_platform = platform ? std::move(platform) : std::make_unique<AndroidPlatForm>();
}

// --- Requests

void PlatFormBridge::loadAD() {
    m_platform->loadAD();
}

void PlatFormBridge::showAD() {
    m_platform->playAD();
}

bool PlatFormBridge::isAdReady() {
    return m_platform->adIsReady();
}

bool PlatFormBridge::checkNetWork() {
    return m_platform->checkNetWork();
}

void PlatFormBridge::bi(const std::string& name, const MyJson& data) {
    m_platform->bi(name, data);
}

void PlatFormBridge::feedBack(ShakeType type) {
    if (!SetMgr::getInstance()->isOn(SwitchType::Vibration)) return;
    m_platform->feedBack(type);
}

void PlatFormBridge::initProductIds(const std::vector<std::string>& ids) {
    m_productIds = ids;
    // The platform gets a pointer to the member, not to the caller's list, which may be gone after
    // the call. The copy comes first so that the platform sees the new ids.
    m_platform->initIAPProductIds(&m_productIds);
}

void PlatFormBridge::requestProductIds() {
    m_platform->requestProductIds();
}

std::string PlatFormBridge::getPendingProductId() const {
    return sky::KeyValueStore::shared().getString(PENDINGPRODUCTKEY);
}

void PlatFormBridge::pay(const std::string& productId, int quantity) {
    // Saved before the request goes out, because requestCompleteThreadSync() reads the id back
    // from there when the list arrives.
    sky::KeyValueStore::shared().setString(PENDINGPRODUCTKEY, productId);
    m_pendingQuantity = quantity;
    m_platform->requestProductIds();
}

// --- Host callbacks: arguments travel inside the queued call

void PlatFormBridge::onAdLoadDid() {
    toGameThread([] { getInstance()->onAdLoadDidThreadSync(); });
}

void PlatFormBridge::onAdLoadError(int code, const std::string& message) {
    // The message is captured by value, since the caller's reference may be dead when the call
    // runs. Storing and reading happen in one queued call, so a second error cannot overwrite the
    // fields in between.
    toGameThread([code, message] {
        PlatFormBridge* b = getInstance();
        b->m_adLoadErrorCode = code;
        b->m_adLoadErrorMessage = message;
        b->onAdLoadErrorThreadSync();
    });
}

void PlatFormBridge::onAdWillClose() {
    toGameThread([] { getInstance()->onAdWillCloseThreadSync(); });
}

void PlatFormBridge::onAdClosed() {
    toGameThread([] { getInstance()->onAdClosedThreadSync(); });
}

void PlatFormBridge::onAdDidClick() {
    toGameThread([] { getInstance()->onAdDidClickThreadSync(); });
}

void PlatFormBridge::onAdWillLogImpression() {
    toGameThread([] { getInstance()->onAdWillLogImpressionThreadSync(); });
}

void PlatFormBridge::onRewardVideoPlayComplete() {
    toGameThread([] { getInstance()->onAdRewardVideoPlayCompleteThreadSync(); });
}

void PlatFormBridge::onAdPlayError(int code, const std::string& message) {
    toGameThread([code, message] {
        PlatFormBridge* b = getInstance();
        b->m_adPlayErrorCode = code;
        b->m_adPlayErrorMessage = message;
        b->onAdPlayErrorThreadSync();
    });
}

void PlatFormBridge::exit() {
    toGameThread([] { getInstance()->exitThreadSync(); });
}

void PlatFormBridge::requestComplete() {
    toGameThread([] { getInstance()->requestCompleteThreadSync(); });
}

void PlatFormBridge::requestError(int code, const std::string& message) {
    toGameThread([code, message] {
        PlatFormBridge* b = getInstance();
        b->m_requestErrorCode = code;
        b->m_requestErrorMessage = message;
        b->requestErrorThreadSync();
    });
}

void PlatFormBridge::iapPayError(int code, const std::string& message) {
    toGameThread([code, message] {
        PlatFormBridge* b = getInstance();
        b->m_payErrorCode = code;
        b->m_payErrorMessage = message;
        b->iapPayErrorThreadSync();
    });
}

void PlatFormBridge::iapPayComplete(const std::string& productId, const std::string& purchaseTime,
                                    const std::string& orderId) {
    toGameThread([productId, purchaseTime, orderId] {
        PlatFormBridge* b = getInstance();
        b->m_completedProductId = productId;
        b->m_purchaseTime = purchaseTime;
        b->m_orderId = orderId;
        b->iapPayCompleteThreadSync();
    });
}

void PlatFormBridge::iapPaying() {
    toGameThread([] { getInstance()->iapPayingThreadSync(); });
}

// --- Game-thread partners

void PlatFormBridge::onAdLoadDidThreadSync() {
    ADMgr::getInstance()->adLoadComplete();
}

void PlatFormBridge::onAdLoadErrorThreadSync() {
    ADMgr::getInstance()->adLoadError(m_adLoadErrorCode, m_adLoadErrorMessage);
}

void PlatFormBridge::onAdClosedThreadSync() {
    ADMgr::getInstance()->adPlayComplete();
}

void PlatFormBridge::onAdPlayErrorThreadSync() {
    ADMgr::getInstance()->adPlayError(m_adPlayErrorCode, m_adPlayErrorMessage);
}

void PlatFormBridge::exitThreadSync() {
    GameMgr::getInstance()->exit();
}

void PlatFormBridge::requestCompleteThreadSync() {
    // The list callback names no product, so the id comes from the pending entry that pay() saved.
    m_platform->pay(getPendingProductId());
}

// A failed product request ends like a failed payment, one frame later.
void PlatFormBridge::requestErrorThreadSync() {
    // Going through iapPayError() puts the request's code and message into the payment fields that
    // iapPayErrorThreadSync() reports.
    iapPayError(m_requestErrorCode, m_requestErrorMessage);
}

// The purchase under way failed: nothing is pending any more.
void PlatFormBridge::iapPayErrorThreadSync() {
    sky::KeyValueStore::shared().setString(PENDINGPRODUCTKEY, "");
    BIEvent::iapResult(false, "", "", m_payErrorCode, m_payErrorMessage);
    reportPurchaseFailure();
}

// Shared ending of failed payments and refused completions. The pending product and the analytics
// are left to the callers, which treat them differently.
void PlatFormBridge::reportPurchaseFailure() {
    GameSubject::getInstance()->notify(this, GameEvent::IapPayFailed, nullptr);
    Toast::show("Purchase Fail");
}

// Returns the first reason to refuse and fills why only then. Credited ids are saved one per line,
// so a line break would split one id into two entries; that is ruled out first. An empty product
// list refuses every completion, so initProductIds() must have run before one is handled.
int PlatFormBridge::checkCompletion(std::string* why) {
    if (m_orderId.empty() || m_orderId.find('\n') != std::string::npos) {
        *why = "the store gave no usable order id";
        return IAP_ORDER_MISSING;
    }
    if (std::find(m_productIds.begin(), m_productIds.end(), m_completedProductId) == m_productIds.end()) {
        *why = "the store completed \"" + m_completedProductId + "\", which the game does not sell";
        return IAP_PRODUCT_UNKNOWN;
    }
    if (m_creditedOrders.contains(m_orderId)) {
        *why = "order \"" + m_orderId + "\" was credited already";
        return IAP_ORDER_CREDITED;
    }
    return 0;
}

void PlatFormBridge::iapPayCompleteThreadSync() {
    std::string why;
    if (const int refused = checkCompletion(&why)) {
        sky::logWarning("store: " + why + "; handled as a failed purchase");
        // The pending product stays as it is here, because the refused completion may belong to
        // another purchase than the one under way.
        m_refusedOrders.add({m_orderId, m_completedProductId, why, m_purchaseTime});
        BIEvent::iapResult(false, m_purchaseTime, m_orderId, refused, why);
        reportPurchaseFailure();
        return;
    }
    {
        // The order id, the stars the event pays and the settled purchase commit together.
        sky::StoreBatch batch(sky::KeyValueStore::shared());
        m_creditedOrders.add(m_orderId);
        // A late completion of an earlier purchase leaves the current one pending: with "b"
        // pending and "a" completed, "a" is credited and "b" stays.
        if (m_completedProductId == getPendingProductId())
            sky::KeyValueStore::shared().setString(PENDINGPRODUCTKEY, "");
        // The event carries a pointer to this local copy, which ends with the block, so a handler
        // that needs the id later must copy it.
        std::string productId = m_completedProductId;
        GameSubject::getInstance()->notify(this, GameEvent::IapPayComplete, &productId);
    }
    BIEvent::iapResult(true, m_purchaseTime, m_orderId, 0, "");
}

void PlatFormBridge::iapPayingThreadSync() {
    GameSubject::getInstance()->notify(this, GameEvent::IapPaying, nullptr);
}
