// The one door between the game and the host application: rewarded videos,
// analytics, haptics, the network check and store purchases.
//
// Requests (loadAD ... pay) are made on the game thread and go to the platform
// (on Android, AndroidPlatForm; desktop hosts install their own).
//
// Host callbacks (onAdLoadDid ... iapPaying) may come from any thread. Each one
// copies its arguments into the call it queues on the Director's game-thread
// queue and returns at once; at the start of the next frame the queued call
// stores them in the bridge and runs the callback's partner (the member named
// after it with the suffix ThreadSync), which turns it into an ad result, an
// analytics event or a bus event. So every partner sees the arguments of its
// own callback, however fast callbacks of one kind arrive, and no field is
// touched off the game thread.
//
// Purchases: pay() remembers the product, in the save too ("iapPendingProduct"),
// and asks for the product list; the purchase starts when the list arrives. A
// completion is credited (event IapPayComplete with the completed product's
// id) when the store names one of the registered products and an order id
// never credited before, whether or not it is the product being bought now:
// a store may complete an earlier purchase late, or after a restart. The
// order id joins the credited ones ("iapCreditedOrders") in the same save
// transaction as the stars the event pays. Every other completion is refused
// and recorded (RefusedOrders, and the failure analytics with its order id);
// it, a failed payment and a failed product request end as one failure: event
// IapPayFailed, the failure analytics, the toast "Purchase Fail".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/CreditedOrders.h"
#include "platform/FaceBookAdsOnDelegate.h"
#include "platform/MyJson.h"
#include "platform/PlatFormDelegate.h"
#include "platform/RefusedOrders.h"
#include "platform/ShakeType.h"

class PlatFormBridge : public FaceBookAdsOnDelegate {
public:
    /// Error codes of completions the game refuses (reported like a failed payment).
    static constexpr int IAP_PRODUCT_UNKNOWN = -1;  ///< the store names a product the game does not sell
    static constexpr int IAP_ORDER_CREDITED = -2;   ///< this order id was credited before
    static constexpr int IAP_ORDER_MISSING = -3;    ///< the store gave no order id

    static constexpr const char* PENDINGPRODUCTKEY = "iapPendingProduct";

    /// Created on first use (any thread), with an AndroidPlatForm; never destroyed.
    static PlatFormBridge* getInstance();

    PlatFormBridge(const PlatFormBridge&) = delete;
    PlatFormBridge& operator=(const PlatFormBridge&) = delete;

    /// Replaces the platform; null goes back to AndroidPlatForm. Game thread,
    /// before the platform is used (host start-up, tests).
    void setPlatform(std::unique_ptr<PlatFormDelegate> platform);
    PlatFormDelegate* getPlatform() const { return m_platform.get(); }

    // --- Requests (game thread)
    void loadAD();
    void showAD();
    bool isAdReady();
    bool checkNetWork();
    void bi(const std::string& name, const MyJson& data);
    /// Forwarded unchanged to the platform while the vibration switch is on (SetMgr).
    void feedBack(ShakeType type);
    /// Keeps a copy of the list and registers it with the platform.
    void initProductIds(const std::vector<std::string>& ids);
    void requestProductIds();
    /// Remembers the purchase, then asks for the product list (see the top).
    void pay(const std::string& productId, int quantity);

    // --- Host callbacks (any thread): each queues its partner
    void onAdLoadDid() override;
    void onAdLoadError(int code, const std::string& message) override;
    void onAdWillClose() override;
    void onAdClosed() override;
    void onAdDidClick() override;
    void onAdWillLogImpression() override;
    void onRewardVideoPlayComplete() override;
    void onAdPlayError(int code, const std::string& message) override;
    /// The host asks the game to exit.
    void exit();
    void requestComplete();
    void requestError(int code, const std::string& message);
    void iapPayError(int code, const std::string& message);
    /// The store completed a purchase of `productId`.
    void iapPayComplete(const std::string& productId, const std::string& purchaseTime,
                        const std::string& orderId);
    void iapPaying();

    // --- State (game thread)
    /// The product of the last pay() not yet completed or failed, also from an
    /// earlier run; empty when none.
    std::string getPendingProductId() const;
    const std::vector<std::string>& getProductIds() const { return m_productIds; }

private:
    PlatFormBridge();
    ~PlatFormBridge() = default;

    // Game-thread partners of the callbacks above; each reads the fields its
    // callback's queued call has just stored.
    void onAdLoadDidThreadSync();
    void onAdLoadErrorThreadSync();
    void onAdWillCloseThreadSync() {}
    void onAdClosedThreadSync();
    void onAdDidClickThreadSync() {}
    void onAdWillLogImpressionThreadSync() {}
    void onAdRewardVideoPlayCompleteThreadSync() {}
    void onAdPlayErrorThreadSync();
    void exitThreadSync();
    void requestCompleteThreadSync();
    void requestErrorThreadSync();
    void iapPayErrorThreadSync();
    void iapPayCompleteThreadSync();
    void reportPurchaseFailure();
    void iapPayingThreadSync();

    /// The refusal code for the stored completion, or 0 when it may be credited.
    int checkCompletion(std::string* why);

    std::unique_ptr<PlatFormDelegate> m_platform;
    int m_adLoadErrorCode = 0;
    std::string m_adLoadErrorMessage;
    int m_adPlayErrorCode = 0;
    std::string m_adPlayErrorMessage;
    int m_pendingQuantity = 0;  // kept for the store; the game buys one at a time
    std::vector<std::string> m_productIds;
    int m_requestErrorCode = 0;
    std::string m_requestErrorMessage;
    int m_payErrorCode = 0;
    std::string m_payErrorMessage;
    std::string m_completedProductId;
    std::string m_purchaseTime;
    std::string m_orderId;
    CreditedOrders m_creditedOrders;
    RefusedOrders m_refusedOrders;
};
