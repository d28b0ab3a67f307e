/*
 * Presents the step from the current level to the next and carries it out at most once per
 * showing. The claim button upgrades at once, while the video button only asks ADMgr to play and
 * the upgrade waits for the done event. Both paths choose the upgrade way, call
 * LevelMgr::upgrade() and then leave(). The handlers share m_leaving, which makes the first way
 * out the only one until enter() clears it.
 */
#include "progress/LevelUpgradeLayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/GameColors.h"
#include "game/GameData.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "game/NodeUtils.h"
#include "game/ViewMgr.h"
#include "platform/ADMgr.h"
#include "progress/AdTip.h"
#include "progress/LevelMgr.h"
#include "progress/LevelModel.h"
#include "progress/PopupParts.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {
// One list for both subscribing and unsubscribing; onNotify() handles the same two ids.
constexpr int kEvents[] = {GameEvent::LevelUpgradeAdDone, GameEvent::LevelUpgradeAdFailed};
// A bonus such as 0.29 is held in single precision just below its value; the
// shown whole percent must still be 29, not 28.
constexpr double kPercentSlack = 1e-3;
}  // namespace

bool LevelUpgradeLayer::init() {
    if (!loadRes(GameData::getInstance()->layoutFolder + "layer/LevelUpgradeLayer.csb", LevelUpgradeView,
                 ZORDER))
        return false;
    // Goes first, because the label colours are set through the pointers it looks up.
    initUI();
    updateLabelColor();
    addBtnListener();
    return true;
}

// Later code tests these pointers before use, so a layout that lacks one of the nodes still shows
// the rest.
void LevelUpgradeLayer::initUI() {
    sky::Node* root = getCsbNode();
    m_adBtn = NodeUtils::getButtonFromNode(root, "adBtn");
    m_tipBg = NodeUtils::getNodeFromNode(root, "tipBg");
    m_levelText = NodeUtils::getTextFromNode(root, "levelText");
    m_attackAditionMul = NodeUtils::getTextFromNode(root, "attackAditionMul");
    m_atkText = NodeUtils::getTextFromNode(root, "atkText");
    m_starMul = NodeUtils::getTextFromNode(root, "starMul");
    m_curLevel = PopupParts::replaceWithBadge(root, "curLevel");
    m_nextLevel = PopupParts::replaceWithBadge(root, "nextLevel");
}

void LevelUpgradeLayer::updateLabelColor() {
    if (m_attackAditionMul) m_attackAditionMul->setTextColor(GameColor::DarkBlue);
    if (m_atkText) m_atkText->setTextColor(GameColor::DarkBlue);
    if (m_starMul) m_starMul->setTextColor(GameColor::Red);
}

void LevelUpgradeLayer::addBtnListener() {
    sky::Node* root = getCsbNode();
    PopupParts::onClick(root, "closeBtn", [this] { closeBtnCallBack(); });
    PopupParts::onClick(root, "claimBtn", [this] { claimBtnCallBack(); });
    PopupParts::onClick(root, "adBtn", [this] { adBtnCallBack(); });
    setBackAction([this] { closeBtnCallBack(); });
}

void LevelUpgradeLayer::enter() {
    m_leaving = false;
    addObserver();
    // Level and bonus are read at every entry, since the level may have changed since the layer
    // was built or last shown.
    updateLevelInfo();
    updateBonusInfo();
    enterAction(FromTop);
    AdTip::place(m_tipBg, m_adBtn);
}

void LevelUpgradeLayer::exit() {
    remObserver();
}

void LevelUpgradeLayer::addObserver() {
    for (int id : kEvents) GameSubject::getInstance()->addObserver(id, this);
}

void LevelUpgradeLayer::remObserver() {
    for (int id : kEvents) GameSubject::getInstance()->removeObserver(id, this);
}

void LevelUpgradeLayer::onNotify(void*, int id, void*) {
    if (id == GameEvent::LevelUpgradeAdDone) adPlayComplete();
    if (id == GameEvent::LevelUpgradeAdFailed) adPlayError();
}

// The text names the level to be reached: at level 4 it reads "Level 5", with the badges on 4 and
// 5.
void LevelUpgradeLayer::updateLevelInfo() {
    const int level = LevelMgr::getInstance()->getCurLevel();
    if (m_levelText) m_levelText->setString("Level " + std::to_string(level + 1));
    if (m_curLevel) m_curLevel->update(level);
    if (m_nextLevel) m_nextLevel->update(level + 1);
}

void LevelUpgradeLayer::updateBonusInfo() {
    // Without a row for the next level the record is empty, and the popup shows "0%" and "+0".
    const LevelInfo next =
        LevelMgr::getInstance()->getInfoByLevel(LevelMgr::getInstance()->getCurLevel() + 1);
    // A damaged table may hold a bonus beyond an int of percent: it saturates.
    const double exact = std::floor(static_cast<double>(next.attackAdition) * 100.0 + kPercentSlack);
    // Clamped while still a double, because casting a value outside the int range is undefined; a
    // negative bonus shows as 0. For 0.29 the product is about 28.9999992, the slack lifts it to
    // 29.0009992, and the floor gives 29.
    const int percent = static_cast<int>(std::clamp(exact, 0.0, double(std::numeric_limits<int>::max())));
    if (m_attackAditionMul) m_attackAditionMul->setString(std::to_string(percent) + "%");
    // These are the row's plain stars, as a claim pays them; the doubling for a video is not shown
    // here.
    if (m_starMul) m_starMul->setString("+" + std::to_string(next.rewardStar));
}

// Leaves without upgrading: level and experience stay as they are, so the bar remains full.
void LevelUpgradeLayer::closeBtnCallBack() {
    leave();
}

void LevelUpgradeLayer::claimBtnCallBack() {
    // upgrade() does not check the experience, so a second press during the exit action would
    // raise another level without this test.
    if (m_leaving) return;
    // The way must be set before upgrade(), which settles the star reward inside the call.
    LevelMgr::getInstance()->userUpgradeByClaim();
    LevelMgr::getInstance()->upgrade();
    leave();
}

void LevelUpgradeLayer::adBtnCallBack() {
    if (m_leaving) return;
    if (!ADMgr::getInstance()->playAD(ADSource::LevelUpgrade)) adNotReadyWhenPlay();
}

void LevelUpgradeLayer::adNotReadyWhenPlay() {
    AdTip::show(m_tipBg, m_adBtn);
}

void LevelUpgradeLayer::adPlayComplete() {
    // The same test in leave() would come too late: a done event arriving after the popup was
    // closed would already have upgraded the player.
    if (m_leaving) return;
    LevelMgr::getInstance()->userUpgradeByAD();
    LevelMgr::getInstance()->upgrade();
    leave();
}

// A video that started and failed closes the popup with the level unchanged, unlike one that could
// not start, which leaves it open.
void LevelUpgradeLayer::adPlayError() {
    leave();
}

void LevelUpgradeLayer::leave() {
    if (m_leaving) return;
    // Set before the exit action begins, so presses and events that arrive while the popup moves
    // out find it set.
    m_leaving = true;
    exitAction(FromTop);
}
