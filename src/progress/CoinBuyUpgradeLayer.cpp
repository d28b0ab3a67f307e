/*
 * Runs the offer from events: enter() subscribes, the offer event brings the bought level, and
 * from it the second level is drawn and both pictures are set. The video button only asks ADMgr to
 * play, and the outcome comes back as one of two further events. Closing, the back key, a finished
 * video and a failed one all meet in leave(), where m_leaving lets the first of them settle the
 * purchase with ShopMgr.
 */
#include "progress/CoinBuyUpgradeLayer.h"

#include <algorithm>

#include "game/GameData.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "game/MathUtils.h"
#include "game/NodeUtils.h"
#include "game/ViewMgr.h"
#include "platform/ADMgr.h"
#include "progress/AdTip.h"
#include "progress/PopupParts.h"
#include "progress/ShopMgr.h"
#include "scene/Sprite.h"
#include "ui/Button.h"

namespace {
// Subscribing and unsubscribing both walk this list, so they cannot drift apart; a new id also
// needs its case in onNotify().
constexpr int kEvents[] = {GameEvent::CoinBuyUpgradeOffer, GameEvent::CoinBuyUpgradeAdDone,
                           GameEvent::CoinBuyUpgradeAdFailed};
}  // namespace

bool CoinBuyUpgradeLayer::init() {
    if (!loadRes(GameData::getInstance()->layoutFolder + "layer/CoinBuyUpLayer.csb", CoinBuyUpgradeView,
                 ZORDER))
        return false;
    sky::Node* root = getCsbNode();
    m_adBtn = NodeUtils::getButtonFromNode(root, "adBtn");
    m_tipBg = NodeUtils::getNodeFromNode(root, "tipBg");
    m_leftTurret = NodeUtils::getSpriteFromNode(root, "leftTurret");
    m_rightTurret = NodeUtils::getSpriteFromNode(root, "rightTurret");
    addBtnListener();
    return true;
}

void CoinBuyUpgradeLayer::addBtnListener() {
    sky::Node* root = getCsbNode();
    PopupParts::onClick(root, "closeBtn", [this] { closeBtnCallBack(); });
    PopupParts::onClick(root, "adBtn", [this] { adBtnCallBack(); });
    setBackAction([this] { closeBtnCallBack(); });
}

void CoinBuyUpgradeLayer::enter() {
    // The same layer object is shown again later, and a flag left from the last exit would block
    // every way out.
    m_leaving = false;
    // The offer has to be sent after this point, or the layer does not hear its level.
    addObserver();
    enterAction(FromCentre);
    AdTip::place(m_tipBg, m_adBtn);
}

void CoinBuyUpgradeLayer::exit() {
    remObserver();
}

void CoinBuyUpgradeLayer::addObserver() {
    for (int id : kEvents) GameSubject::getInstance()->addObserver(id, this);
}

void CoinBuyUpgradeLayer::remObserver() {
    for (int id : kEvents) GameSubject::getInstance()->removeObserver(id, this);
}

void CoinBuyUpgradeLayer::onNotify(void*, int id, void* data) {
    switch (id) {
        case GameEvent::CoinBuyUpgradeOffer:
            // For this id `data` must point to an int; the value is copied, so the sender's
            // variable may go afterwards. The two video events carry nothing that is read here.
            m_boughtLevel = *static_cast<int*>(data);
            randomUpgradeLevel();
            updateTurret();
            break;
        case GameEvent::CoinBuyUpgradeAdDone:
            adPlayComplete();
            break;
        case GameEvent::CoinBuyUpgradeAdFailed:
            adPlayError();
            break;
        default:
            break;
    }
}

void CoinBuyUpgradeLayer::randomUpgradeLevel() {
    const int step = MathUtils::probability(0.5f) ? 1 : 2;
    // Near the top the choice narrows: one level below MAXLEVEL both steps give MAXLEVEL, and at
    // MAXLEVEL the offer equals the bought level.
    m_offeredLevel = std::min(m_boughtLevel + step, ShopMgr::MAXLEVEL);
}

void CoinBuyUpgradeLayer::updateTurret() {
    if (m_leftTurret) NodeUtils::spriteChangeTexture(m_leftTurret, PopupParts::aircraftImage(m_boughtLevel));
    if (m_rightTurret)
        NodeUtils::spriteChangeTexture(m_rightTurret, PopupParts::aircraftImage(m_offeredLevel));
}

void CoinBuyUpgradeLayer::closeBtnCallBack() {
    leave(false);
}

void CoinBuyUpgradeLayer::adBtnCallBack() {
    if (m_leaving) return;
    // When no video starts, the popup stays open and the player can try again or close it.
    if (!ADMgr::getInstance()->playAD(ADSource::CoinBuyUpgrade)) adNotReadyWhenPlay();
}

void CoinBuyUpgradeLayer::adNotReadyWhenPlay() {
    AdTip::show(m_tipBg, m_adBtn);
}

void CoinBuyUpgradeLayer::adPlayComplete() {
    leave(true);
}

void CoinBuyUpgradeLayer::adPlayError() {
    leave(false);
}

void CoinBuyUpgradeLayer::leave(bool upgraded) {
    if (m_leaving) return;
    // Set before ShopMgr is called, so a press or a video event during that call or the exit
    // action cannot place a second turret.
    m_leaving = true;
    if (upgraded)
        ShopMgr::getInstance()->coinBuyUpgradeSuccess(m_offeredLevel);
    else
        ShopMgr::getInstance()->coinBuyUpgradeClose();
    exitAction(FromCentre);
}
