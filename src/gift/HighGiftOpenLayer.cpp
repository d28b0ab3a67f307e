/*
 * Shows the high gift popup and settles its gift with GiftMgr. The close button, the back action
 * and the two video events all end in answer(), which lets only the first of them through. Video
 * results come over the event bus, not from playAD, so the layer listens from enter() until
 * exit().
 */
#include "gift/HighGiftOpenLayer.h"

#include "game/GameData.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "game/NodeUtils.h"
#include "game/ViewMgr.h"
#include "gift/GiftMgr.h"
#include "platform/ADMgr.h"
#include "progress/AdTip.h"
#include "progress/PopupParts.h"
#include "ui/Button.h"

namespace {
constexpr int kEvents[] = {GameEvent::HighGiftAdDone, GameEvent::HighGiftAdFailed};
}  // namespace

bool HighGiftOpenLayer::init() {
    if (!loadRes(GameData::getInstance()->layoutFolder + "layer/HighGiftLayer.csb", HighGiftOpenView, ZORDER))
        return false;
    sky::Node* root = getCsbNode();
    m_adBtn = NodeUtils::getButtonFromNode(root, "adBtn");
    m_tipBg = NodeUtils::getNodeFromNode(root, "tipBg");
    addBtnListener();
    return true;
}

void HighGiftOpenLayer::addBtnListener() {
    sky::Node* root = getCsbNode();
    PopupParts::onClick(root, "closeBtn", [this] { closeBtnCallBack(); });
    PopupParts::onClick(root, "adBtn", [this] { adBtnCallBack(); });
    setBackAction([this] { closeBtnCallBack(); });
}

void HighGiftOpenLayer::enter() {
    // ViewMgr keeps the layer, so the flag of the previous opening must be cleared or the popup
    // could never be answered again.
    m_answered = false;
    addObserver();
    enterAction(FromTop);
    AdTip::place(m_tipBg, m_adBtn);
}

void HighGiftOpenLayer::exit() { remObserver(); }

void HighGiftOpenLayer::addObserver() {
    for (int id : kEvents) GameSubject::getInstance()->addObserver(id, this);
}

void HighGiftOpenLayer::remObserver() {
    for (int id : kEvents) GameSubject::getInstance()->removeObserver(id, this);
}

void HighGiftOpenLayer::onNotify(void*, int id, void*) {
    if (id == GameEvent::HighGiftAdDone)
        adPlayComplete();
    else if (id == GameEvent::HighGiftAdFailed)
        adPlayError();
}

void HighGiftOpenLayer::closeBtnCallBack() { answer(false); }

void HighGiftOpenLayer::adBtnCallBack() {
    if (m_answered) return;
    // A started video leaves the popup open and unanswered until its event arrives. A refused one
    // only shows the tip, so the player can try again or close.
    if (!ADMgr::getInstance()->playAD(ADSource::HighGift)) adNotReadyWhenPlay();
}

void HighGiftOpenLayer::adNotReadyWhenPlay() { AdTip::show(m_tipBg, m_adBtn); }

void HighGiftOpenLayer::adPlayComplete() { answer(true); }

// Unlike a video that isn't ready, one that fails gives up the gift and closes the popup.
void HighGiftOpenLayer::adPlayError() { answer(false); }

void HighGiftOpenLayer::distributeReward() { GiftMgr::getInstance()->highBoxGiftOpend(); }

void HighGiftOpenLayer::answer(bool opened) {
    if (m_answered) return;
    m_answered = true;
    // The gift must be marked opened before the close is reported, because the close is what makes
    // an opened gift owe its blue boxes.
    if (opened) distributeReward();
    GiftMgr::getInstance()->highBoxGiftClosed();
    exitAction(FromTop);
}
