/*
 * Drives a session: builds the managers, puts the saved board back, switches the battle between
 * running and paused, and pays rewards into the player record. The order is init, start,
 * gameStart; init creates m_user, which the coin, star and board methods use without a check. The
 * offline reward or the sign-in popup can make start return before gameStart. GameData::gameState
 * ties the control methods together: gameStart sets Running, and pause and resume move only
 * between Running and Paused. The calculate methods apply bonuses and discounts without storing
 * anything; the settle methods store the result.
 */
#include "game/GameMgr.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "base/Assert.h"
#include "battle/BulletFac.h"
#include "battle/BulletPool.h"
#include "battle/ObstacleFac.h"
#include "battle/ObstacleInfo.h"
#include "battle/ObstacleMgr.h"
#include "battle/Turret.h"
#include "battle/TurretFac.h"
#include "battle/TurretMgr.h"
#include "board/AutoMergeMgr.h"
#include "board/TowerFootMgr.h"
#include "buff/BuffMgr.h"
#include "data/TextData.h"
#include "data/User.h"
#include "game/GameData.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "game/LayerLibrary.h"
#include "game/Toast.h"
#include "game/ViewMgr.h"
#include "gift/GiftMgr.h"
#include "platform/ADMgr.h"
#include "platform/BIEvent.h"
#include "platform/PlatFormBridge.h"
#include "platform/SoundMgr.h"
#include "platform/StarIapMgr.h"
#include "progress/LevelMgr.h"
#include "progress/ShopMgr.h"
#include "reward/MoneyBoxMgr.h"
#include "reward/OffLIneRewarMgr.h"
#include "reward/OffLineRewardLayer.h"
#include "scene/Action.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "signin/DaySignInMgr.h"
#include "store/KeyValueStore.h"
#include "store/StoreBatch.h"

GameMgr* GameMgr::getInstance() {
    static GameMgr* const instance = new GameMgr();
    return instance;
}

GameMgr::GameMgr() = default;
// Defined here, where User is a complete type, because destroying m_user needs it.
GameMgr::~GameMgr() = default;

// Later managers read earlier ones: the texts and the player record come first.
void GameMgr::init() {
    GameData::getInstance()->gameState = NotStarted;
    TextData::getInstance()->init();
    m_user = std::make_unique<User>();
    m_user->init();
    OffLIneRewarMgr::getInstance()->init();
    DaySignInMgr::getInstance()->init();
    MoneyBoxMgr::getIntance()->init();
    ObstacleFac::getIntance()->init();
    TurretFac::getInstance()->init();
    BulletFac::getInstance()->init();
    LevelMgr::getInstance()->init();
    BulletPool::getInstance()->init();
    GiftMgr::getInstance()->init();
    ShopMgr::getInstance()->init();
    StarIapMgr::getInstance()->init();
    SoundMgr::getInstance()->init();
    LayerLibrary::init();
    DaySignInMgr::getInstance()->calculateSignInWeek();
}

void GameMgr::start() {
    ADMgr::getInstance()->loadAD();
    ViewMgr* views = ViewMgr::getInstance();
    for (int id : {GameBgView, HudView, PhysicsView, TouchView}) views->addView(id);
    // The views come first because the saved turrets need the board's slots, which are missing
    // without the HUD's layout.
    backingOut();
    GiftMgr::getInstance()->restoreBoxes();
    // Without its popup (layout missing, reported) the reward cannot hold the start back.
    if (views->getViewFromCache(OffLineRewardView) &&
        OffLIneRewarMgr::getInstance()->onLine(OffLineRewardSource::Launch)) {
        views->addView(OffLineRewardView);
        return;
    }
    if (enterSingIn()) return;
    gameStart();
}

// Without its popup (layout missing, reported) the sign-in cannot hold the start back.
bool GameMgr::enterSingIn() {
    ViewMgr* views = ViewMgr::getInstance();
    if (!views->getViewFromCache(SignInView) || !DaySignInMgr::getInstance()->isSignIn()) return false;
    views->addView(SignInView);
    return true;
}

void GameMgr::backingOut() {
    // A copy, so the loop keeps reading the saved board even if placing a turret writes to the
    // record.
    const std::vector<int> saved = m_user->getTurrets();
    const std::vector<TowerFoot*>& slots = TowerFootMgr::getInstance()->getAllTowerFoot();
    if (slots.empty()) return;  // no board: the HUD's layout is missing (reported when it loaded)
    for (size_t i = 0; i < saved.size(); ++i) {
        // The position in the list is the slot and 0 means an empty one: {3, 0, 5} fills slots 0
        // and 2 and leaves slot 1 free.
        if (saved[i] == 0) continue;
        SKY_ASSERT(i < slots.size(), "the saved turrets name a slot the board does not have");
        sky::RefPtr<Turret> turret = TurretMgr::getInstance()->creaTurret(saved[i]);
        if (turret) slots[i]->addItem(turret.get(), false);
    }
    ShopMgr::getInstance()->placeOwedTurret();
}

