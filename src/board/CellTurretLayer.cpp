/*
 * Asks the player to confirm a sale and passes the answer on to CellTurretMgr. The popup keeps no
 * sale data: when the sale event arrives it reads price and turret from the manager. It listens
 * only between enter() and exit(), so it must have entered before the sale is opened or it misses
 * the event.
 */
#include "board/CellTurretLayer.h"

#include <string>

#include "battle/Turret.h"
#include "board/CellTurretMgr.h"
#include "game/GameColors.h"
#include "game/GameData.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "game/NodeUtils.h"
#include "game/ViewMgr.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Text.h"

bool CellTurretLayer::init() {
    if (!loadRes(GameData::getInstance()->layoutFolder + "layer/CellTurretLayer.csb", CellTurretView, ZORDER))
        return false;
    sky::Node* root = getCsbNode();
    m_desText = NodeUtils::getTextFromNode(root, "desText");
    m_cellPriceText = NodeUtils::getTextFromNode(root, "cellPriceText");
    m_turretFlag = NodeUtils::getSpriteFromNode(root, "turretFlag");
    updateLabelColor();
    // Listeners are attached once here, since init() builds the layout and enter() only resets the
    // state for a new showing.
    addBtnListener();
    return true;
}

void CellTurretLayer::updateLabelColor() {
    if (m_desText) m_desText->setTextColor(GameColor::DarkBlue);
    if (m_cellPriceText) m_cellPriceText->setTextColor(GameColor::Red);
}

void CellTurretLayer::addBtnListener() {
    sky::Node* root = getCsbNode();
    if (sky::Button* ok = NodeUtils::getButtonFromNode(root, "okBtn"))
        ok->setClickListener([this](sky::Widget*) { okBtnCallBack(); });
    if (sky::Button* cancel = NodeUtils::getButtonFromNode(root, "cancleBtn"))
        cancel->setClickListener([this](sky::Widget*) { cancleBtnCallBack(); });
    // Backing out of a sale must never sell.
    setBackAction([this] { cancleBtnCallBack(); });
}

void CellTurretLayer::enter() {
    // The last answer left this flag set; without the reset, a layer shown again would ignore both
    // buttons and the back key.
    m_leaving = false;
    addObserver();
    enterAction(FromTop);
}

void CellTurretLayer::exit() {
    remObserver();
}

void CellTurretLayer::addObserver() {
    GameSubject::getInstance()->addObserver(GameEvent::SellTurretSelected, this);
}

void CellTurretLayer::remObserver() {
    GameSubject::getInstance()->removeObserver(GameEvent::SellTurretSelected, this);
}

void CellTurretLayer::onNotify(void*, int id, void*) {
    if (id != GameEvent::SellTurretSelected) return;
    updateCellCoin();
    updateFlag();
}

void CellTurretLayer::updateCellCoin() {
    // With no turret on offer the manager reports a price of 0, so the text is still rewritten,
    // whereas the picture keeps its previous texture.
    if (!m_cellPriceText) return;
    m_cellPriceText->setString("$ " +
                               BigNum::simpleToOneStepWithUnit(CellTurretMgr::getInstance()->getCellPrice()));
}

void CellTurretLayer::updateFlag() {
    const Turret* turret = CellTurretMgr::getInstance()->getCellTurret();
    if (!m_turretFlag || !turret) return;
    // The level picks the picture: a level 7 turret shows aircraft_7.png.
    NodeUtils::spriteChangeTexture(m_turretFlag,
                                   "res/turret/aircraft_" + std::to_string(turret->getInfo().level) + ".png");
}

void CellTurretLayer::okBtnCallBack() {
    // Both answers share this flag, so the first one wins: a cancel tapped after a sale does
    // nothing.
    if (m_leaving) return;
    m_leaving = true;
    CellTurretMgr::getInstance()->cellSuccess();
    exitAction(FromTop);
}

void CellTurretLayer::cancleBtnCallBack() {
    if (m_leaving) return;
    m_leaving = true;
    CellTurretMgr::getInstance()->cellError();
    exitAction(FromTop);
}
