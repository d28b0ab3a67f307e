/*
 * Pins the number and name of each listed event by running gameEventName over a hand-written
 * table, then over numbers that must have no name. The table spells its ids as literals rather
 * than GameEvent constants, so renumbering an event in the lookup makes a row fail instead of
 * moving along with it. Changing an id or a name therefore means editing its row here as well.
 */
#include "event/GameEvent.h"

#include <gtest/gtest.h>

namespace {

// The catalogue as the other features cite it: by number.
struct Entry {
    int id;
    const char* name;
};

// clang-format off
const Entry kCatalogue[] = {
    {2005, "OffLineRewardAdDone"},     {2010, "OffLineRewardAdFailed"},  {2100, "HighGiftAdDone"},
    {2110, "HighGiftAdFailed"},        {5010, "SignInAdDone"},           {5015, "SignInAdFailed"},
    {6100, "LevelUpgradeAdDone"},      {6110, "LevelUpgradeAdFailed"},   {6055, "LevelUpgradeTipAdDone"},
    {6060, "LevelUpgradeTipAdFailed"}, {7500, "MergeSpeedAdDone"},       {7510, "MergeSpeedAdFailed"},
    {8000, "MoneyBoxAdDone"},          {8010, "MoneyBoxAdFailed"},       {4510, "TurretUpgradeAdDone"},
    {4520, "TurretUpgradeAdFailed"},   {6030, "ShopTurretAdDone"},       {6035, "ShopTurretAdFailed"},
    {9000, "StarBuyAdDone"},           {9010, "StarBuyAdFailed"},        {9500, "UFORewardAdDone"},
    {9550, "UFORewardAdFailed"},       {2505, "CoinBuyUpgradeAdDone"},   {2510, "CoinBuyUpgradeAdFailed"},
    {2500, "CoinBuyUpgradeOffer"},     {4000, "SellTurretSelected"},     {4500, "TurretUnlockShow"},
    {5000, "SignInDone"},              {6000, "ShopTurretContentChanged"}, {6010, "ShopCoinItemsChanged"},
    {6020, "PrivilegeBought"},         {6025, "ShopAdNotReady"},         {6050, "BattlePowerChanged"},
    {7000, "TurretPurchased"},         {7010, "TurretPurchaseFailed"},   {7020, "CoinBuffChanged"},
    {7050, "WarningStateChanged"},     {7060, "ObstacleCoinDrop"},       {7070, "BulletHit"},
    {7080, "ObstacleDead"},            {35000, "SpeedUpTimeChanged"},    {35100, "AutoMergeTimeChanged"},
    {7520, "OpenAutoMergePage"},       {7530, "OpenSpeedUpPage"},        {10020, "ExpChanged"},
    {10030, "CoinChanged"},            {10040, "LevelChanged"},          {10050, "StarChanged"},
    {8020, "SaveMoneyChanged"},        {10000, "FullPageOpened"},        {10010, "FullPageClosed"},
    {30000, "IapPayComplete"},         {30010, "IapPayFailed"},          {30020, "IapPayStarted"},
    {30030, "IapPaying"},              {20000, "AdLoaded"},              {20010, "AdLoadFailed"},
};
// clang-format on

TEST(GameEvent, EveryIdHasItsName) {
    // Goes one way only, from table to lookup: an event the game gains without a row here goes
    // unnoticed, so add the row along with the event. The id is printed on failure, since the
    // names alone wouldn't tell which row broke.
    for (const Entry& e : kCatalogue) EXPECT_STREQ(gameEventName(e.id), e.name) << e.id;
}

// 2004 and 2006 sit on either side of 2005, and 7071 just after 7070, so a lookup that matched
// ranges or the nearest id would be caught. The result must be an empty string and not null, which
// EXPECT_STREQ treats as different.
TEST(GameEvent, IdsOutsideTheCatalogueHaveNoName) {
    // 0 is what the ad manager sends for an unknown source.
    for (int id : {0, -1, 1, 2004, 2006, 7071, 99999}) EXPECT_STREQ(gameEventName(id), "") << id;
}

}  // namespace
