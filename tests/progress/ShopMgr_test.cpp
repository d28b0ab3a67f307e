/*
 * These tests drive the shop through a booted game and check the level lists, prices, purchases,
 * events and saved texts that come out. Catalogue rows and saved values are put in place before
 * boot(), since the shop takes its starting state from them. Tests that change a saved text later
 * call turretInit() or privilegeInit() to have it read again. Purchases go through
 * userBuyTurret(), and their effect is read from the balance, the board, the buy counts and the
 * pending level. Event recorders are created after boot(), so they hear the purchases and not the
 * start-up.
 */
#include "progress/ShopMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../game/EventRecorder.h"
#include "LogCapture.h"
#include "ProgressGame.h"
#include "event/GameEvent.h"
#include "game/GameMgr.h"
#include "game/ViewMgr.h"
#include "ui/Text.h"

namespace {

using skytest::EventRecorder;
using skytest::LogCapture;

// Both ends are included, and the result is empty when `from` is above `to`: range(51, 50) stands
// for "nothing locked" at top level 50.
std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int level = from; level <= to; ++level) out.push_back(level);
    return out;
}

/// A catalogue of fifty rows: every level costs `base` coins, grows by `mul`
/// per purchase and costs stars level + 10; single rows may differ.
std::string catalogue(const std::string& base, float mul,
                      const std::vector<std::pair<int, std::string>>& prices = {}) {
    std::string json = "[";
    for (int level = 1; level <= 50; ++level) {
        // An entry in `prices` replaces the base price of its level; if a level is listed twice,
        // the last entry wins.
        std::string price = base;
        for (const auto& [l, p] : prices)
            if (l == level) price = p;
        json += std::string(level > 1 ? "," : "") + "{\"level\": " + std::to_string(level) +
                ", \"priceCoinBuy\": \"" + price + "\", \"priceMul\": " + std::to_string(mul) +
                ", \"priceStarBuy\": " + std::to_string(level + 10) +
                ", \"battlePower\": \"100\", \"attack\": \"10\", \"launchRate\": 1, \"gunCount\": 1}";
    }
    return json + "]";
}

// Fifteen slots, 0 for empty. Slots 5 to 14 are the idle ones that purchases fill, so this board
// has room for ten bought turrets.
const char* const kNoTurrets = "0:0:0:0:0:0:0:0:0:0:0:0:0:0:0";
// The rows are uneven on purpose: discount level 1 appears twice, "speed" is an id the shop does
// not use, and strength jumps from level 1 to level 9.
const char* const kPrivileges = R"([
  {"id": "discount", "level": 1, "percent": 0.1, "price": "500"},
  {"id": "discount", "level": 1, "percent": 0.5, "price": "1"},
  {"id": "discount", "level": 2, "percent": 0.2, "price": "5000"},
  {"id": "strength", "level": 1, "percent": 0.25, "price": "800"},
  {"id": "speed", "level": 1, "percent": 0.9, "price": "1"},
  {"id": "strength", "level": 9, "percent": 0.45, "price": "9000"}
])";

class ShopTest : public skytest::ProgressGame {
protected:
    ShopMgr& shop() { return *ShopMgr::getInstance(); }
    BigNum coins() { return user().getCoin(); }
    /// Coins paid by one purchase of `level`.
    std::string charge(int level) {
        // The balance is compared around a real purchase, so each call also raises the buy count
        // and fills a slot when it succeeds. A refused purchase gives "0".
        const BigNum before = coins();
        shop().userBuyTurret(level);
        return (before - coins()).getValueStr();
    }
};

// ------------------------------------------------------------------ offers

struct Offer {
    int top;
    std::vector<int> coin;
    // -1 when no level is offered for a video, which is the case up to top level 5.
    int video;
    std::vector<int> star, canntBuy;
};

