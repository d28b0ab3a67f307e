/*
 * Runs the unlock popup from events it observes between enter and exit. TurretUnlockShow brings
 * the level that fills the texts, picture and bars, so enter must come before that event is sent.
 * The claim button, the back action and a finished or failed video all meet in leave, where
 * m_leaving lets only the first of them start the exit; exitActionOver then releases the merge
 * effect. Only a finished video adds stars on the way.
 */
#include "progress/TurretUpgradeLayer.h"

#include <algorithm>
#include <vector>

#include "battle/TurretFac.h"
#include "board/TowerFootMgr.h"
#include "game/GameData.h"
#include "event/GameEvent.h"
#include "game/GameMgr.h"
#include "event/GameSubject.h"
#include "game/NodeUtils.h"
#include "game/ViewMgr.h"
#include "platform/ADMgr.h"
#include "platform/BIEvent.h"
#include "platform/SoundMgr.h"
#include "progress/AdTip.h"
#include "progress/PopupParts.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {
// Adding and removing observers both walk this list, so the two stay matched. A new case in
// onNotify needs its id here to be reached.
constexpr int kEvents[] = {GameEvent::TurretUnlockShow, GameEvent::TurretUpgradeAdDone,
                           GameEvent::TurretUpgradeAdFailed};
}  // namespace

bool TurretUpgradeLayer::init() {
    if (!loadRes(GameData::getInstance()->layoutFolder + "layer/TurretUpgradeLayer.csb", TurretUpgradeView,
                 ZORDER))
        return false;
    sky::Node* root = getCsbNode();
    m_adBtn = NodeUtils::getButtonFromNode(root, "adBtn");
    m_tipBg = NodeUtils::getNodeFromNode(root, "tipBg");
    m_levelUpgradeText = NodeUtils::getTextFromNode(root, "levelUpgradeText");
    m_turretUpgradeFlag = NodeUtils::getSpriteFromNode(root, "turretUpgradeFlag");
    m_starCountText = NodeUtils::getTextFromNode(root, "starCountText");
    m_speedBar = {NodeUtils::getNodeFromNode(root, "speedProgress"),
                  NodeUtils::getNodeFromNode(root, "speedLeftCircle"),
                  NodeUtils::getNodeFromNode(root, "speedRect"),
                  NodeUtils::getNodeFromNode(root, "speedRightCircle")};
    m_atkBar = {
        NodeUtils::getNodeFromNode(root, "atkProgressBg"), NodeUtils::getNodeFromNode(root, "atkLeftCircle"),
        NodeUtils::getNodeFromNode(root, "atkRect"), NodeUtils::getNodeFromNode(root, "atkRightCircle")};
    addBtnListener();
    return true;
}

void TurretUpgradeLayer::addBtnListener() {
    sky::Node* root = getCsbNode();
    PopupParts::onClick(root, "claimBtn", [this] { claimBtnCallBack(); });
    PopupParts::onClick(root, "adBtn", [this] { adBtnCallBack(); });
    // Back does the same as the claim button: it leaves without the bonus stars.
    setBackAction([this] { claimBtnCallBack(); });
}

void TurretUpgradeLayer::enter() {
    // The layer is kept between showings, so the flag still stands from the last exit. Left set,
    // it would make leave return at once and the popup could not be closed.
    m_leaving = false;
    addObserver();
    enterAction(FromTop);
    AdTip::place(m_tipBg, m_adBtn);
    SoundMgr::playNewTurretUnlock();
}

void TurretUpgradeLayer::exit() {
    remObserver();
}

void TurretUpgradeLayer::addObserver() {
    for (int id : kEvents) GameSubject::getInstance()->addObserver(id, this);
}

void TurretUpgradeLayer::remObserver() {
    for (int id : kEvents) GameSubject::getInstance()->removeObserver(id, this);
}

void TurretUpgradeLayer::onNotify(void*, int id, void* data) {
    switch (id) {
        case GameEvent::TurretUnlockShow:
            // The sender must pass a pointer to an int. The level is copied, so the pointer need
            // not outlive this call.
            m_level = *static_cast<int*>(data);
            updateTurretInfo();
            break;
        case GameEvent::TurretUpgradeAdDone:
            adPlayComplete();
            break;
        case GameEvent::TurretUpgradeAdFailed:
            adPlayError();
            break;
        default:
            break;
    }
}

