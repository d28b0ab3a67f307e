/*
 * Runs the sign-in popup from layout to battle start. init builds one model per day cell and wires
 * the buttons; enter resets the two flags, subscribes to the three sign-in events and draws the
 * week. Both ways of claiming meet in claimWith, straight from the claim button or through
 * SignInAdDone after a video, and SignInDone then leads to leave. m_claimed guards the payment and
 * m_leaving the exit, so late taps and events change nothing.
 */
#include "signin/SignInLayer.h"

#include <string>

#include "base/Assert.h"
#include "base/Log.h"
#include "game/GameData.h"
#include "event/GameEvent.h"
#include "game/GameMgr.h"
#include "event/GameSubject.h"
#include "game/NodeUtils.h"
#include "game/ViewMgr.h"
#include "platform/ADMgr.h"
#include "progress/AdTip.h"
#include "progress/PopupParts.h"
#include "signin/DaySignInMgr.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {
// Shared by addObserver and remObserver, so both cover the same ids; an id added here also needs a
// case in onNotify.
constexpr int kEvents[] = {GameEvent::SignInDone, GameEvent::SignInAdDone, GameEvent::SignInAdFailed};
}  // namespace

bool SignInLayer::init() {
    const std::string path = GameData::getInstance()->layoutFolder + "layer/SignInLayer.csb";
    if (!loadRes(path, SignInView, ZORDER)) return false;
    if (!initUI()) {
        sky::logError("layout \"" + path + "\" lacks the day cells day1 to day7");
        return false;
    }
    addBtnListener();
    return true;
}

bool SignInLayer::initUI() {
    sky::Node* root = getCsbNode();
    const DaySignInMgr* mgr = DaySignInMgr::getInstance();
    for (int day = 1; day <= DaySignInMgr::DAYS; ++day) {
        sky::Node* cell = NodeUtils::getNodeFromNode(root, "day" + std::to_string(day));
        if (!cell) return false;
        m_days.push_back(std::make_unique<SignInDayNodeModel>(cell));
        m_days.back()->init(day, mgr->getRewardCount(day));
    }
    // Unlike the day cells, a null button or tip does not fail init, which is why setClaimEnabled
    // tests each pointer.
    m_claimBtn = NodeUtils::getButtonFromNode(root, "claimBtn");
    m_watchVideoBtn = NodeUtils::getButtonFromNode(root, "watchVideoBtn");
    m_tipBg = NodeUtils::getNodeFromNode(root, "tipBg");
    if (sky::Text* adText = NodeUtils::getTextFromNode(root, "adText"))
        adText->setString("Claim x" + std::to_string(DaySignInMgr::VIDEOMUL));
    return true;
}

void SignInLayer::addBtnListener() {
    sky::Node* root = getCsbNode();
    PopupParts::onClick(root, "claimBtn", [this] { claimBtnCallBack(); });
    PopupParts::onClick(root, "watchVideoBtn", [this] { watchVideoBtnCallBack(); });
    PopupParts::onClick(root, "closeBtn", [this] { closeBtnCallBack(); });
    setBackAction([this] { closeBtnCallBack(); });
}

SignInDayNodeModel& SignInLayer::getDayModel(int day) const {
    // Days count from 1 and the vector from 0: day 1 is m_days[0], day 7 is m_days[6].
    SKY_ASSERT(day >= 1 && day <= static_cast<int>(m_days.size()), "a sign-in day runs from 1 to 7");
    return *m_days[static_cast<size_t>(day - 1)];
}

void SignInLayer::enter() {
    m_leaving = false;
    m_claimed = false;
    setClaimEnabled(true);
    addObserver();
    const DaySignInMgr* mgr = DaySignInMgr::getInstance();
    const int signedDays = mgr->getWeekCount();
    // With a week count of 3, days 1 to 3 are covered. The second bound keeps a larger count from
    // reaching the assert in getDayModel.
    for (int day = 1; day <= signedDays && day <= static_cast<int>(m_days.size()); ++day)
        getDayModel(day).dayHasSigned();
    // The day the Claim buttons pay, while today's claim is still open.
    const int today = mgr->getDayIndex();
    // With 3 days signed, a day index of 4 is highlighted, while an index of 3 is already covered
    // and stays so.
    if (mgr->isSignIn() && today >= 1 && today <= static_cast<int>(m_days.size()) && today > signedDays)
        getDayModel(today).showToday();
    enterAction(FromTop);
    AdTip::place(m_tipBg, m_watchVideoBtn);
}

void SignInLayer::exit() {
    remObserver();
}

void SignInLayer::addObserver() {
    for (int id : kEvents) GameSubject::getInstance()->addObserver(id, this);
}

void SignInLayer::remObserver() {
    for (int id : kEvents) GameSubject::getInstance()->removeObserver(id, this);
}

void SignInLayer::onNotify(void*, int id, void*) {
    switch (id) {
        case GameEvent::SignInAdDone:
            adPlayComplete();
            break;
        case GameEvent::SignInAdFailed:
            adPlayError();
            break;
        case GameEvent::SignInDone:
            leave();
            break;
        default:
            break;
    }
}

void SignInLayer::setClaimEnabled(bool enabled) {
    if (m_claimBtn) m_claimBtn->setEnabled(enabled);
    if (m_watchVideoBtn) m_watchVideoBtn->setEnabled(enabled);
}

void SignInLayer::claimBtnCallBack() {
    claimWith(false);
}

void SignInLayer::watchVideoBtnCallBack() {
    if (m_leaving || m_claimed) return;
    // When playAD returns false the popup stays open with both buttons enabled, so the plain claim
    // is still possible.
    if (!ADMgr::getInstance()->playAD(ADSource::SignIn)) adNotReadyWhenPlay();
}

void SignInLayer::adNotReadyWhenPlay() {
    AdTip::show(m_tipBg, m_watchVideoBtn);
}

void SignInLayer::adPlayComplete() {
    claimWith(true);
}

// A video that ended without reward gives up today's claim for this start;
// the popup comes back at the next one.
void SignInLayer::adPlayError() {
    // After a claim the error is ignored: leaving now would cut off the check mark, and SignInDone
    // closes the popup anyway.
    if (!m_claimed) leave();
}

void SignInLayer::closeBtnCallBack() {
    leave();
}

// Both buttons go grey at once, so neither can pay the day a second time;
// a second video reward finds the claim made and pays nothing.
void SignInLayer::claimWith(bool video) {
    if (m_leaving || m_claimed) return;
    DaySignInMgr* mgr = DaySignInMgr::getInstance();
    // The claim can have closed since enter drew the week; then nothing is paid and the popup just
    // leaves.
    if (!mgr->isSignIn()) {
        leave();
        return;
    }
    // Set before the reward call, so that an event arriving during it would already stop at the
    // guard above.
    m_claimed = true;
    setClaimEnabled(false);
    if (video)
        mgr->userGetRewardByAD();
    else
        mgr->userGetRewardByClaim();
    // The mark plays out untouched; its end closes the popup.
    setSwallTouch(true);
    getDayModel(mgr->getDayIndex()).signIn();
}

void SignInLayer::leave() {
    // The close button, the back action and the events can all end up here; only the first call
    // starts the exit animation.
    if (m_leaving) return;
    m_leaving = true;
    exitAction(FromTop);
}

void SignInLayer::exitActionOver() {
    // The battle starts only here, once the exit animation is over, so every way out of the popup
    // passes through leave first.
    PopViewBase::exitActionOver();
    GameMgr::getInstance()->gameStart();
}
