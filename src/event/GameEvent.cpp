/*
 * Turns a numeric event id into the name of its enumerator. One switch does all the work and no
 * state is kept, so the result depends on the id alone. The names are string literals, which live
 * for the whole run: a caller may keep the pointer and must not free it.
 */
#include "event/GameEvent.h"

// The id arrives as a plain int, so it may be a number that has no case here. The switch then
// falls through to the final return, and the caller gets an empty text, not null, which it can
// print or test by its first character.
const char* gameEventName(int id) {
    // No default: the compiler then flags an enumerator left out here, and a
    // repeated id does not compile.
    // clang-format off
    switch (static_cast<GameEvent>(id)) {
        // Each text repeats its enumerator letter for letter. After a rename the compiler catches
        // a stale case label but not a stale string, so both halves of the line have to change
        // together. The order of the cases does not affect the result.
        case OffLineRewardAdDone: return "OffLineRewardAdDone";
        case OffLineRewardAdFailed: return "OffLineRewardAdFailed";
        case HighGiftAdDone: return "HighGiftAdDone";
        case HighGiftAdFailed: return "HighGiftAdFailed";
        case SignInAdDone: return "SignInAdDone";
        case SignInAdFailed: return "SignInAdFailed";
        case LevelUpgradeAdDone: return "LevelUpgradeAdDone";
        case LevelUpgradeAdFailed: return "LevelUpgradeAdFailed";
        case LevelUpgradeTipAdDone: return "LevelUpgradeTipAdDone";
        case LevelUpgradeTipAdFailed: return "LevelUpgradeTipAdFailed";
        case MergeSpeedAdDone: return "MergeSpeedAdDone";
        case MergeSpeedAdFailed: return "MergeSpeedAdFailed";
        case MoneyBoxAdDone: return "MoneyBoxAdDone";
        case MoneyBoxAdFailed: return "MoneyBoxAdFailed";
        case TurretUpgradeAdDone: return "TurretUpgradeAdDone";
        case TurretUpgradeAdFailed: return "TurretUpgradeAdFailed";
        case ShopTurretAdDone: return "ShopTurretAdDone";
        case ShopTurretAdFailed: return "ShopTurretAdFailed";
        case StarBuyAdDone: return "StarBuyAdDone";
        case StarBuyAdFailed: return "StarBuyAdFailed";
        case UFORewardAdDone: return "UFORewardAdDone";
        case UFORewardAdFailed: return "UFORewardAdFailed";
        case CoinBuyUpgradeAdDone: return "CoinBuyUpgradeAdDone";
        case CoinBuyUpgradeAdFailed: return "CoinBuyUpgradeAdFailed";
        case CoinBuyUpgradeOffer: return "CoinBuyUpgradeOffer";
        case SellTurretSelected: return "SellTurretSelected";
        case TurretUnlockShow: return "TurretUnlockShow";
        case SignInDone: return "SignInDone";
        case ShopTurretContentChanged: return "ShopTurretContentChanged";
        case ShopCoinItemsChanged: return "ShopCoinItemsChanged";
        case PrivilegeBought: return "PrivilegeBought";
        case ShopAdNotReady: return "ShopAdNotReady";
        case BattlePowerChanged: return "BattlePowerChanged";
        case TurretPurchased: return "TurretPurchased";
        case TurretPurchaseFailed: return "TurretPurchaseFailed";
        case CoinBuffChanged: return "CoinBuffChanged";
        case WarningStateChanged: return "WarningStateChanged";
        case ObstacleCoinDrop: return "ObstacleCoinDrop";
        case BulletHit: return "BulletHit";
        case ObstacleDead: return "ObstacleDead";
        case SpeedUpTimeChanged: return "SpeedUpTimeChanged";
        case AutoMergeTimeChanged: return "AutoMergeTimeChanged";
        case OpenAutoMergePage: return "OpenAutoMergePage";
        case OpenSpeedUpPage: return "OpenSpeedUpPage";
        // This and the next four are the events that the setters of User send once the new value
        // is stored. They come with null data, and with a null sender except for SaveMoneyChanged,
        // which passes the record itself.
        case ExpChanged: return "ExpChanged";
        case CoinChanged: return "CoinChanged";
        case LevelChanged: return "LevelChanged";
        case StarChanged: return "StarChanged";
        case SaveMoneyChanged: return "SaveMoneyChanged";
        case FullPageOpened: return "FullPageOpened";
        case FullPageClosed: return "FullPageClosed";
        case IapPayComplete: return "IapPayComplete";
        case IapPayFailed: return "IapPayFailed";
        case IapPayStarted: return "IapPayStarted";
        case IapPaying: return "IapPaying";
        case AdLoaded: return "AdLoaded";
        case AdLoadFailed: return "AdLoadFailed";
    }
    // clang-format on
    return "";
}
