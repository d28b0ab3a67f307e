/*
 * One popup sells both long buffs, and m_mode decides which one its title, gauge, buttons and
 * purchases refer to. The page event sets the mode through showPage. Stars or a finished video
 * then lead to BuffMgr::addBuff, whose time event comes back through onNotify and refreshes the
 * gauge and the buttons. The popup listens only between enter and exit, so the page event has to
 * follow enter.
 */
#include "buff/MergeSpeedLayer.h"

#include "buff/BuffMgr.h"
#include "buff/BuffTimer.h"
#include "data/TextData.h"
#include "data/User.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "game/GameColors.h"
#include "game/GameData.h"
#include "game/GameMgr.h"
#include "game/NodeUtils.h"
#include "game/ViewMgr.h"
#include "platform/ADMgr.h"
#include "platform/BIEvent.h"
#include "platform/SoundMgr.h"
#include "progress/AdTip.h"
#include "progress/PopupParts.h"
#include "store/KeyValueStore.h"
#include "store/StoreBatch.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {
// Adding and removing observers both walk this one list, so an event added here is also
// unregistered on exit.
constexpr int kEvents[] = {GameEvent::MergeSpeedAdDone,   GameEvent::MergeSpeedAdFailed,
                           GameEvent::OpenAutoMergePage,  GameEvent::OpenSpeedUpPage,
                           GameEvent::SpeedUpTimeChanged, GameEvent::AutoMergeTimeChanged,
                           GameEvent::FullPageOpened,     GameEvent::FullPageClosed};
// Four cells of 300 s make 1200 s, which equals BuffBase::MAXTIME, so a full gauge means a buff at
// its cap.
constexpr int kSecondsPerCell = 300;
constexpr int kAdType = 2;  // analytics: a video of a buff popup
constexpr int kAdNotReady = 1;

const char* icon(int mode) {
    return mode == MergeSpeedLayer::SPEEDUPMODE ? "res/common/accelerate.png" : "res/common/merge.png";
}
}  // namespace

bool MergeSpeedLayer::init() {
    if (!loadRes(GameData::getInstance()->layoutFolder + "layer/MergeSpeedLayer.csb", MergeSpeedView, ZORDER))
        return false;
    sky::Node* root = getCsbNode();
    m_videoBtn = NodeUtils::getButtonFromNode(root, "watchVideoBtn");
    m_starBtn = NodeUtils::getButtonFromNode(root, "buyStarBtn");
    m_desText = NodeUtils::getTextFromNode(root, "desText");
    // The layout's own text is kept because showFull overwrites it while the buff is full and has
    // to put it back afterwards.
    if (m_desText) m_desOffer = m_desText->getString();
    m_tipBg = NodeUtils::getNodeFromNode(root, "tipBg");
    m_titleText = NodeUtils::getTextFromNode(root, "titleText");
    addBtnListener();
    // The kind given here serves both modes: it only chooses the first icon and the page a tap
    // opens. showPage changes the icon, and the tap is switched off below.
    m_gauge = BuffTimer::replacePlaceholder(root, "batteryNode", BuffTimer::SPEEDUP, kSecondsPerCell);
    if (m_gauge) m_gauge->openListener(false);
    updateLabelColor();
    return true;
}

void MergeSpeedLayer::updateLabelColor() {
    if (m_gauge) m_gauge->setTextColor(GameColor::DarkBlue);
}

void MergeSpeedLayer::addBtnListener() {
    sky::Node* root = getCsbNode();
    PopupParts::onClick(root, "closeBtn", [this] { closeBtnCallBack(); });
    PopupParts::onClick(root, "buyStarBtn", [this] { buyByStarBtnCallBack(); });
    PopupParts::onClick(root, "watchVideoBtn", [this] { watchVideoBtnCallBack(); });
    // The back action takes the same way out as the close button.
    setBackAction([this] { closeBtnCallBack(); });
}

void MergeSpeedLayer::enter() {
    addObserver();
    enterAction(FromPoint, m_origin);
    AdTip::place(m_tipBg, m_videoBtn);
}

void MergeSpeedLayer::exit() {
    remObserver();
}

void MergeSpeedLayer::addObserver() {
    for (int id : kEvents) GameSubject::getInstance()->addObserver(id, this);
}

void MergeSpeedLayer::remObserver() {
    for (int id : kEvents) GameSubject::getInstance()->removeObserver(id, this);
}

std::string MergeSpeedLayer::buffName() const {
    return m_mode == SPEEDUPMODE ? BuffMgr::SPEEDUPBUFF : BuffMgr::AUTOMERGEBUFF;
}

int MergeSpeedLayer::adTrigger() const {
    return m_mode == SPEEDUPMODE ? 3 : 4;
}

