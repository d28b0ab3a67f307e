/*
 * Shows the UFO's gift and settles it with GiftMgr for stars, for a video or for nothing. Buttons,
 * the back action and video events meet in answer(), which pays through the manager and slides the
 * popup out. Two flags steer this: m_answered says the UFO is settled, m_closing that the popup is
 * already leaving. Full page events only hide and show the layer, so a trip to the star store
 * leaves both flags alone.
 */
#include "gift/UFORewardLayer.h"

#include "data/User.h"
#include "game/GameData.h"
#include "event/GameEvent.h"
#include "game/GameMgr.h"
#include "event/GameSubject.h"
#include "game/NodeUtils.h"
#include "game/ViewMgr.h"
#include "gift/GiftMgr.h"
#include "platform/ADMgr.h"
#include "progress/AdTip.h"
#include "progress/PopupParts.h"
#include "ui/Button.h"

namespace {
constexpr int kEvents[] = {GameEvent::FullPageOpened, GameEvent::FullPageClosed, GameEvent::UFORewardAdDone,
                           GameEvent::UFORewardAdFailed};
// Lies outside the manager's claim methods, 0 and 1, so it can't be taken for one.
constexpr int kNoClaim = -1;
}  // namespace

bool UFORewardLayer::init() {
    if (!loadRes(GameData::getInstance()->layoutFolder + "layer/UfoRewardLayer.csb", UFORewardView, ZORDER))
        return false;
    sky::Node* root = getCsbNode();
    m_videoBtn = NodeUtils::getButtonFromNode(root, "buyVideoBtn");
    m_tipBg = NodeUtils::getNodeFromNode(root, "tipBg");
    m_midGift = NodeUtils::getNodeFromNode(root, "midGift");
    m_midCoin = NodeUtils::getNodeFromNode(root, "midCoin");
    addBtnListener();
    return true;
}

void UFORewardLayer::addBtnListener() {
    sky::Node* root = getCsbNode();
    PopupParts::onClick(root, "closeBtn", [this] { closeBtnCallBack(); });
    PopupParts::onClick(root, "buyStarBtn", [this] { starBtnCallBack(); });
    PopupParts::onClick(root, "buyVideoBtn", [this] { buyVideoBtnCallBack(); });
    setBackAction([this] { closeBtnCallBack(); });
}

void UFORewardLayer::enter() {
    // Opened with no UFO out there is nothing to settle: its buttons only close it.
    m_answered = !GiftMgr::getInstance()->isUFOOut();
    m_closing = false;
    addObserver();
    updateTypeInfo();
    enterAction(FromTop);
    AdTip::place(m_tipBg, m_videoBtn);
}

void UFORewardLayer::exit() { remObserver(); }

void UFORewardLayer::addObserver() {
    for (int id : kEvents) GameSubject::getInstance()->addObserver(id, this);
}

void UFORewardLayer::remObserver() {
    for (int id : kEvents) GameSubject::getInstance()->removeObserver(id, this);
}

void UFORewardLayer::onNotify(void*, int id, void*) {
    switch (id) {
        // Hiding keeps the observers registered; without them the closing event could not bring
        // the popup back.
        case GameEvent::FullPageOpened: setVisible(false); break;
        case GameEvent::FullPageClosed: setVisible(true); break;
        case GameEvent::UFORewardAdDone: adPlayComplete(); break;
        case GameEvent::UFORewardAdFailed: adPlayError(); break;
        default: break;
    }
}

void UFORewardLayer::updateTypeInfo() {
    const int type = GiftMgr::getInstance()->getUfoGiftType();
    // With no gift type the pictures stay as the last opening left them, since the layer is
    // reused.
    if (type != GiftMgr::UFOGIFTBOXES && type != GiftMgr::UFOGIFTCOIN) return;
    if (m_midGift) m_midGift->setVisible(type == GiftMgr::UFOGIFTBOXES);
    if (m_midCoin) m_midCoin->setVisible(type == GiftMgr::UFOGIFTCOIN);
}

void UFORewardLayer::closeBtnCallBack() { answer(kNoClaim); }

void UFORewardLayer::starBtnCallBack() {
    if (m_answered) return;
    // Exactly STARCOST is enough: 6 stars claim the gift, 5 lead to the store. Nothing is deducted
    // here; the manager takes the stars when the UFO is closed.
    if (GameMgr::getInstance()->getUser()->getStarCount() >= STARCOST) {
        answer(GiftMgr::CLAIMSTARS);
        return;
    }
    // The star store announces itself (10000) as it opens, which hides this
    // popup; its closing (10010) brings it back with the gift untouched.
    ViewMgr::getInstance()->addView(StarBuyView);
}

void UFORewardLayer::buyVideoBtnCallBack() {
    if (m_answered) return;
    if (!ADMgr::getInstance()->playAD(ADSource::UFOReward)) adNotReadyWhenPlay();
}

void UFORewardLayer::adNotReadyWhenPlay() { AdTip::show(m_tipBg, m_videoBtn); }

void UFORewardLayer::adPlayComplete() { answer(GiftMgr::CLAIMVIDEO); }

// A video that fails after it started loses the gift, while one that wasn't ready leaves the popup
// open for another choice.
void UFORewardLayer::adPlayError() { answer(kNoClaim); }

void UFORewardLayer::answer(int method) {
    // This tests m_closing and not m_answered, because m_answered is true from the start when no
    // UFO is out, and such a popup must still be able to close.
    if (m_closing) return;
    m_closing = true;
    if (!m_answered) {
        m_answered = true;
        GiftMgr* gifts = GiftMgr::getInstance();
        // The claim has to come before ufoClosed(), which pays only a claimed gift. STARCOST is
        // passed for a video too; the method tells the two apart.
        if (method != kNoClaim) gifts->ufoGet(method, STARCOST);
        gifts->ufoClosed();
    }
    exitAction(FromTop);
}