TEST_F(ShopTest, TheOfferListsFollowTheTopLevel) {
    boot();
    // From top level 7 on the lists hang off the top: at 12 the two newest levels (11, 12) cannot
    // be bought, the next two (9, 10) cost stars, 8 costs a video and 1 to 7 cost coins. Below
    // that, level 1 keeps its coin offer and the other lists shrink.
    const Offer offers[] = {{1, {1}, -1, {}, {}},
                            {2, {1}, -1, {2}, {}},
                            {3, {1}, -1, {2, 3}, {}},
                            {4, {1}, -1, {2, 3}, {4}},
                            {5, {1}, -1, {2, 3}, {4, 5}},
                            {6, {1}, 2, {3, 4}, {5, 6}},
                            {7, {1, 2}, 3, {4, 5}, {6, 7}},
                            {12, range(1, 7), 8, {9, 10}, {11, 12}},
                            {50, range(1, 45), 46, {47, 48}, {49, 50}}};
    for (const Offer& o : offers) {
        SCOPED_TRACE(o.top);
        user().setUnLockTowerTopLevel(o.top);
        // The lists are rebuilt here for the top level just set, so they must be read after this
        // call.
        shop().updateTurretContent();
        EXPECT_EQ(shop().getCoinLevels(), o.coin);
        EXPECT_EQ(shop().getADLevel(), o.video);
        EXPECT_EQ(shop().getStarLevels(), o.star);
        EXPECT_EQ(shop().getCanntBuyLevels(), o.canntBuy);
        EXPECT_EQ(shop().getLockedLevels(), range(o.top + 1, 50));
    }
    // Every top level: each level up to the top has exactly one way; the rest are locked.
    for (int top = 1; top <= 50; ++top) {
        SCOPED_TRACE(top);
        user().setUnLockTowerTopLevel(top);
        shop().updateTurretContent();
        std::vector<int> all = shop().getCoinLevels();
        // The -1 for "no video level" must stay out, or it would be compared as if it were a
        // level.
        if (shop().getADLevel() > 0) all.push_back(shop().getADLevel());
        for (const std::vector<int>* list : {&shop().getStarLevels(), &shop().getCanntBuyLevels()})
            all.insert(all.end(), list->begin(), list->end());
        // Sorting is needed by both checks below: the comparison with range() expects rising
        // order, and adjacent_find sees a duplicate only when the equal levels are neighbours.
        std::sort(all.begin(), all.end());
        // Below 7 the few newest levels overlap nothing but leave gaps; from 7 on the lists tile 1 ... top.
        if (top >= 7) {
            EXPECT_EQ(all, range(1, top));
        }
        EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "no level offered twice";
        EXPECT_EQ(shop().getLockedLevels(), range(top + 1, 50));
    }
}

TEST_F(ShopTest, ACannotBuyLevelDoesNothing) {
    storedInt("unLockTowerTopLevel", 12);
    boot();
    EventRecorder heard({GameEvent::TurretPurchased, GameEvent::TurretPurchaseFailed});
    const int before = turretCount();
    EXPECT_EQ(charge(11), "0");
    EXPECT_EQ(turretCount(), before);
    // Unlike a purchase refused for lack of coins or space, this one does not even raise
    // TurretPurchaseFailed.
    EXPECT_TRUE(heard.ids().empty());
}

// ------------------------------------------------------------------ prices

TEST_F(ShopTest, EachCoinPurchaseRaisesThePriceAndTheDiscountLowersTheCharge) {
    config("Turret.json", catalogue("100", 1.5f));
    config("Privilege.json", kPrivileges);
    stored("coin", "100000");
    stored("privilege", "discount:1;strength:0");
    boot();
    EXPECT_FLOAT_EQ(shop().getOwnedDiscount(), 0.1f) << "the first row of a level wins";
    // The count starts at 1 and the listed price is base x mul^(count - 1). The first purchase
    // lists 100 and charges 90; the second lists 150 and charges 135.
    EXPECT_EQ(charge(1), "90");
    EXPECT_EQ(charge(1), "135");
    // Two purchases on top of the starting 1 give 3, so the next listed price is 100 x 1.5 x 1.5 =
    // 225.
    EXPECT_EQ(shop().getTurretBuyCount(1), 3);
    EXPECT_EQ(shop().calculateTurretCoinByBuyCount(1).getValueStr(), "225")
        << "the listed price is undiscounted";
    EXPECT_EQ(charge(1), "202") << "225 x 0.9, cut to a whole coin";
}

