#include "game/GameMgr.h"

#include "base/Assert.h"
#include "data/TextData.h"
#include "data/User.h"
#include "game/GameData.h"
#include "game/GameEvent.h"
#include "game/GameSubject.h"
#include "game/LayerLibrary.h"
#include "game/ViewMgr.h"
#include "scene/Action.h"
#include "scene/Node.h"

GameMgr* GameMgr::getInstance() {
    static GameMgr* const instance = new GameMgr();
    return instance;
}

GameMgr::GameMgr() = default;
GameMgr::~GameMgr() = default;

// Later managers read earlier ones: the texts and the player record come first.
void GameMgr::init() {
    GameData::getInstance()->gameState = NotStarted;
    TextData::getInstance()->init();
    m_user = std::make_unique<User>();
    m_user->init();
    LayerLibrary::init();
}

void GameMgr::start() {
    ViewMgr* views = ViewMgr::getInstance();
    for (int id : {GameBgView, HudView, PhysicsView, TouchView}) views->addView(id);
    gameStart();
}

void GameMgr::gameStart() { GameData::getInstance()->gameState = Running; }

void GameMgr::pause() {
    GameData* data = GameData::getInstance();
    if (data->gameState != Running) return;
    data->gameState = Paused;
}

void GameMgr::resume() {
    GameData* data = GameData::getInstance();
    const ViewBase* top = ViewMgr::getInstance()->getTopView();
    if (!top || top->getTag() != TouchView || data->gameState != Paused) return;
    data->gameState = Running;
}

void GameMgr::makeNewTurret(int level) {
    m_user->setUnLockTowerTopLevel(level);
    ViewMgr::getInstance()->addView(TurretUpgradeView);
    GameSubject::getInstance()->notify(nullptr, GameEvent::TurretUnlockShow, &level);
    GameSubject::getInstance()->notify(nullptr, GameEvent::ShopTurretContentChanged, nullptr);
}

void GameMgr::gameOver() {
    GameData* data = GameData::getInstance();
    ++data->gameOverCount;
    bool warning = false;
    GameSubject::getInstance()->notify(nullptr, GameEvent::WarningStateChanged, &warning);
    if (data->gameOverCount >= 3 && m_user->getLevel() >= 2) {
        data->gameOverCount = 0;
        ViewMgr::getInstance()->addView(LevelUpgradeTipView);
    }
}

void GameMgr::gameWarn() {
    bool warning = true;
    GameSubject::getInstance()->notify(nullptr, GameEvent::WarningStateChanged, &warning);
}

void GameMgr::addCoin(const BigNum& x) { m_user->setCoin(m_user->getCoin() + x); }

void GameMgr::deductCoin(const BigNum& x) {
    BigNum rest = m_user->getCoin() - x;
    m_user->setCoin(rest > 0 ? rest : BigNum(0));
}

void GameMgr::addStar(int n) { m_user->setStarCount(m_user->getStarCount() + n); }

void GameMgr::deductStar(int n) {
    const int64_t rest = m_user->getStarCount() - n;
    m_user->setStarCount(rest > 0 ? rest : 0);
}

BigNum GameMgr::calculateCoin(const BigNum& x) const {
    return x * (1.f + GameData::getInstance()->coinAddition);
}

BigNum GameMgr::calculateAttack(const BigNum& x) const {
    return x * (1.f + GameData::getInstance()->attackAddition);
}

void GameMgr::adNotReadyAction(sky::Node* node, sky::Vec2 first, sky::Vec2 second) {
    SKY_ASSERT(node, "adNotReadyAction needs the notice node");
    if (node->getNumberOfRunningActions() > 0) return;
    node->runAction(sky::Sequence(sky::MoveTo(0.5f, first), sky::DelayTime(1.f), sky::MoveTo(0.5f, second)));
}

void GameMgr::debugSetCoin(const BigNum& coin) { m_user->setCoin(coin); }

void GameMgr::debugSetStar(int star) { m_user->setStarCount(star); }
