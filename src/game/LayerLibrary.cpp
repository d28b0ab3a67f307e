#include "game/LayerLibrary.h"

// Each layer of the game joins here, in this order, as it is written:
// GameBgLayer, HudLayer, PhysicsLayer, TouchLayer, OffLineRewardLayer,
// SignInLayer, SetLayer, CellTurretLayer, HighGiftOpenLayer, MoneyBoxLayer,
// TurretUpgradeLayer, LevelUpgradeTipLayer, LevelUpgradeLayer, ShopLayer,
// StarBuyLayer, UFORewardLayer, MergeSpeedLayer, DebugLayer, CoinBuyUpgradeLayer.
void LayerLibrary::init() {}