TEST_F(ShopTest, PricesGrowThroughHundredsOfPurchasesAndThenSaturate) {
    config("Turret.json", catalogue("100", 1.5f));
    // Only level 1 starts at 500 purchases. Level 2 is left out and so starts at 1, which lets the
    // loop below climb through every count.
    stored("turretPrices", "1:500");
    boot();
    // 2000 nines are the ceiling at which prices stop growing.
    const std::string largest(2000, '9');
    EXPECT_EQ(shop().calculateTurretCoinByBuyCount(1).getValueStr(), largest)
        << "1.5^499 is beyond the float range";
    BigNum previous = shop().calculateTurretCoinByBuyCount(2);
    EXPECT_EQ(previous.getValueStr(), "100");
    for (int count = 2; count <= 500; ++count) {
        shop().turretBuyCountChange(2);
        const BigNum price = shop().calculateTurretCoinByBuyCount(2);
        // Equal prices are allowed because a saturated price stays where it is; what must not
        // happen is a drop, such as a wrap past the float range would give.
        ASSERT_FALSE(previous > price) << "count " << count;
        if (count == 100) {
            // 100 x 1.5^99 = 2.7104e19: far beyond 64 bits, still right to float precision.
            EXPECT_EQ(price.getValueStr().size(), 20u);
            EXPECT_EQ(price.getValueStr().substr(0, 4), "2710");
        }
        previous = price;
    }
    // Climbing one purchase at a time ends at the same ceiling as loading the count 500 directly.
    EXPECT_EQ(previous.getValueStr(), largest);
}

// --------------------------------------------------------------- best level

struct BestCase {
    // Also used as the test's name suffix, so it may hold only letters, digits and underscores and
    // must be unique.
    const char* name;
    std::vector<std::pair<int, std::string>> prices;  // levels 4 to 7
    const char* coins;
    int best;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BestCase. It makes failures show the case name instead of raw bytes.
void PrintTo(const BestCase& c, std::ostream* os) {
    *os << c.name;
}

// The parameter comes from WithParamInterface because ShopTest already brings in the test base
// class; TestWithParam would add a second one.
class BestLevelTest : public ShopTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestLevelTest, TheOneTapOfferWeighsTheFourHighestCoinLevels) {
    const BestCase& c = GetParam();
    // A growth of 1 keeps prices flat, and top level 12 gives coin levels 1 to 7, so the four
    // highest are the levels 4 to 7 set by the case.
    config("Turret.json", catalogue("1", 1.f, c.prices));
    storedInt("unLockTowerTopLevel", 12);
    stored("coin", c.coins);
    boot();
    EXPECT_EQ(shop().getBestLevel(), c.best);
}