void TurretUpgradeLayer::updateTurretInfo() {
    if (m_levelUpgradeText) m_levelUpgradeText->setString("Level " + std::to_string(m_level));
    if (m_turretUpgradeFlag)
        NodeUtils::spriteChangeTexture(m_turretUpgradeFlag, PopupParts::aircraftImage(m_level));
    updateSpeedProgress();
    updateATKProgress();
    updateReward();
}

// Only the middle piece stretches; the right cap is moved to its end. With a background 200 wide
// and a left cap 10 wide, full is 180, so a ratio of 0.5 gives a middle of 90 and puts the right
// cap 90 to the right of the left cap's position.
void TurretUpgradeLayer::fillBar(const Bar& bar, double ratio) {
    if (!bar.background || !bar.left || !bar.rect || !bar.right) return;
    const bool shown = ratio > 0.0;
    // The caps keep their own width, so an empty bar must hide them or a stub would remain.
    for (sky::Node* piece : {bar.left, bar.rect, bar.right}) piece->setVisible(shown);
    if (!shown) return;
    const float full = bar.background->getContentSize().width - 2.f * bar.left->getContentSize().width;
    const float width = static_cast<float>(std::min(ratio, 1.0)) * full;
    bar.rect->setContentSize({width, bar.rect->getContentSize().height});
    bar.right->setPositionX(bar.left->getPositionX() + width);
}

// The catalogue's best fire rate is kept as a whole number, below the best
// turrets' own rate: the bar is full for them rather than running past its end.
void TurretUpgradeLayer::updateSpeedProgress() {
    const float rate = TurretFac::getInstance()->getTurretInfo(m_level).launchRate;
    const int best = GameData::getInstance()->maxLaunchRate;
    // The float rate keeps the division from truncating: 3 over 4 gives 0.75. A rate of 4.5 over 4
    // gives 1.125, which fillBar cuts to 1. A best of 0 shows an empty bar instead of dividing by
    // zero.
    fillBar(m_speedBar, best > 0 ? rate / best : 0.0);
}

void TurretUpgradeLayer::updateATKProgress() {
    const BigNum attack = TurretFac::getInstance()->getTurretInfo(m_level).attack;
    const std::vector<long long> pair =
        BigNum::twoBigNumsToLongLongNums(attack, GameData::getInstance()->maxAttack);
    // The size is checked before the pair is indexed, and a second number of 0 never becomes the
    // divisor.
    const bool usable = pair.size() == 2 && pair[0] > 0 && pair[1] > 0;
    fillBar(m_atkBar, usable ? static_cast<double>(pair[0]) / static_cast<double>(pair[1]) : 0.0);
}

void TurretUpgradeLayer::updateReward() {
    // adPlayComplete looks up the same figure for the same m_level, so the stars shown are the
    // stars paid.
    if (m_starCountText)
        m_starCountText->setString(
            std::to_string(TurretFac::getInstance()->getTurretInfo(m_level).bonusStars));
}

void TurretUpgradeLayer::claimBtnCallBack() {
    leave();
}

void TurretUpgradeLayer::adBtnCallBack() {
    // A video started during the exit would earn nothing, since adPlayComplete ignores it once
    // m_leaving is set.
    if (m_leaving) return;
    // A video that cannot start only shows the tip and the popup stays open, unlike one that fails
    // later, which closes it through adPlayError.
    if (!ADMgr::getInstance()->playAD(ADSource::TurretUpgrade)) adNotReadyWhenPlay();
}

void TurretUpgradeLayer::adNotReadyWhenPlay() {
    AdTip::show(m_tipBg, m_adBtn);
}

void TurretUpgradeLayer::adPlayComplete() {
    // This guard stands before the payment: leave sets the flag at the end, so a second notice for
    // the same showing adds no more stars.
    if (m_leaving) return;
    const int stars = TurretFac::getInstance()->getTurretInfo(m_level).bonusStars;
    GameMgr::getInstance()->addStar(stars);
    BIEvent::getStar(3, stars);
    leave();
}

void TurretUpgradeLayer::adPlayError() {
    leave();
}

void TurretUpgradeLayer::leave() {
    if (m_leaving) return;
    // Set before the exit begins, so a tap or a video notice during the slide finds the popup
    // already leaving.
    m_leaving = true;
    exitAction(FromTop);
}

// Every way out ends here: the merge result waiting on its slot shows itself now.
void TurretUpgradeLayer::exitActionOver() {
    PopViewBase::exitActionOver();
    TowerFootMgr::getInstance()->showMergeAnim();
}
