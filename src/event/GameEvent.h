// The game's event ids, grouped by feature. They are plain ints on the bus, so
// write GameEvent::CoinChanged where an int id is expected.
//
// Payload per id (the `data` of notify): none = null; bool, int, float = a
// pointer to one value of that type; point = a pointer to a sky::Vec2 (world
// coordinates, pixels); string = a pointer to a std::string. The two composite
// payloads have their own structs below. A payload lives only during the notify
// call: listeners copy what they keep.
#pragma once

#include "base/Geometry.h"

enum GameEvent : int {
    // Rewarded-video results, one pair per ad source: the first when the video was
    // watched to the end, the second when it failed or was cut short. No payload.
    OffLineRewardAdDone = 2005,
    OffLineRewardAdFailed = 2010,
    HighGiftAdDone = 2100,
    HighGiftAdFailed = 2110,
    SignInAdDone = 5010,
    SignInAdFailed = 5015,
    LevelUpgradeAdDone = 6100,
    LevelUpgradeAdFailed = 6110,
    LevelUpgradeTipAdDone = 6055,
    LevelUpgradeTipAdFailed = 6060,
    MergeSpeedAdDone = 7500,
    MergeSpeedAdFailed = 7510,
    MoneyBoxAdDone = 8000,
    MoneyBoxAdFailed = 8010,
    TurretUpgradeAdDone = 4510,
    TurretUpgradeAdFailed = 4520,
    ShopTurretAdDone = 6030,
    ShopTurretAdFailed = 6035,
    StarBuyAdDone = 9000,
    StarBuyAdFailed = 9010,
    UFORewardAdDone = 9500,
    UFORewardAdFailed = 9550,
    CoinBuyUpgradeAdDone = 2505,
    CoinBuyUpgradeAdFailed = 2510,

    // Shop, purchases and popups. No payload unless stated.
    CoinBuyUpgradeOffer = 2500,  ///< int: the level just bought
    SellTurretSelected = 4000,
    TurretUnlockShow = 4500,  ///< int: the unlocked level
    SignInDone = 5000,
    ShopTurretContentChanged = 6000,
    ShopCoinItemsChanged = 6010,
    PrivilegeBought = 6020,
    ShopAdNotReady = 6025,
    BattlePowerChanged = 6050,
    TurretPurchased = 7000,
    TurretPurchaseFailed = 7010,

    // Battle and effects.
    CoinBuffChanged = 7020,        ///< bool: true when the coin buff starts, false when it ends
    WarningStateChanged = 7050,    ///< bool: true = warning, false = game over
    ObstacleCoinDrop = 7060,       ///< ObstacleCoinDropData
    BulletHit = 7070,              ///< point: the bullet's head
    ObstacleDead = 7080,           ///< ObstacleDeadData
    SpeedUpTimeChanged = 35000,    ///< float: remaining seconds of the speed-up buff
    AutoMergeTimeChanged = 35100,  ///< float: remaining seconds of the auto-merge buff
    OpenAutoMergePage = 7520,
    OpenSpeedUpPage = 7530,

    // Player record, sent after the new value is stored. No payload; the sender
    // is null except for SaveMoneyChanged, whose sender is the record.
    ExpChanged = 10020,
    CoinChanged = 10030,
    LevelChanged = 10040,
    StarChanged = 10050,
    SaveMoneyChanged = 8020,

    // Full-screen pages (shop, star store) opening and closing. No payload.
    FullPageOpened = 10000,
    FullPageClosed = 10010,

    // Store purchases.
    IapPayComplete = 30000,  ///< string: the product id
    IapPayFailed = 30010,
    IapPayStarted = 30020,
    IapPaying = 30030,

    // Ad loading; nobody listens.
    AdLoaded = 20000,
    AdLoadFailed = 20010,
};

/// Payload of ObstacleCoinDrop.
struct ObstacleCoinDropData {
    sky::Vec2 position;    ///< the obstacle, world coordinates in pixels
    bool destroyedByFire;  ///< false when the obstacle was cleared away
};

/// Payload of ObstacleDead.
struct ObstacleDeadData {
    sky::Vec2 position;  ///< the obstacle, world coordinates in pixels
    int imageIndex;      ///< picks the stroke picture
};

/// The enumerator's name of an id, for debug output; an empty text for any id
/// outside the catalogue (0 included, which an unknown ad source produces).
const char* gameEventName(int id);