// The two time events carry a pointer to a float, as sendTime in BuffKinds.cpp passes it, so
// sender and casts must change together.
void MergeSpeedLayer::onNotify(void*, int id, void* data) {
    switch (id) {
        case GameEvent::OpenSpeedUpPage:
            showPage(SPEEDUPMODE);
            break;
        case GameEvent::OpenAutoMergePage:
            showPage(AUTOMERGEMODE);
            break;
        case GameEvent::MergeSpeedAdDone:
            adPlayComplete();
            break;
        case GameEvent::MergeSpeedAdFailed:
            adPlayError();
            break;
        case GameEvent::SpeedUpTimeChanged:
            // Both buffs may be running at once; the time of the one not on show must not reach
            // the gauge.
            if (m_mode != SPEEDUPMODE) break;
            if (m_gauge) m_gauge->showTime(*static_cast<float*>(data));
            SoundMgr::playSpeedUpAddTime();
            // The new time may have reached the cap: a top-up from 1000 s ends at 1200 s and
            // switches both purchase buttons off.
            showFull();
            break;
        case GameEvent::AutoMergeTimeChanged:
            if (m_mode != AUTOMERGEMODE) break;
            if (m_gauge) m_gauge->showTime(*static_cast<float*>(data));
            SoundMgr::playAutoMergetAddTime();
            showFull();
            break;
        case GameEvent::FullPageOpened:
            // The popup is only hidden and goes on observing, which is how it receives the closing
            // event that shows it again.
            setVisible(false);
            break;
        case GameEvent::FullPageClosed:
            setVisible(true);
            break;
        default:
            break;
    }
}

void MergeSpeedLayer::showPage(int mode) {
    // The mode must be set before anything else here, since showFull and buffName both read it.
    m_mode = mode;
    if (m_titleText) m_titleText->setString(mode == SPEEDUPMODE ? "Speed x2" : "Auto Merge");
    showFull();
    if (!m_gauge) return;
    m_gauge->updateFlag(icon(mode));
    // showTime leaves the gauge untouched for a negative value, so clearing it first ensures that
    // no time of the other mode remains.
    m_gauge->timerUpdate(0, 0);
    m_gauge->showTime(BuffMgr::getIntance()->getBuffLeftTime(buffName()));
}

// Less than a second short of the cap counts as full: a purchase would add
// almost nothing for its whole price.
bool MergeSpeedLayer::isBuffFull() const {
    // 1199.5 s left counts as full, while exactly 1199 s does not, because 1200 is not greater
    // than 1200.
    return BuffMgr::getIntance()->getBuffLeftTime(buffName()) + 1.f > BuffBase::MAXTIME;
}

void MergeSpeedLayer::showFull() {
    const bool full = isBuffFull();
    if (m_starBtn) m_starBtn->setEnabled(!full);
    if (m_videoBtn) m_videoBtn->setEnabled(!full);
    if (m_desText) m_desText->setString(full ? TextData::getInstance()->getBuffFullText() : m_desOffer);
}

void MergeSpeedLayer::closeBtnCallBack() {
    // Closes towards the same point the popup opened from.
    exitAction(FromPoint, m_origin);
}

void MergeSpeedLayer::buyByStarBtnCallBack() {
    if (isBuffFull()) return;  // nothing would be added for the stars
    GameMgr* game = GameMgr::getInstance();
    if (game->getUser()->getStarCount() < STARPRICE) {
        // The star store announces itself (10000) as it opens, which hides this popup.
        ViewMgr::getInstance()->addView(StarBuyView);
        return;
    }
    // The batch must exist before the first write and lasts until the function returns, so it
    // spans both the deduction and the save inside addBuff.
    sky::StoreBatch whole(sky::KeyValueStore::shared());  // the stars and the time they buy
    game->deductStar(STARPRICE);
    // The value -1 asks for the default 300 s, added to the time left and capped: 200 s becomes
    // 500 s, 1000 s becomes 1200 s.
    BuffMgr::getIntance()->addBuff(buffName(), -1);
    BIEvent::usedStar(m_mode == SPEEDUPMODE ? 1 : 2, STARPRICE);
}

// Nothing is granted here: the reward waits for the MergeSpeedAdDone event. When playAD returns
// false, the tip is shown at the video button instead.
void MergeSpeedLayer::watchVideoBtnCallBack() {
    if (isBuffFull()) return;
    if (ADMgr::getInstance()->playAD(ADSource::MergeSpeed))
        BIEvent::adShow(kAdType, adTrigger());
    else
        adNotReadyWhenPlay();
}

void MergeSpeedLayer::adNotReadyWhenPlay() {
    AdTip::show(m_tipBg, m_videoBtn);
    BIEvent::adShowFail(kAdType, adTrigger(), kAdNotReady);
}

// Grants the same default time as a star purchase, to the buff of the mode set when the event
// arrives. The gauge needs no update here because the grant sends the time event.
void MergeSpeedLayer::adPlayComplete() {
    BuffMgr::getIntance()->addBuff(buffName(), -1);
}
