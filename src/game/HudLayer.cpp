// Sections: set-up · events · counters · warning · effects · geometry
#include "game/HudLayer.h"

#include <cstdio>
#include <random>
#include <vector>

#include "battle/Obstacle.h"
#include "battle/ObstacleDeadCoin.h"
#include "battle/ObstacleMgr.h"
#include "battle/WarnLineAnimMgr.h"
#include "board/TowerFootMgr.h"
#include "base/Random.h"
#include "data/TextData.h"
#include "data/User.h"
#include "game/GameData.h"
#include "game/GameEvent.h"
#include "game/GameMgr.h"
#include "game/GameSubject.h"
#include "game/NodeUtils.h"
#include "game/ViewMgr.h"
#include "scene/Action.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Layout.h"
#include "ui/ParticleEmitter.h"
#include "ui/Text.h"
#include "util/BigNum.h"
#include "util/StringUtils.h"

namespace {
const int kEvents[] = {GameEvent::CoinBuffChanged, GameEvent::WarningStateChanged, GameEvent::ObstacleCoinDrop,
                       GameEvent::BulletHit,       GameEvent::ObstacleDead,        GameEvent::FullPageOpened,
                       GameEvent::FullPageClosed,  GameEvent::CoinChanged,         GameEvent::LevelChanged,
                       GameEvent::StarChanged};

const char* const kLineNames[] = {"topLine", "warningLine", "bottomLine"};

constexpr float kSparkScale = 0.5f;
constexpr int kSparkMaxTurn = 90;  // degrees
constexpr float kSparkTime = 0.1f;
constexpr float kStrokeScale = 1.3f;
constexpr float kStrokeTime = 0.3f;
constexpr float kLevelFlyScale = 5.f;
constexpr float kLevelFlyDelay = 0.2f;
constexpr float kLevelFlyTime = 1.f;
constexpr float kBadgeNumberSize = 54.f;

User& user() { return *GameMgr::getInstance()->getUser(); }

sky::Vec2 worldPositionOf(const sky::Node* node) {
    const sky::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

/// The level badge: the emblem with the level on it. The level popups bring a
/// badge with a picture per band of five levels; this one keeps the picture.
sky::RefPtr<sky::Node> makeLevelBadge(int level, sky::Text** number) {
    sky::RefPtr<sky::Sprite> badge = sky::Sprite::create("res/hud/level_badge.png");
    badge->setAnchorPoint({0.5f, 0.5f});
    sky::RefPtr<sky::Text> text = sky::Text::create(std::to_string(level), kBadgeNumberSize);
    const sky::Size size = badge->getContentSize();
    text->setPosition(size.width * 0.5f, size.height * 0.5f);
    badge->addChild(text);
    if (number) *number = text.get();
    return badge;
}
}  // namespace

// ------------------------------------------------------------------- set-up

bool HudLayer::init() {
    if (!loadRes(GameData::getInstance()->layoutFolder + "layer/HudLayer.csb", HudView, ZORDER)) return false;
    initUI();
    initLevelModel();
    addTowerFoot();
    addBtnListener();
    return true;
}

sky::Node* HudLayer::find(const std::string& name) const { return NodeUtils::getNodeFromNode(getCsbNode(), name); }

void HudLayer::initUI() {
    const sky::Node* root = getCsbNode();
    m_levelText = NodeUtils::getTextFromNode(root, "levelText");
    m_dollarText = NodeUtils::getTextFromNode(root, "dollarText");
    m_starText = NodeUtils::getTextFromNode(root, "starText");
    m_animLayout = find("animLayout");
    m_obstacleDeadAnimLayout = find("obstacleDeadAnimLayout");
    m_warningNode = find("warningNode");
    for (int i = 0; i < 3; ++i) m_lines[i] = find(kLineNames[i]);
    m_battleTouchArea = NodeUtils::getLayoutFromNode(root, "battleTouchArea");
    m_garbage = NodeUtils::getSpriteFromNode(root, "grabageGrayBg");
    if (m_animLayout) m_animLayout->setLocalZOrder(ANIMLAYOUTZORDER);

    const sky::Size visible = sky::Director::instance().getVisibleSize();
    m_coinTarget = {visible.width * 0.5f, m_dollarText ? worldPositionOf(m_dollarText).y : visible.height};
    if (const sky::Node* box = find("moneyBoxBtn")) m_moneyBoxTarget = worldPositionOf(box);

    sky::Node* band = find("btmMask");
    sky::Node* background = find("warnBg");
    sky::Node* strip1 = find("progress1");
    sky::Node* strip2 = find("progress2");
    if (band && background && strip1 && strip2) WarnLineAnimMgr::getInstance()->setNode(band, background, strip1, strip2);
}

void HudLayer::initLevelModel() {
    sky::Node* flag = find("levelFlag");
    if (!flag || !flag->getParent()) return;
    sky::RefPtr<sky::Node> badge = makeLevelBadge(user().getLevel(), &m_levelBadgeNumber);
    badge->setPosition(flag->getPosition());
    badge->setScale(flag->getScaleX(), flag->getScaleY());
    badge->setName("levelBadge");
    flag->getParent()->addChild(badge, flag->getLocalZOrder());
    flag->removeFromParent();
    m_levelBadge = badge.get();
}

void HudLayer::addTowerFoot() {
    struct Row {
        const char* pattern;
        int count;
        TowerFootType type;
    };
    const Row rows[] = {{"towerFootActive%d", ACTIVETOWERFOOTCOUNT, TowerFootType::Active},
                        {"towerFootIdle%d", IDLETOWERFOOTCOUNT, TowerFootType::Idle}};
    int slotIndex = 0;
    for (const Row& row : rows) {
        std::vector<sky::Node*> placeholders;
        for (int i = 1; i <= row.count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, row.pattern, i);
            sky::Node* placeholder = find(name);
            SKY_ASSERT(placeholder && placeholder->getParent(), "the HUD layout lacks a slot placeholder");
            placeholder->setVisible(false);
            placeholders.push_back(placeholder);
        }
        for (sky::Node* placeholder : placeholders) {
            sky::RefPtr<TowerFoot> foot = TowerFootMgr::getInstance()->createTowerFoot(row.type, slotIndex++);
            foot->setPosition(placeholder->getPosition());
            foot->setScale(placeholder->getScaleX(), placeholder->getScaleY());
            placeholder->getParent()->addChild(foot);
            placeholder->removeFromParent();
        }
    }
}

