/*
 * Shows the pending offline reward and turns the player's choice into a call on OffLIneRewarMgr,
 * which holds the amount and does the paying. init() binds the layout and its buttons; enter()
 * subscribes to the events, fills in the amount and brings the popup in. A paying or closing
 * choice first tells the manager, then goes through leave(); exitActionOver() reports the finished
 * close back to it. These paths share m_leaving, so one showing takes one final choice.
 */
#include "reward/OffLineRewardLayer.h"

#include <string>

#include "data/User.h"
#include "game/GameColors.h"
#include "game/GameData.h"
#include "event/GameEvent.h"
#include "game/GameMgr.h"
#include "event/GameSubject.h"
#include "game/NodeUtils.h"
#include "game/ViewMgr.h"
#include "platform/ADMgr.h"
#include "platform/BIEvent.h"
#include "progress/AdTip.h"
#include "progress/PopupParts.h"
#include "reward/OffLIneRewarMgr.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {
// addObserver() and remObserver() both walk this list, so they stay matched; an event handled in
// onNotify() must also stand here.
constexpr int kEvents[] = {GameEvent::OffLineRewardAdDone, GameEvent::OffLineRewardAdFailed,
                           GameEvent::FullPageOpened, GameEvent::FullPageClosed};

std::string claimText(int multiplier) {
    return "Claim x" + std::to_string(multiplier);
}
}  // namespace

bool OffLineRewardLayer::init() {
    if (!loadRes(GameData::getInstance()->layoutFolder + "layer/OfflineRewardLayer.csb", OffLineRewardView,
                 ZORDER))
        return false;
    initUI();
    addBtnListener();
    return true;
}

void OffLineRewardLayer::initUI() {
    sky::Node* root = getCsbNode();
    m_adBtn = NodeUtils::getButtonFromNode(root, "adBtn");
    m_tipBg = NodeUtils::getNodeFromNode(root, "tipBg");
    m_coinText = NodeUtils::getTextFromNode(root, "coinText");
    updateLabelColor();
    if (sky::Text* ad = NodeUtils::getTextFromNode(root, "adBtnText"))
        ad->setString(claimText(OffLIneRewarMgr::VIDEOMUL));
    if (sky::Text* star = NodeUtils::getTextFromNode(root, "starBtnText"))
        star->setString(claimText(OffLIneRewarMgr::STARMUL));
    if (sky::Text* cost = NodeUtils::getTextFromNode(root, "starCount"))
        cost->setString(std::to_string(OffLIneRewarMgr::STARCOST));
}

void OffLineRewardLayer::updateLabelColor() {
    if (m_coinText) m_coinText->setTextColor(GameColor::Red);
    if (sky::Text* des = NodeUtils::getTextFromNode(getCsbNode(), "contentDes"))
        des->setTextColor(GameColor::DarkBlue);
}

void OffLineRewardLayer::addBtnListener() {
    sky::Node* root = getCsbNode();
    PopupParts::onClick(root, "adBtn", [this] { adBtnCallBack(); });
    PopupParts::onClick(root, "starBtn", [this] { starBtnCallBack(); });
    PopupParts::onClick(root, "closeBtn", [this] { closeBtnCallBack(); });
    setBackAction([this] { closeBtnCallBack(); });
}

void OffLineRewardLayer::enter() {
    // Both values can be left over from an earlier showing: leave() sets the flag, and
    // FullPageOpened hides the layer.
    m_leaving = false;
    setVisible(true);
    addObserver();
    updateReward();
    const OffLIneRewarMgr* mgr = OffLIneRewarMgr::getInstance();
    // Whole minutes, rounded down: 3599 seconds are sent as 59.
    BIEvent::getOfflineReward(static_cast<int>(mgr->getOffLineSeconds() / 60),
                              mgr->getReward().getValueStr());
    enterAction(FromTop);
    AdTip::place(m_tipBg, m_adBtn);
}

void OffLineRewardLayer::exit() {
    remObserver();
}

void OffLineRewardLayer::addObserver() {
    for (int id : kEvents) GameSubject::getInstance()->addObserver(id, this);
}

void OffLineRewardLayer::remObserver() {
    for (int id : kEvents) GameSubject::getInstance()->removeObserver(id, this);
}

void OffLineRewardLayer::onNotify(void*, int id, void*) {
    switch (id) {
        case GameEvent::OffLineRewardAdDone:
            adPlayComplete();
            break;
        case GameEvent::OffLineRewardAdFailed:
            // There is no leave() here: the popup stays up and the player can still choose again.
            OffLIneRewarMgr::getInstance()->userGetRewardByClose();
            break;
        case GameEvent::FullPageOpened:
            setVisible(false);
            break;
        case GameEvent::FullPageClosed:
            setVisible(true);
            break;
        default:
            break;
    }
}

void OffLineRewardLayer::updateReward() {
    if (m_coinText)
        m_coinText->setString("$ " +
                              BigNum::simpleToTwoStepsWithUnit(OffLIneRewarMgr::getInstance()->getReward()));
}

void OffLineRewardLayer::adBtnCallBack() {
    if (m_leaving) return;
    // Nothing is paid here: a started video pays when OffLineRewardAdDone arrives. False from
    // playAD brings up the tip.
    if (!ADMgr::getInstance()->playAD(ADSource::OffLineReward)) AdTip::show(m_tipBg, m_adBtn);
}

void OffLineRewardLayer::starBtnCallBack() {
    if (m_leaving) return;
    const User* user = GameMgr::getInstance()->getUser();
    // A missing user counts as too few stars. With a cost of 20, 19 stars lead to the store and 20
    // pay. m_leaving stays false on the store path, so the buttons still work afterwards.
    if (!user || user->getStarCount() < OffLIneRewarMgr::STARCOST) {
        GameSubject::getInstance()->notify(nullptr, GameEvent::FullPageOpened, nullptr);
        ViewMgr::getInstance()->addView(StarBuyView);
        return;
    }
    // This must come before leave(): once the popup has closed, the manager ends an offer still
    // unpaid.
    OffLIneRewarMgr::getInstance()->userGetRewardByStar();
    leave();
}

void OffLineRewardLayer::closeBtnCallBack() {
    if (m_leaving) return;
    OffLIneRewarMgr::getInstance()->userGetRewardByClose();
    leave();
}

void OffLineRewardLayer::adPlayComplete() {
    // If the video's end is announced after another choice has begun the exit, it is dropped and
    // makes no second claim.
    if (m_leaving) return;
    OffLIneRewarMgr::getInstance()->userGetRewardByAD();
    leave();
}

void OffLineRewardLayer::leave() {
    if (m_leaving) return;
    // Set before the exit action starts, so further choices while the popup is closing are
    // ignored.
    m_leaving = true;
    exitAction(FromTop);
}

void OffLineRewardLayer::exitActionOver() {
    PopViewBase::exitActionOver();
    OffLIneRewarMgr::getInstance()->exitActionOver();
}