// The weight is the price times 8, 4, 2 and 1 for levels 4 to 7, and the lowest weight wins.
// Prices 10, 30, 50, 90 weigh 80, 120, 100, 90, so level 4 wins. With 100 for level 4 it weighs
// 800 and level 7 wins with 90. Holding 89 coins, the player cannot pay that 90, and the cheapest
// price, 30 at level 5, is taken instead. Prices 10, 20, 40, 80 all weigh 80.
INSTANTIATE_TEST_SUITE_P(
    Examples, BestLevelTest,
    ::testing::Values(
        BestCase{"weights80_120_100_90", {{4, "10"}, {5, "30"}, {6, "50"}, {7, "90"}}, "1000", 4},
        BestCase{"weights800_120_100_90", {{4, "100"}, {5, "30"}, {6, "50"}, {7, "90"}}, "1000", 7},
        BestCase{"shortOfCoinsTakesTheCheapest", {{4, "100"}, {5, "30"}, {6, "50"}, {7, "90"}}, "89", 5},
        BestCase{"aTieGoesToTheLowerLevel", {{4, "10"}, {5, "20"}, {6, "40"}, {7, "80"}}, "1000", 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, WithOneCoinLevelTheOfferIsLevelOne) {
    // Top level 6 is the last one whose coin list holds just level 1.
    storedInt("unLockTowerTopLevel", 6);
    boot();
    EXPECT_EQ(shop().getBestLevel(), 1);
}

// ---------------------------------------------------------------- purchases

TEST_F(ShopTest, ACoinPurchaseChargesCountsAndPlacesTheTurretInTheFirstEmptyIdleSlot) {
    boot();
    EventRecorder heard(
        {GameEvent::ShopTurretContentChanged, GameEvent::TurretPurchased, GameEvent::ShopCoinItemsChanged});
    EXPECT_EQ(charge(1), "100");
    EXPECT_EQ(board()[7], 1) << "slots 5 and 6 hold the starting turrets";
    // The comparison covers order as well as content: the shop content changes first, then the
    // purchase is reported, then the coin items are refreshed.
    EXPECT_EQ(heard.ids(), (std::vector<int>{GameEvent::ShopTurretContentChanged, GameEvent::TurretPurchased,
                                             GameEvent::ShopCoinItemsChanged}));
    EXPECT_EQ(shop().getPendingLevel(), -1);
    // The new count is already in the store after the purchase: level 1 went from 1 to 2, the
    // others still stand at 1.
    EXPECT_EQ(game->store().getString("turretPrices").substr(0, 12), "1:2;2:1;3:1;");
    EXPECT_EQ(analyticsCount("aircraft_purchase"), 1);
}

TEST_F(ShopTest, WithoutAFreeIdleSlotNothingIsBought) {
    // Slots 0 to 4 are empty but do not help: a purchase needs one of the idle slots 5 to 14, and
    // all ten are taken.
    stored("turrets", "0:0:0:0:0:1:1:1:1:1:1:1:1:1:1");
    boot();
    EventRecorder heard({GameEvent::TurretPurchaseFailed});
    EXPECT_EQ(charge(1), "0");
    EXPECT_EQ(heard.ids().size(), 1u);
    EXPECT_EQ(shop().getPendingLevel(), -1);
    const sky::Node* toast = game->findNode("desText");
    // Must stop the test on null, as the next line dereferences the node.
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(static_cast<const sky::Text*>(toast)->getString(), "No More Parking Space");
}

TEST_F(ShopTest, TooFewCoinsChargeNothing) {
    // One coin short of the price of 100.
    stored("coin", "99");
    boot();
    EventRecorder heard({GameEvent::TurretPurchaseFailed, GameEvent::TurretPurchased});
    EXPECT_EQ(charge(1), "0");
    EXPECT_EQ(heard.ids(), (std::vector<int>{GameEvent::TurretPurchaseFailed}));
    EXPECT_EQ(shop().getTurretBuyCount(1), 1);
}

TEST_F(ShopTest, TheTenthCoinPurchaseWaitsForTheUpgradePopup) {
    // Flat prices keep ten purchases at 10 coins each, and the empty board makes turretCount()
    // equal the number of turrets placed.
    config("Turret.json", catalogue("10", 1.f));
    stored("turrets", kNoTurrets);
    boot();
    EventRecorder heard({GameEvent::CoinBuyUpgradeOffer});
    for (int i = 0; i < 9; ++i) shop().userBuyTurret(1);
    EXPECT_EQ(turretCount(), 9);
    EXPECT_TRUE(heard.ids().empty());
    shop().userBuyTurret(1);
    EXPECT_EQ(heard.ids().size(), 1u);
    EXPECT_EQ(game->topViewId(), CoinBuyUpgradeView);
    EXPECT_EQ(turretCount(), 9) << "no turret yet";
    // The paid turret is remembered here while the popup is open; closing the popup places it and
    // sets this back to -1.
    EXPECT_EQ(shop().getPendingLevel(), 1);
    EXPECT_EQ(shop().getTurretBuyCount(1), 11) << "charged and counted already";
    // The counter starts over when the offer is raised, not when the popup closes.
    EXPECT_EQ(shop().getCoinBuyCounter(), 0);
    shop().coinBuyUpgradeClose();
    EXPECT_EQ(turretCount(), 10);
    EXPECT_EQ(shop().getPendingLevel(), -1);
}

TEST_F(ShopTest, AStarPurchaseThePlayerCannotPayChargesAndReportsNothing) {
    // Top level 3 puts levels 2 and 3 on the star list.
    storedInt("unLockTowerTopLevel", 3);
    stored("star", "10");
    boot();
    const int price = shop().calculateTurretStarByBuyCount(2);
    // The test rests on this: with a price of 10 or less the first purchase would succeed.
    ASSERT_GT(price, 10);
    EventRecorder heard({GameEvent::TurretPurchaseFailed, GameEvent::TurretPurchased});
    const int before = turretCount();
    shop().userBuyTurret(2);
    EXPECT_EQ(user().getStarCount(), 10);
    EXPECT_EQ(turretCount(), before);
    EXPECT_EQ(heard.ids(), (std::vector<int>{GameEvent::TurretPurchaseFailed}));
    EXPECT_EQ(analyticsCount("aircraft_purchase"), 0) << "a failure is not a purchase";
    EXPECT_EQ(analyticsCount("coins_used"), 0);

    // Adds exactly the price to the untouched 10 stars, so a correct charge leaves 10 again.
    GameMgr::getInstance()->addStar(price);
    shop().userBuyTurret(2);
    EXPECT_EQ(user().getStarCount(), 10);
    EXPECT_EQ(turretCount(), before + 1);
    EXPECT_EQ(analyticsCount("aircraft_purchase"), 1);
    EXPECT_EQ(platform->events.back().data["pruchase_mode"], 3);
    EXPECT_EQ(shop().getTurretBuyCount(2), 1) << "stars never raise the coin price";
}

TEST_F(ShopTest, TheVideoLevelAsksForAVideoAndSaysWhenNoneIsReady) {
    // Top level 8 makes level 4 the video level.
    storedInt("unLockTowerTopLevel", 8);
    boot();
    EventRecorder heard({GameEvent::ShopAdNotReady});
    shop().userBuyTurret(4);
    EXPECT_EQ(heard.ids().size(), 1u);
    platform->ready = true;
    shop().userBuyTurret(4);
    EXPECT_EQ(platform->shows, 1);
    // Still the one event from the first try: a video that is ready raises no further "not ready".
    EXPECT_EQ(heard.ids().size(), 1u);
    EXPECT_EQ(shop().getPendingLevel(), 4) << "kept for the shop page, which places it when the video ends";
}

// ------------------------------------------------------------ stored texts

struct StoredCounts {
    const char* text;
    std::vector<std::pair<int, int>> counts;  // levels whose count is not 1
    bool damaged;
};

TEST_F(ShopTest, StoredBuyCountsSurviveARestartAndDamageCostsOnlyTheDamagedLevels) {
    boot();
    shop().userBuyTurret(1);
    shop().userBuyTurret(1);
    std::string expected = "1:3";
    // The saved text covers levels 1 to 49; level 50 has no count, which is why "50:3" counts as
    // damage below.
    for (int level = 2; level <= 49; ++level) expected += ";" + std::to_string(level) + ":1";
    EXPECT_EQ(game->store().getString("turretPrices"), expected);

    // In the second text, "2" has no count, "x" is no level and "abc" is no number, so those
    // entries are dropped while 1 and 5 survive; the later "1:9" does not replace "1:5". The fifth
    // text has entries out of range: counts 0 and -1, levels 50 and 0, and a count too large for
    // 32 bits. An empty text means nothing saved yet, not damage.
    const StoredCounts cases[] = {{"1:3;7:4", {{1, 3}, {7, 4}}, false},
                                  {"1:5;2;x:3;4:abc;5:7;1:9", {{1, 5}, {5, 7}}, true},
                                  {"garbage", {}, true},
                                  {";;", {}, true},
                                  {"1:0;50:3;0:2;3:-1;4:99999999999", {}, true},
                                  {"", {}, false}};
    for (const StoredCounts& c : cases) {
        SCOPED_TRACE(c.text);
        game->store().setString("turretPrices", c.text);
        // A fresh capture for each case, so errors do not add up. However many entries are
        // damaged, one error is logged per reading.
        LogCapture log;
        // Levels missing from the text must fall back to 1 here, or counts from the previous case
        // would show through.
        shop().turretInit();  // as a restart reads it
        for (int level = 1; level <= 49; ++level) {
            int count = 1;
            for (const auto& [l, n] : c.counts)
                if (l == level) count = n;
            EXPECT_EQ(shop().getTurretBuyCount(level), count) << level;
        }
        EXPECT_EQ(log.count(sky::LogLevel::Error), c.damaged ? 1u : 0u);
    }
}

struct StoredPrivilege {
    const char* text;
    int discount, strength;
    bool damaged;
};

TEST_F(ShopTest, StoredPrivilegesSurviveARestartAndDamageCountsAsNotOwned) {
    config("Privilege.json", kPrivileges);
    boot();
    // The first valid entry of a privilege wins, so "discount:1;discount:2" gives 1. An entry
    // without a usable level does not claim the place: in the third text the later "discount:2"
    // still counts. Level 12 is above the highest level, 9, and reads as not owned, while the
    // unused id "speed" is passed over without an error.
    const StoredPrivilege cases[] = {{"discount:3;strength:0", 3, 0, false},
                                     {"strength:9;discount:1;discount:2", 1, 9, false},
                                     {"discount;strength:x;discount:2", 2, 0, true},
                                     {"strength:12", 0, 0, true},
                                     {"speed:3;discount:1", 1, 0, false},
                                     {"", 0, 0, false}};
    for (const StoredPrivilege& c : cases) {
        SCOPED_TRACE(c.text);
        game->store().setString("privilege", c.text);
        LogCapture log;
        shop().privilegeInit();
        EXPECT_EQ(shop().getOwnedPrivilegeLevel(PrivilegeType::Discount), c.discount);
        EXPECT_EQ(shop().getOwnedPrivilegeLevel(PrivilegeType::Strength), c.strength);
        EXPECT_EQ(log.count(sky::LogLevel::Error), c.damaged ? 1u : 0u);
    }
}

// --------------------------------------------------------------- privileges

TEST_F(ShopTest, PrivilegesAreBoughtLevelByLevelAndChangePricesAndAttack) {
    config("Privilege.json", kPrivileges);
    // Exactly 800 for strength level 1 plus 500 for discount level 1, so the balance ends at 0.
    stored("coin", "1300");
    boot();
    EventRecorder heard({GameEvent::PrivilegeBought});
    EXPECT_EQ(shop().getOwnedStrength(), 0.f);
    shop().userBuyPrivilege(PrivilegeType::Strength);
    EXPECT_EQ(coins().getValueStr(), "500");
    EXPECT_FLOAT_EQ(shop().getOwnedStrength(), 0.25f);
    // 1000 x (1 + 0.25) = 1250.
    EXPECT_EQ(GameMgr::getInstance()->calculateAttack(BigNum(1000)).getValueStr(), "1250");
    shop().userBuyPrivilege(PrivilegeType::Discount);
    EXPECT_EQ(coins().getValueStr(), "0") << "privilege prices are not discounted";
    // 1000 x (1 - 0.1) = 900.
    EXPECT_EQ(GameMgr::getInstance()->calculatePriceCoin(BigNum(1000)).getValueStr(), "900");
    EXPECT_EQ(game->store().getString("privilege"), "discount:1;strength:1");
    shop().userBuyPrivilege(PrivilegeType::Discount);  // 5000 coins: not affordable
    EXPECT_EQ(shop().getOwnedPrivilegeLevel(PrivilegeType::Discount), 1);
    // The refused third purchase raises no event and is not reported to analytics.
    EXPECT_EQ(heard.ids().size(), 2u);
    EXPECT_EQ(analyticsCount("privilege_purchase"), 2);

    // Starts at the highest level with plenty of coins, so a shortage of money cannot be what
    // stops the purchase. The balance was 0 before, so it must stay at exactly the amount added.
    game->store().setString("privilege", "discount:9;strength:0");
    shop().privilegeInit();
    GameMgr::getInstance()->addCoin(BigNum("100000000"));
    shop().userBuyPrivilege(PrivilegeType::Discount);
    EXPECT_EQ(shop().getOwnedPrivilegeLevel(PrivilegeType::Discount), 9) << "nine is the highest";
    EXPECT_EQ(coins().getValueStr(), "100000000");
}

}  // namespace