// The shop, the star store and the one-tap purchase are wired by the shop.
void HudLayer::addBtnListener() {
    const struct {
        const char* button;
        int view;
    } opens[] = {{"gradeBtn", LevelUpgradeTipView},
                 {"progressBtn", LevelUpgradeTipView},
                 {"moneyBoxBtn", MoneyBoxView},
                 {"setBtn", SetView},
                 {"debugBtn", DebugView}};
    for (const auto& open : opens) {
        sky::Button* button = NodeUtils::getButtonFromNode(getCsbNode(), open.button);
        if (!button) continue;
        const int view = open.view;
        button->setClickListener([view](sky::Widget*) { ViewMgr::getInstance()->addView(view); });
    }
}

// ------------------------------------------------------------------- events

void HudLayer::enter() {
    addObserver();
    updateLevel();
    updateStar();
    updateCoin();
    showWarningAnim(false);
}

void HudLayer::exit() { remObserver(); }

void HudLayer::addObserver() {
    for (int id : kEvents) GameSubject::getInstance()->addObserver(id, this);
}

void HudLayer::remObserver() {
    for (int id : kEvents) GameSubject::getInstance()->removeObserver(id, this);
}

void HudLayer::onNotify(void*, int id, void* data) {
    switch (id) {
        case GameEvent::CoinBuffChanged: showCoinDownAnim(*static_cast<bool*>(data)); break;
        case GameEvent::WarningStateChanged: showWarningAnim(*static_cast<bool*>(data)); break;
        case GameEvent::ObstacleCoinDrop: {
            const auto* drop = static_cast<ObstacleCoinDropData*>(data);
            addObstacleDeadCoinAnim(drop->position, drop->destroyedByFire);
            break;
        }
        case GameEvent::BulletHit: addCollideStar(*static_cast<sky::Vec2*>(data)); break;
        case GameEvent::ObstacleDead: {
            const auto* dead = static_cast<ObstacleDeadData*>(data);
            addObstacleDeadAnim(dead->position, dead->imageIndex);
            break;
        }
        case GameEvent::FullPageOpened: setVisible(false); break;
        case GameEvent::FullPageClosed: setVisible(true); break;
        case GameEvent::CoinChanged: updateCoin(); break;
        case GameEvent::LevelChanged: showLevelChangeAnim(); break;
        case GameEvent::StarChanged: updateStar(); break;
        default: break;
    }
}

// ----------------------------------------------------------------- counters

void HudLayer::updateLevel() {
    const int level = user().getLevel();
    if (m_levelText) m_levelText->setString(TextData::getInstance()->getLevelText() + std::to_string(level));
    if (m_levelBadgeNumber) m_levelBadgeNumber->setString(std::to_string(level));
}

void HudLayer::updateStar() {
    if (m_starText) m_starText->setString(Ko::StringUtils::long2StringWithUnitByTwoStep(user().getStarCount()));
}

void HudLayer::updateCoin() {
    if (m_dollarText) m_dollarText->setString("$" + BigNum::simpleToTwoStepsWithUnit(user().getCoin()));
}

// ------------------------------------------------------------------ warning

bool HudLayer::isWarningShown() const { return m_warningNode && m_warningNode->isVisible(); }

void HudLayer::showWarningAnim(bool show) {
    if (!m_warningNode || show == m_warningNode->isVisible()) return;
    m_warningNode->setVisible(show);
    if (show) {
        checkWarningLine();
        WarnLineAnimMgr::getInstance()->showWarningAction();
    } else {
        WarnLineAnimMgr::getInstance()->stopWarningAction();
    }
}

