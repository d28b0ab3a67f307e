// The star store's catalogue: reads "config/StarIap.json" once, registers the
// products sold through the store with the platform bridge, and credits the
// stars of every purchase the bridge reports completed.
//
// Crediting lives here rather than in the store's rows so that a purchase the
// store completes after the player has left the store page still pays. The
// bridge reports each store order once (CreditedOrders), so each completed
// order pays exactly once. The stars of a video row wait here for the same
// reason: a video watched to the end pays its row once, whether the page is
// still open, closed, or opened again meanwhile; a later video request of a
// row replaces an earlier one, and a failed video ends the wait.
//
// Entries that cannot be offered (not an object, an unknown purchase type, no
// stars, a store entry without an id or with an id used before) are left out,
// each reported once.
//
// Thread rule: game thread only.
#pragma once

#include <string>
#include <vector>

#include "event/VexObserver.h"
#include "platform/StarIapInfo.h"

class StarIapMgr : public VexObserver {
public:
    /// The catalogue's member names.
    static constexpr const char* IDKEY = "id";
    static constexpr const char* ITEMTYPEKEY = "itemType";
    static constexpr const char* ITEMCOUNTKEY = "itemCount";
    static constexpr const char* FLAGKEY = "flag";
    static constexpr const char* PRICEKEY = "price";
    static constexpr const char* PURCHASETYPEKEY = "purchaseType";
    /// The analytics "get mode" of stars bought in the store and of stars for a video here.
    static constexpr int GETMODE_PURCHASE = 4;
    static constexpr int GETMODE_VIDEO = 5;

    /// Created on first use, never destroyed.
    static StarIapMgr* getInstance();

    StarIapMgr(const StarIapMgr&) = delete;
    StarIapMgr& operator=(const StarIapMgr&) = delete;

    /// Reads the catalogue (replacing an earlier reading), registers the store
    /// products and starts listening for completed purchases.
    void init();
    /// The entries in file order, position still 0.
    const std::vector<StarIapInfo>& getStarIapInfos() const { return m_infos; }

    /// Pays the stars of the store entry `productId`; an id no entry sells pays nothing.
    void iapPurchaseComplete(const std::string& productId);
    /// A video row handed a video to the player: its `stars` are paid when the
    /// video's reward arrives (StarBuyAdDone), nothing when it fails.
    void videoAsked(int stars);
    /// Stars waiting for a video reward; 0 when none is.
    int getPendingVideoStars() const { return m_pendingVideoStars; }
    void onNotify(void* sender, int id, void* data) override;

private:
    StarIapMgr() = default;
    ~StarIapMgr() override = default;

    void videoRewarded();

    std::vector<StarIapInfo> m_infos;
    bool m_listening = false;
    int m_pendingVideoStars = 0;
};
