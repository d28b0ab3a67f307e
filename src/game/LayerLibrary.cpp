#include "game/LayerLibrary.h"

#include "battle/PhysicsLayer.h"
#include "board/TouchLayer.h"
#include "game/GameBgLayer.h"
#include "game/HudLayer.h"

// Each layer of the game joins here, in this order, as it is written:
// GameBgLayer, HudLayer, PhysicsLayer, TouchLayer, OffLineRewardLayer,
// SignInLayer, SetLayer, CellTurretLayer, HighGiftOpenLayer, MoneyBoxLayer,
// TurretUpgradeLayer, LevelUpgradeTipLayer, LevelUpgradeLayer, ShopLayer,
// StarBuyLayer, UFORewardLayer, MergeSpeedLayer, DebugLayer, CoinBuyUpgradeLayer.
void LayerLibrary::init() {
    addLayer<GameBgLayer>();
    HudLayer* hud = addLayer<HudLayer>();
    PhysicsLayer* physics = addLayer<PhysicsLayer>();
    // The battle's lines stand where the HUD draws them.
    if (hud && physics) physics->addPhysicsLine(hud->getPhysicsLine(0), hud->getPhysicsLine(1), hud->getPhysicsLine(2));
    addLayer<TouchLayer>();
}

PhysicsLayer* LayerLibrary::getPhysicsLayer() {
    return dynamic_cast<PhysicsLayer*>(ViewMgr::getInstance()->getViewFromCache(PhysicsView));
}

HudLayer* LayerLibrary::getHudLayer() {
    return dynamic_cast<HudLayer*>(ViewMgr::getInstance()->getViewFromCache(HudView));
}