void HudLayer::checkWarningLine() {
    unschedule(m_warningCheckName);
    schedule(m_warningCheckName, [this](float) { warningLineCheckCallBack(); }, WARNINGCHECKINTERVAL);
}

void HudLayer::warningLineCheckCallBack() {
    const float lineY = m_lines[1] ? worldPositionOf(m_lines[1]).y : 0.f;
    const std::vector<Obstacle*> obstacles = ObstacleMgr::getIntance()->getBattleObstacles();
    for (const Obstacle* obstacle : obstacles)
        if (worldPositionOf(obstacle).y < lineY + obstacle->getObstacleHeight()) return;  // still in danger
    showWarningAnim(false);
    unschedule(m_warningCheckName);
}

// ------------------------------------------------------------------ effects

void HudLayer::showCoinDownAnim(bool on) {
    if (!m_animLayout) return;
    if (!on) {
        if (sky::Node* shower = m_animLayout->getChildByTag(COINDOWNTAG)) m_animLayout->removeChild(shower);
        return;
    }
    if (m_animLayout->getChildByTag(COINDOWNTAG)) return;
    sky::RefPtr<sky::ParticleEmitter> shower = sky::ParticleEmitter::create("res/anim/particle/coin_down.plist");
    const sky::Size visible = sky::Director::instance().getVisibleSize();
    shower->setPosition(m_animLayout->convertToNodeSpace({visible.width * 0.5f, visible.height}));
    m_animLayout->addChild(shower, 0, COINDOWNTAG);
}

void HudLayer::addObstacleDeadCoinAnim(sky::Vec2 point, bool toCoinCounter) {
    if (!m_animLayout) return;
    sky::RefPtr<ObstacleDeadCoin> coins = sky::make<ObstacleDeadCoin>();
    if (!coins->init()) return;
    coins->setPosition(m_animLayout->convertToNodeSpace(point));
    m_animLayout->addChild(coins);
    coins->setTargetPos(coins->convertToNodeSpace(toCoinCounter ? m_coinTarget : m_moneyBoxTarget));
    coins->play();
}

void HudLayer::addCollideStar(sky::Vec2 point) {
    if (!m_animLayout) return;
    sky::RefPtr<sky::Sprite> spark = sky::Sprite::create("res/bullet/blast.png");
    spark->setAnchorPoint({0.5f, 0.5f});
    spark->setPosition(m_animLayout->convertToNodeSpace(point));
    spark->setScale(kSparkScale);
    spark->setRotation(static_cast<float>(std::uniform_int_distribution<int>(0, kSparkMaxTurn)(sky::randomEngine())));
    m_animLayout->addChild(spark);
    spark->runAction(sky::Sequence(sky::ScaleTo(kSparkTime, 1.f), sky::RemoveSelf()));
}

void HudLayer::addObstacleDeadAnim(sky::Vec2 point, int imageIndex) {
    if (!m_obstacleDeadAnimLayout) return;
    sky::RefPtr<sky::Sprite> stroke = sky::Sprite::create("res/obstacle/stroke_" + std::to_string(imageIndex) + ".png");
    stroke->setAnchorPoint({0.5f, 0.5f});
    stroke->setPosition(m_obstacleDeadAnimLayout->convertToNodeSpace(point));
    m_obstacleDeadAnimLayout->addChild(stroke);
    stroke->runAction(sky::Sequence(sky::Spawn(sky::ScaleTo(kStrokeTime, kStrokeScale), sky::FadeOut(kStrokeTime)),
                                    sky::RemoveSelf()));
}

void HudLayer::showLevelChangeAnim() {
    if (!m_animLayout || !m_levelBadge) {
        updateLevel();
        return;
    }
    sky::RefPtr<sky::Node> flyer = makeLevelBadge(user().getLevel(), nullptr);
    const sky::Size visible = sky::Director::instance().getVisibleSize();
    flyer->setPosition(m_animLayout->convertToNodeSpace({visible.width * 0.5f, visible.height * 0.5f}));
    flyer->setScale(kLevelFlyScale);
    flyer->setVisible(false);
    m_animLayout->addChild(flyer);
    const sky::Vec2 home = m_animLayout->convertToNodeSpace(worldPositionOf(m_levelBadge));
    flyer->runAction(sky::Sequence(
        sky::DelayTime(kLevelFlyDelay), sky::Show(),
        sky::Spawn(sky::MoveTo(kLevelFlyTime, home),
                   sky::ScaleTo(kLevelFlyTime, m_levelBadge->getScaleX(), m_levelBadge->getScaleY())),
        sky::CallFunc([this] { updateLevel(); }), sky::RemoveSelf()));
}

// ----------------------------------------------------------------- geometry

const sky::Node* HudLayer::getPhysicsLine(int which) const { return m_lines[which == 0 ? 0 : which == 1 ? 1 : 2]; }

sky::Button* HudLayer::getUFO() const {
    const sky::Node* ufo = getChildByName("ufo");
    return ufo ? NodeUtils::getButtonFromNode(ufo, "ufoBtn") : nullptr;
}
