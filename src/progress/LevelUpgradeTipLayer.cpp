/*
 * Runs the popup in three stages: init finds the layout's nodes once, enter fills them from the
 * level and power managers, and notifications refresh or end it while it is shown. The close
 * button, the level-up button and the result of a video meet in leave(), which starts a single
 * exit animation. What follows is carried by m_goToLevelUp, set before leave() and acted on in
 * exitActionOver(). Observers are added in enter and removed in exit, so those two calls must stay
 * paired.
 */
#include "progress/LevelUpgradeTipLayer.h"

#include "base/Color.h"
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
#include "progress/LevelUpgradeTipMgr.h"
#include "progress/PopupParts.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {
// Shared by addObserver and remObserver, so both cover the same events; an id added here also
// needs its case in onNotify.
constexpr int kEvents[] = {GameEvent::BattlePowerChanged, GameEvent::LevelUpgradeTipAdDone,
                           GameEvent::LevelUpgradeTipAdFailed};
constexpr sky::Color3B kWeaker{255, 0, 0};
constexpr sky::Color3B kStrongEnough{0, 255, 0};
}  // namespace

bool LevelUpgradeTipLayer::init() {
    if (!loadRes(GameData::getInstance()->layoutFolder + "layer/LevelUpgradeTipLayer.csb",
                 LevelUpgradeTipView, ZORDER))
        return false;
    initUI();
    initLevelModel();
    addBtnListener();
    return true;
}

void LevelUpgradeTipLayer::initUI() {
    sky::Node* root = getCsbNode();
    m_regressBtn = NodeUtils::getButtonFromNode(root, "levelRegressBtn");
    m_levelUpBtn = NodeUtils::getButtonFromNode(root, "levelUpBtn");
    m_tipBg = NodeUtils::getNodeFromNode(root, "tipBg");
    m_selfBattleNode = NodeUtils::getNodeFromNode(root, "selfBattleNode");
    m_suggestionBattleNode = NodeUtils::getNodeFromNode(root, "suggestionBattleNode");
    // The layout positions must be read here, before updateBtn first moves a button; read later, a
    // home could be the centred place. The centre keeps the regress button's x and takes the
    // middle height: y 300 and y 200 give 250.
    if (m_regressBtn) m_regressHome = m_regressBtn->getPosition();
    if (m_levelUpBtn) m_levelUpHome = m_levelUpBtn->getPosition();
    m_centred = {m_regressHome.x, (m_regressHome.y + m_levelUpHome.y) * 0.5f};
}

void LevelUpgradeTipLayer::initLevelModel() {
    m_levelModel = PopupParts::replaceWithBadge(getCsbNode(), "levelNode");
}

void LevelUpgradeTipLayer::addBtnListener() {
    PopupParts::onClick(getCsbNode(), "closeBtn", [this] { closeBtnCallBack(); });
    if (m_regressBtn) m_regressBtn->setClickListener([this](sky::Widget*) { adBtnCallBack(); });
    if (m_levelUpBtn) m_levelUpBtn->setClickListener([this](sky::Widget*) { levelUpBtnCallBack(); });
    setBackAction([this] { closeBtnCallBack(); });
}

// The same layer can be shown again, so m_leaving is reset first; left true from the last showing,
// it would block the buttons and leave().
void LevelUpgradeTipLayer::enter() {
    m_leaving = false;
    addObserver();
    updateBattlePower();
    updateBtn();
    updateLevelInfo();
    enterAction(FromTop);
    // Comes after updateBtn, which may have moved the button that the hint belongs to.
    AdTip::place(m_tipBg, m_regressBtn);
}

void LevelUpgradeTipLayer::exit() {
    remObserver();
}

void LevelUpgradeTipLayer::addObserver() {
    for (int id : kEvents) GameSubject::getInstance()->addObserver(id, this);
}

void LevelUpgradeTipLayer::remObserver() {
    for (int id : kEvents) GameSubject::getInstance()->removeObserver(id, this);
}

void LevelUpgradeTipLayer::onNotify(void*, int id, void*) {
    switch (id) {
        case GameEvent::BattlePowerChanged:
            updateBattlePower();
            break;
        case GameEvent::LevelUpgradeTipAdDone:
            adPlayComplete();
            break;
        case GameEvent::LevelUpgradeTipAdFailed:
            adPlayError();
            break;
        default:
            break;
    }
}

void LevelUpgradeTipLayer::updateBattlePower() {
    const LevelUpgradeTipMgr* tip = LevelUpgradeTipMgr::getInstance();
    const BigNum current = tip->getCurBattlePower();
    const BigNum recommended = tip->getSuggestionBattlePower();
    updateBattleNode(m_selfBattleNode, false, current, true);
    // The comparison is strict, so equal powers count as enough: 500 against 500 gives the green
    // panel, while 501 recommended against 500 gives the red one.
    updateBattleNode(m_suggestionBattleNode, recommended > current, recommended, false);
}