void GameMgr::gameStart() {
    GameData::getInstance()->gameState = Running;
    ObstacleMgr::getIntance()->start();
    GiftMgr::getInstance()->startBoxGiftTimer();
    GiftMgr::getInstance()->startUFOTimer();
    AutoMergeMgr::getInstance()->start();
    // Restored buffs are created paused and count from the first resume.
    BuffMgr::getIntance()->onLine();
    BuffMgr::getIntance()->resume();
}

void GameMgr::pause() {
    GameData* data = GameData::getInstance();
    // A second popup over the first changes nothing here. NotStarted is not turned into Paused
    // either, so closing a popup before gameStart cannot make resume() start the battle.
    if (data->gameState != Running) return;
    data->gameState = Paused;
    ObstacleMgr::getIntance()->pause();
    TurretMgr::getInstance()->pause();
    BulletFac::getInstance()->pause();
    BuffMgr::getIntance()->pause();
    AutoMergeMgr::getInstance()->pause();
    GiftMgr::getInstance()->pause();
}

void GameMgr::resume() {
    GameData* data = GameData::getInstance();
    const ViewBase* top = ViewMgr::getInstance()->getTopView();
    // Only the touch view on top means that no popup or page is in front. With two popups open,
    // closing the upper one leaves the battle paused, and a closing view has to be off the stack
    // before it calls this.
    if (!top || top->getTag() != TouchView || data->gameState != Paused) return;
    data->gameState = Running;
    ObstacleMgr::getIntance()->resume();
    TurretMgr::getInstance()->resume();
    BulletFac::getInstance()->resume();
    BuffMgr::getIntance()->resume();
    AutoMergeMgr::getInstance()->resume();
    GiftMgr::getInstance()->resume();
}

void GameMgr::offLine() {
    // The batch ends on return, so these writes come before AppDelegate compacts the store's log.
    sky::StoreBatch batch(sky::KeyValueStore::shared());  // the moment of leaving and the buffs' times of it
    OffLIneRewarMgr::getInstance()->offLine();
    BuffMgr::getIntance()->offLine();
}

// Before play the saved buff times wait for gameStart, which grants them once.
void GameMgr::onLine() {
    openForegroundOfflineReward();
    if (GameData::getInstance()->gameState != NotStarted) BuffMgr::getIntance()->onLine();
}

// A popup still open keeps its offer, which grows by the new absence; a
// second copy would stack.
void GameMgr::openForegroundOfflineReward() {
    ViewMgr* views = ViewMgr::getInstance();
    auto* popup = dynamic_cast<OffLineRewardLayer*>(views->getViewFromCache(OffLineRewardView));
    // Leaves before onLine() is asked, so no reward is worked out that could not be shown.
    if (!popup) return;
    OffLIneRewarMgr* offline = OffLIneRewarMgr::getInstance();
    for (const auto& view : views->getViewStack()) {
        if (view->getTag() != OffLineRewardView) continue;
        // isRewardPending() is tested first: once the open popup's reward is no longer pending,
        // onLine() is not called and the popup keeps its text. Either way the return below
        // prevents a second copy.
        if (offline->isRewardPending() && offline->onLine(OffLineRewardSource::Foreground))
            popup->updateReward();
        return;
    }
    if (offline->onLine(OffLineRewardSource::Foreground)) views->addView(OffLineRewardView);
}

void GameMgr::makeNewTurret(int level) {
    m_user->setUnLockTowerTopLevel(level);
    // Layers listen only while on screen, so the view goes up before TurretUnlockShow is sent; a
    // layer opened afterwards would miss the level. In the same way the shop content is updated
    // before its event, so that listeners read the new content.
    ViewMgr::getInstance()->addView(TurretUpgradeView);
    GameSubject::getInstance()->notify(nullptr, GameEvent::TurretUnlockShow, &level);
    ShopMgr::getInstance()->updateTurretContent();
    GameSubject::getInstance()->notify(nullptr, GameEvent::ShopTurretContentChanged, nullptr);
    BIEvent::turretUnLock(level);
}

void GameMgr::gameOver() {
    // The coins of the obstacles are added up for the money box before clear() removes them.
    // gameState is not touched here: the battle goes on with obstacles created at the next tick.
    MoneyBoxMgr::getIntance()->save(ObstacleMgr::getIntance()->getAllObstacleCoin());
    ObstacleMgr::getIntance()->clear();
    BulletFac::getInstance()->clear();
    TurretMgr::getInstance()->stopAllTurretsWhenObstacleClear();
    ObstacleFac::getIntance()->createAtNextTick();
    GameData* data = GameData::getInstance();
    ++data->gameOverCount;
    Toast::show(TextData::getInstance()->getWaveLostText());
    bool warning = false;
    GameSubject::getInstance()->notify(nullptr, GameEvent::WarningStateChanged, &warning);
    // Below level 2 the count goes on growing without a tip. If it stands at 4 when the player
    // reaches level 2, the next loss makes it 5, opens the tip at once and starts the count again
    // from 0.
    if (data->gameOverCount >= 3 && m_user->getLevel() >= 2) {
        data->gameOverCount = 0;
        ViewMgr::getInstance()->addView(LevelUpgradeTipView);
        BIEvent::levelFaild();
    }
    BIEvent::touchWarningLine();
}

