#include "game/LayerLibrary.h"

#include "battle/PhysicsLayer.h"
#include "board/CellTurretLayer.h"
#include "buff/MergeSpeedLayer.h"
#include "board/TouchLayer.h"
#include "game/GameBgLayer.h"
#include "game/HudLayer.h"
#include "game/LeaveGameLayer.h"
#include "gift/HighGiftOpenLayer.h"
#include "gift/UFORewardLayer.h"
#include "platform/DebugLayer.h"
#include "platform/SetLayer.h"
#include "platform/StarBuyLayer.h"
#include "progress/CoinBuyUpgradeLayer.h"
#include "progress/LevelUpgradeLayer.h"
#include "progress/LevelUpgradeTipLayer.h"
#include "progress/ShopLayer.h"
#include "progress/TurretUpgradeLayer.h"
#include "reward/MoneyBoxLayer.h"
#include "reward/OffLineRewardLayer.h"
#include "signin/SignInLayer.h"

// Each layer of the game joins here, in this order, as it is written:
// GameBgLayer, HudLayer, PhysicsLayer, TouchLayer, OffLineRewardLayer,
// SignInLayer, SetLayer, CellTurretLayer, HighGiftOpenLayer, MoneyBoxLayer,
// TurretUpgradeLayer, LevelUpgradeTipLayer, LevelUpgradeLayer, ShopLayer,
// StarBuyLayer, UFORewardLayer, MergeSpeedLayer, DebugLayer, CoinBuyUpgradeLayer;
// then the leave popup of the back key.
void LayerLibrary::init() {
    addLayer<GameBgLayer>();
    // The battle takes its lines from the HUD, and the touch layer its board and
    // field: without the HUD (its layout missing, reported) neither has a place.
    if (HudLayer* hud = addLayer<HudLayer>()) {
        if (PhysicsLayer* physics = addLayer<PhysicsLayer>())
            physics->addPhysicsLine(hud->getPhysicsLine(0), hud->getPhysicsLine(1), hud->getPhysicsLine(2));
        addLayer<TouchLayer>();
    }
    addLayer<OffLineRewardLayer>();
    addLayer<SignInLayer>();
    addLayer<SetLayer>();
    addLayer<CellTurretLayer>();
    addLayer<HighGiftOpenLayer>();
    addLayer<MoneyBoxLayer>();
    addLayer<TurretUpgradeLayer>();
    addLayer<LevelUpgradeTipLayer>();
    addLayer<LevelUpgradeLayer>();
    addLayer<ShopLayer>();
    addLayer<StarBuyLayer>();
    addLayer<UFORewardLayer>();
    addLayer<MergeSpeedLayer>();
    addLayer<DebugLayer>();
    addLayer<CoinBuyUpgradeLayer>();
    addLayer<LeaveGameLayer>();
}

PhysicsLayer* LayerLibrary::getPhysicsLayer() {
    return dynamic_cast<PhysicsLayer*>(ViewMgr::getInstance()->getViewFromCache(PhysicsView));
}

HudLayer* LayerLibrary::getHudLayer() {
    return dynamic_cast<HudLayer*>(ViewMgr::getInstance()->getViewFromCache(HudView));
}

MergeSpeedLayer* LayerLibrary::getMergeSpeedLayer() {
    return dynamic_cast<MergeSpeedLayer*>(ViewMgr::getInstance()->getViewFromCache(MergeSpeedView));
}