void LevelUpgradeTipLayer::updateBattleNode(sky::Node* node, bool weakerFlag, const BigNum& power,
                                            bool isCurrent) {
    if (!node) return;
    sky::Sprite* frame = NodeUtils::getSpriteFromNode(node, "levelFlag");
    sky::Text* score = NodeUtils::getTextFromNode(node, "scoreText");
    sky::Text* caption = NodeUtils::getTextFromNode(node, "scoreTextBtm");
    // isCurrent is tested first, here and for the colour, so weakerFlag has no effect on the
    // player's own panel.
    const char* image = isCurrent    ? "res/level_upgrade_1/frame_ash.png"
                        : weakerFlag ? "res/level_upgrade_1/frame_red.png"
                                     : "res/level_upgrade_1/frame_green.png";
    const sky::Color3B colour = isCurrent ? GameColor::DarkBlue : weakerFlag ? kWeaker : kStrongEnough;
    if (frame) NodeUtils::spriteChangeTexture(frame, image);
    if (score) {
        score->setString(BigNum::simpleToTwoStepsWithUnit(power));
        score->setTextColor(colour);
    }
    if (caption) {
        caption->setString(isCurrent ? "Current ATK" : "Recommend ATK");
        caption->setTextColor(colour);
    }
}

// Works through the button cases. At level 1 the regress button is hidden and the level-up button,
// if ready, is centred. At level 5 without a full bar the regress button stands alone in the
// centre; with a full bar both return to their homes. Positions are set on each call because an
// earlier one may have centred a button.
void LevelUpgradeTipLayer::updateBtn() {
    const LevelMgr* levels = LevelMgr::getInstance();
    const int level = levels->getCurLevel();
    const bool ready = levels->isReadyToUpgrade() && level < LevelMgr::MAXLEVEL;
    const bool low = level < 2;
    if (m_regressBtn) m_regressBtn->setVisible(!low);
    if (m_tipBg) m_tipBg->setVisible(!low);
    if (m_levelUpBtn) m_levelUpBtn->setVisible(ready);
    if (m_regressBtn) m_regressBtn->setPosition(ready || low ? m_regressHome : m_centred);
    if (m_levelUpBtn) m_levelUpBtn->setPosition(low ? m_centred : m_levelUpHome);
}

void LevelUpgradeTipLayer::updateLevelInfo() {
    if (m_levelModel) m_levelModel->update(LevelMgr::getInstance()->getCurLevel());
}

void LevelUpgradeTipLayer::closeBtnCallBack() {
    // Cleared before leave() tests m_leaving, so a close that arrives during the way out also
    // cancels the level-up popup.
    m_goToLevelUp = false;
    leave();
}

void LevelUpgradeTipLayer::adBtnCallBack() {
    if (m_leaving || LevelMgr::getInstance()->getCurLevel() <= LevelMgr::MINLEVEL) return;
    // A false result shows the hint and keeps the popup open; otherwise the outcome arrives later
    // through onNotify.
    if (!ADMgr::getInstance()->playAD(ADSource::LevelUpgradeTip)) adNotReadyWhenPlay();
}

void LevelUpgradeTipLayer::levelUpBtnCallBack() {
    // Must come before the flag is set, or a press during the exit animation would turn a plain
    // close into opening the next popup.
    if (m_leaving) return;
    m_goToLevelUp = true;
    leave();
}

void LevelUpgradeTipLayer::adNotReadyWhenPlay() {
    AdTip::show(m_tipBg, m_regressBtn);
}

void LevelUpgradeTipLayer::adPlayComplete() {
    // Keeps a repeated notice during the exit animation from taking a second level.
    if (m_leaving) return;
    m_goToLevelUp = false;
    LevelMgr::getInstance()->demotion();
    leave();
}

void LevelUpgradeTipLayer::adPlayError() {
    m_goToLevelUp = false;
    leave();
}

void LevelUpgradeTipLayer::leave() {
    if (m_leaving) return;
    m_leaving = true;
    exitAction(FromTop);
}

void LevelUpgradeTipLayer::exitActionOver() {
    PopViewBase::exitActionOver();
    // The flag is copied and cleared before the next view is added, so this kept layer starts its
    // next showing without an old request.
    const bool goOn = m_goToLevelUp;
    m_goToLevelUp = false;
    if (goOn) ViewMgr::getInstance()->addView(LevelUpgradeView);
}
