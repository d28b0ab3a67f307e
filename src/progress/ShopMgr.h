// The turret shop's rules and the two privileges.
//
// Offers follow the top level T (the highest level unlocked by merges): the
// oldest levels 1 ... T - 5 cost coins and get dearer with every coin purchase
// of that level, T - 4 is free for a video, T - 3 and T - 2 cost stars, the two
// newest cannot be bought, and everything above T is locked (smaller tops have
// their own short lists). The HUD's one-tap button offers the best coin level,
// chosen among the four highest coin levels with the lower ones weighed double
// per step. Every tenth coin purchase opens the upgrade popup, which places the
// turret (upgraded or not) when it closes; every other purchase is placed at
// once by the HUD on TurretPurchased, in the first empty idle slot.
//
// A purchase saves what it takes and what it gives in one transaction. While
// the upgrade popup is up the bought level is saved as owed
// ("coinBuyOwedTurret"), with the payment; the popup's end places the turret
// and clears the debt together, and a run that ends before that places the
// owed turret at the next start (placeOwedTurret).
//
// Privileges: Discount lowers every charged coin price of a turret, Strength
// adds to every turret's attack; nine levels each, bought with coins, kept in
// the save as "privilege".
//
// Saved: "turretPrices", the coin purchases per level plus one as level:count
// pairs joined by ";". A stored text that is damaged in part (an entry without
// ":", a non-number, a level outside 1 to 49, a count below 1) keeps its good
// entries; the rest read as count 1, and the damage is reported once.
//
// Thread rule: game thread only.
#pragma once

#include <rapidjson/document.h>

#include <map>
#include <string>
#include <vector>

#include "util/BigNum.h"

enum class PrivilegeType : int { Discount = 0, Strength = 1 };

class ShopMgr {
public:
    static constexpr int MAXLEVEL = 50;
    static constexpr int MAXPRIVILEGELEVEL = 9;
    /// Every COINBUYPERIOD-th coin purchase offers the upgrade popup.
    static constexpr int COINBUYPERIOD = 10;
    /// How many of the highest coin levels the one-tap button chooses from.
    static constexpr int BESTCANDIDATES = 4;
    static constexpr const char* TURRETPRICESKEY = "turretPrices";
    static constexpr const char* PRIVILEGEKEY = "privilege";
    static constexpr const char* OWEDTURRETKEY = "coinBuyOwedTurret";

    /// Created on first use, never destroyed.
    static ShopMgr* getInstance();

    ShopMgr(const ShopMgr&) = delete;
    ShopMgr& operator=(const ShopMgr&) = delete;

    /// Privileges, turret prices and offers, then the best level; once, by
    /// GameMgr::init, after the turret catalogue and the player record.
    void init();
    /// Reads "config/Privilege.json" and the owned levels.
    void privilegeInit();
    /// The same table from a JSON text (tests and tools), then the owned levels.
    void privilegeInitFromText(const std::string& jsonText);
    /// Mirrors the catalogue's prices, reads "turretPrices", recomputes the offers.
    void turretInit();
    /// Recomputes the offer lists from the player's top level.
    void updateTurretContent();

    /// The listed coin price of `level` (1 to 49), before the discount: the
    /// base price times the multiplier to the power of its coin purchases so
    /// far. A factor beyond the float range saturates at the largest price.
    BigNum calculateTurretCoinByBuyCount(int level) const;
    /// The star price of `level` (1 to 49); it does not grow.
    int calculateTurretStarByBuyCount(int level) const;
    /// The board has an empty idle slot.
    bool includeEmptyTowerFoot() const;

    /// One row of the privilege table (levels 1 to 9); 0 for a row the table lacks.
    float getPrivilegeValue(PrivilegeType type, int level) const;
    BigNum getPrivilegePrice(PrivilegeType type, int level) const;
    /// The percent of the owned level, 0 when none is owned.
    float getOwnedDiscount() const;
    float getOwnedStrength() const;
    int getOwnedPrivilegeLevel(PrivilegeType type) const;

    /// Every turret purchase: shop rows and the HUD's one-tap button.
    void userBuyTurret(int level);
    // The three ways, on the pending level.
    void userPurchaseTurretByCoin();
    void userPurchaseTurretByStar();
    void userPurchaseTurretByAD();
    /// One more coin purchase of `level`, saved at once.
    void turretBuyCountChange(int level);
    void saveTurretBuyCount() const;
    int getTurretBuyCount(int level) const;
    /// Recomputes the one-tap button's level.
    void updateBestTurretByCostPrice();

    /// Ends of the upgrade popup, the bought level still pending: closed (or the
    /// video failed) places that level; a finished video places `level` instead.
    void coinBuyUpgradeClose();
    void coinBuyUpgradeSuccess(int level);
    /// At start, after the saved board is restored: places a turret paid for
    /// while the upgrade popup was up in a run that ended before the popup did,
    /// in the first empty idle slot (with none free it stays owed until a start
    /// that has one).
    void placeOwedTurret();

    /// Buys the next level of a privilege when the player can pay; nothing at 9.
    void userBuyPrivilege(PrivilegeType type);
    /// Owned level + 1 (never beyond 9), saved at once.
    void setPrivilegeLevel(PrivilegeType type);

    const std::vector<int>& getCoinLevels() const { return m_coinLevels; }
    const std::vector<int>& getStarLevels() const { return m_starLevels; }
    const std::vector<int>& getCanntBuyLevels() const { return m_canntBuyLevels; }
    const std::vector<int>& getLockedLevels() const { return m_lockedLevels; }
    /// -1 when no level is offered for a video.
    int getADLevel() const { return m_adLevel; }
    /// The level being bought, -1 when none: the HUD places this level on TurretPurchased.
    int getPendingLevel() const { return m_pendingLevel; }
    int getBestLevel() const { return m_bestLevel; }
    int getCoinBuyCounter() const { return m_coinBuyCounter; }

private:
    struct Privilege {
        std::map<int, float> percent;
        std::map<int, BigNum> price;
        int owned = 0;
    };

    ShopMgr() = default;

    void calculateTurretByCoin(int top);
    void calculateTurretByAD(int top);
    void calculateTurretByStar(int top);
    void calculateTurretCanntBuy(int top);
    void calculateTurretUnLock(int top);
    void readTurretBuyCount();
    void initPrivilegeAtr(const rapidjson::Document& doc);
    void initUserOwnedPrivilege();
    void savePrivilege() const;
    /// Events 6000, 7000 and 6010 and the coin purchase analytics for the pending level.
    void placeCoinPurchase();
    Privilege& privilege(PrivilegeType type);
    const Privilege& privilege(PrivilegeType type) const;

    // Catalogue mirrors by level 1 ... 50.
    std::map<int, BigNum> m_basePrice;
    std::map<int, int> m_starPrice;
    std::map<int, float> m_priceMul;
    std::map<int, int> m_buyCount;  // levels 1 ... 49

    std::vector<int> m_coinLevels, m_starLevels, m_canntBuyLevels, m_lockedLevels;
    int m_adLevel = -1;
    int m_pendingLevel = -1;
    int m_bestLevel = 1;
    int m_coinBuyCounter = 0;  // not saved: every launch starts at 0

    Privilege m_privileges[2];
};
