/*
 * Turns the feature behind a rewarded video into its two result events and its trigger code. The
 * three lookups share one constant table and one range check, and keep no state.
 */
#include "platform/ADSource.h"

#include "event/GameEvent.h"

namespace {

struct SourceRow {
    int success;
    int failure;
    int trigger;
};

// Indexed by the source's value; row 0 is None.
constexpr SourceRow kRows[] = {
    {0, 0, -1},
    {OffLineRewardAdDone, OffLineRewardAdFailed, -1},
    {HighGiftAdDone, HighGiftAdFailed, -1},
    {SignInAdDone, SignInAdFailed, -1},
    {LevelUpgradeAdDone, LevelUpgradeAdFailed, 8},
    {LevelUpgradeTipAdDone, LevelUpgradeTipAdFailed, 7},
    // The speed-up popup sends its own triggers 3 and 4 for this source.
    {MergeSpeedAdDone, MergeSpeedAdFailed, -1},
    {MoneyBoxAdDone, MoneyBoxAdFailed, 6},
    {TurretUpgradeAdDone, TurretUpgradeAdFailed, 9},
    {ShopTurretAdDone, ShopTurretAdFailed, 1},
    {StarBuyAdDone, StarBuyAdFailed, -1},
    {UFORewardAdDone, UFORewardAdFailed, 2},
    {CoinBuyUpgradeAdDone, CoinBuyUpgradeAdFailed, 5},
};

// The 13 rows cover 0 to 12, so LevelUpgrade (4) reads kRows[4] with trigger 8, while 13 or -1
// falls back to row 0. A new source needs its row at its own index.
const SourceRow& row(ADSource source) {
    const int i = static_cast<int>(source);
    return i >= 1 && i < static_cast<int>(sizeof kRows / sizeof kRows[0]) ? kRows[i] : kRows[0];
}

}  // namespace

int adSuccessEvent(ADSource source) {
    return row(source).success;
}

int adFailureEvent(ADSource source) {
    return row(source).failure;
}

int adTrigger(ADSource source) {
    return row(source).trigger;
}
