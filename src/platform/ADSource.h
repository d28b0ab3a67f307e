// Which feature asked for a rewarded video. The numbers are fixed: each picks
// the pair of bus events that announce the video's result to that feature, and
// the trigger code its analytics carry.
#pragma once

enum class ADSource : int {
    None = 0,  ///< no request pending
    OffLineReward = 1,
    HighGift = 2,
    SignIn = 3,
    LevelUpgrade = 4,
    LevelUpgradeTip = 5,
    MergeSpeed = 6,
    MoneyBox = 7,
    TurretUpgrade = 8,
    ShopTurret = 9,
    StarBuy = 10,
    UFOReward = 11,
    CoinBuyUpgrade = 12,
};

// Any value outside 1..12 reads like None: events 0 (which nobody handles) and trigger -1.

/// The event sent when the source's video was watched to the end.
int adSuccessEvent(ADSource source);
/// The event sent when the source's video failed or was cut short.
int adFailureEvent(ADSource source);
/// The "ad_trigger" code of the source's analytics.
int adTrigger(ADSource source);