void GameMgr::gameWarn() {
    bool warning = true;
    GameSubject::getInstance()->notify(nullptr, GameEvent::WarningStateChanged, &warning);
}

// Adds exactly x. The coin buff is not included, so a caller that wants it passes the amount
// through calculateCoin first, as settleObstacleReward does.
void GameMgr::addCoin(const BigNum& x) { m_user->setCoin(m_user->getCoin() + x); }

void GameMgr::deductCoin(const BigNum& x) {
    // Taking 50 from 30 leaves 0 and reports nothing, so a caller that must refuse a price the
    // player cannot pay has to compare first.
    BigNum rest = m_user->getCoin() - x;
    m_user->setCoin(rest > 0 ? rest : BigNum(0));
}

// Saturates: a count already at the top of 64 bits stays there.
void GameMgr::addStar(int n) {
    const int64_t star = m_user->getStarCount();
    // The limit is tested by subtraction because star + n could itself overflow. n > 0 comes first
    // since INT64_MAX - n would overflow for a negative n.
    m_user->setStarCount(n > 0 && star > INT64_MAX - n ? INT64_MAX : star + n);
}

void GameMgr::deductStar(int n) {
    const int64_t rest = m_user->getStarCount() - n;
    m_user->setStarCount(rest > 0 ? rest : 0);
}

BigNum GameMgr::calculateCoin(const BigNum& x) const {
    // The addition comes on top of the base: with the buff's 5, a reward of 100 becomes 600.
    return x * (1.f + GameData::getInstance()->coinAddition);
}

BigNum GameMgr::calculateAttack(const BigNum& x) const {
    // The level's bonus and the owned strength are summed, not multiplied: 0.5 and 0.2 give a
    // factor of 1.7, not 1.8.
    return x * (1.f + GameData::getInstance()->attackAddition + ShopMgr::getInstance()->getOwnedStrength());
}

BigNum GameMgr::calculatePriceCoin(const BigNum& x) const {
    // The discount is a fraction of the price: 0.25 turns 200 into 150, and 1 would make it free.
    return x * (1.f - ShopMgr::getInstance()->getOwnedDiscount());
}

void GameMgr::settleOfflineReward() {
    const OffLIneRewarMgr* offline = OffLIneRewarMgr::getInstance();
    // Pays without calculateCoin, so a running coin buff does not raise the offline reward here.
    addCoin(offline->getReward() * static_cast<float>(offline->getChosenMul()));
}

void GameMgr::settleSignInReward() {
    const DaySignInMgr* signIn = DaySignInMgr::getInstance();
    const int amount = signIn->getChosenMul() * signIn->getRewardCount(signIn->getDayIndex());
    addStar(amount);
    BIEvent::getStar(DaySignInMgr::STARGETMODE, amount);
}

void GameMgr::settleObstacleReward(const ObstacleInfo& info) {
    sky::StoreBatch batch(sky::KeyValueStore::shared());  // experience, coins and star of one kill
    LevelMgr::getInstance()->addExp(info.exp);
    addCoin(calculateCoin(info.rewardCoin));
    if (info.isStar) addStar(1);
}

// Called after the level has changed: the new level's row pays.
void GameMgr::settleLevelUpReward() {
    LevelMgr* levels = LevelMgr::getInstance();
    // Doubled in 64 bits: a huge reward in the table saturates instead of wrapping.
    const int64_t wanted =
        int64_t{levels->getUpgradeWay()} * levels->getInfoByLevel(m_user->getLevel()).rewardStar;
    const int amount = static_cast<int>(std::min<int64_t>(wanted, INT_MAX));
    addStar(amount);
    BIEvent::getStar(2, amount);
}

void GameMgr::iapPurchase(const std::string& productId) {
    // Grants nothing itself, and the click is counted whether or not a purchase follows.
    PlatFormBridge::getInstance()->pay(productId, 1);
    BIEvent::iapClick(productId);
}

void GameMgr::adNotReadyAction(sky::Node* node, sky::Vec2 first, sky::Vec2 second) {
    SKY_ASSERT(node, "adNotReadyAction needs the notice node");
    // Repeated taps are ignored while the notice is moving or waiting, 0.5 + 1 + 0.5 = 2 seconds.
    // Any other action running on the node blocks it too.
    if (node->getNumberOfRunningActions() > 0) return;
    node->runAction(sky::Sequence(sky::MoveTo(0.5f, first), sky::DelayTime(1.f), sky::MoveTo(0.5f, second)));
}

// Stores the value as given, without the floor at zero that deductCoin keeps.
void GameMgr::debugSetCoin(const BigNum& coin) { m_user->setCoin(coin); }

void GameMgr::debugSetStar(int star) { m_user->setStarCount(star); }

// Goes through LevelMgr and not straight to the record, unlike the two setters above.
void GameMgr::debugSetLevel(int level) { LevelMgr::getInstance()->debugSetLevel(level); }
