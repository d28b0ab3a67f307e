// Sections: set-up · events · counters · warning · effects · geometry
#include "game/HudLayer.h"

#include <algorithm>

#include <cstdio>
#include <vector>

#include "battle/Obstacle.h"
#include "battle/ObstacleDeadCoin.h"
#include "battle/ObstacleMgr.h"
#include "battle/Turret.h"
#include "battle/TurretMgr.h"
#include "battle/WarnLineAnimMgr.h"
#include "board/DragGuide.h"
#include "board/TowerFootMgr.h"
#include "buff/BuffTimer.h"
#include "data/TextData.h"
#include "data/User.h"
#include "game/CounterFit.h"
#include "game/GameData.h"
#include "event/GameEvent.h"
#include "game/GameMgr.h"
#include "event/GameSubject.h"
#include "game/HitSparks.h"
#include "game/LifeOverlay.h"
#include "game/NodeUtils.h"
#include "game/ViewMgr.h"
#include "platform/SoundMgr.h"
#include "progress/LevelMgr.h"
#include "progress/LevelModel.h"
#include "progress/LevelUpgradeTipMgr.h"
#include "progress/PriceButton.h"
#include "progress/ShopMgr.h"
#include "scene/Action.h"
#include "scene/Application.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Layout.h"
#include "ui/ParticleEmitter.h"
#include "ui/Text.h"
#include "util/BigNum.h"
#include "util/StringUtils.h"

namespace {
// addObserver and remObserver both walk this one list, so subscribing and unsubscribing stay
// paired. An event handled in onNotify but absent here is not delivered to the layer.
const int kEvents[] = {GameEvent::CoinBuffChanged, GameEvent::WarningStateChanged, GameEvent::ObstacleCoinDrop,
                       GameEvent::BulletHit,       GameEvent::ObstacleDead,        GameEvent::FullPageOpened,
                       GameEvent::FullPageClosed,  GameEvent::CoinChanged,         GameEvent::LevelChanged,
                       GameEvent::StarChanged,     GameEvent::ExpChanged,          GameEvent::ShopTurretContentChanged,
                       GameEvent::TurretPurchased, GameEvent::SpeedUpTimeChanged, GameEvent::AutoMergeTimeChanged};

// The order is the index that getPhysicsLine takes: 0 top, 1 warning, 2 bottom. The warning check
// asks for index 1, so reordering the names would make it measure against another line.
const char* const kLineNames[] = {"topLine", "warningLine", "bottomLine"};

constexpr float kStrokeScale = 1.3f;
constexpr float kStrokeTime = 0.3f;
// The flying badge starts at five times its size, waits 0.2 s unseen and then flies for 1 s, so
// the HUD's level number changes about 1.2 s after the level itself.
constexpr float kLevelFlyScale = 5.f;
constexpr float kLevelFlyDelay = 0.2f;
constexpr float kLevelFlyTime = 1.f;
// The level-up button's light: twelve frames at 24 a second, then a second's rest.
constexpr int kLightFirstFrame = 10001;
constexpr int kLightFrames = 12;
constexpr float kLightFrameTime = 1.f / 24.f;
constexpr float kLightRest = 1.f;
// The tag is how a running light is found again: showLevelupAnim tests it to avoid a second one,
// and updateExp stops the light by it.
constexpr int kLightTag = 1;
// The tip beside it pulses between full and 0.8 size, a second each way, up to level 2.
constexpr float kTipPulseScale = 0.8f;
constexpr float kTipPulseTime = 1.f;
// A full buff gauge holds the buffs' cap: four cells of five minutes.
constexpr int kBuffSecondsPerCell = 300;
constexpr int kTipTag = 2;
constexpr int kTipLastLevel = 2;

// Dereferences without a test, and the record is null before GameMgr::init, so the HUD may be
// built and entered only after that.
User& user() { return *GameMgr::getInstance()->getUser(); }

// A node's position is in its parent's space, so the conversion goes through the parent, not the
// node. Without a parent the position is taken as world pixels already.
sky::Vec2 worldPositionOf(const sky::Node* node) {
    const sky::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

/// The level badge showing `level`; null without its layout (reported by the loader).
sky::RefPtr<LevelModel> makeLevelBadge(int level) {
    sky::RefPtr<LevelModel> badge = LevelModel::create();
    if (badge) badge->update(level);
    return badge;
}

/// The one-tap price shrinks as it lengthens, so that it stays on the button.
float priceFontSize(size_t length) { return length > 9 ? 46.f : length == 9 ? 55.f : 62.f; }
}  // namespace

// ------------------------------------------------------------------- set-up

bool HudLayer::init() {
    // The later steps look their nodes up in the loaded layout, so a failed load ends here, before
    // any of them runs.
    if (!loadRes(GameData::getInstance()->layoutFolder + "layer/HudLayer.csb", HudView, ZORDER)) return false;
    initUI();
    initLevelModel();
    addTowerFoot();
    addBtnListener();
    return true;
}

// Searches the loaded layout only. A node added directly to this layer is not found this way;
// getUFO looks its node up separately for that reason.
sky::Node* HudLayer::find(const std::string& name) const { return NodeUtils::getNodeFromNode(getCsbNode(), name); }

// Resolves the layout's nodes once and keeps plain pointers to them. Most pieces are optional: the
// methods using them test for null, so a layout lacking one loses that piece and not the whole
// HUD.
void HudLayer::initUI() {
    const sky::Node* root = getCsbNode();
    m_levelText = NodeUtils::getTextFromNode(root, "levelText");
    m_dollarText = NodeUtils::getTextFromNode(root, "dollarText");
    m_starText = NodeUtils::getTextFromNode(root, "starText");
    // Long counts ("$123,456B") shrink instead of running into their icons.
    m_coinFit = CounterFit(m_dollarText, find("coinIcon"), find("coinBg"));
    m_starFit = CounterFit(m_starText, find("starIcon"), find("starBg"));
    m_animLayout = find("animLayout");
    m_obstacleDeadAnimLayout = find("obstacleDeadAnimLayout");
    m_warningNode = find("warningNode");
    for (int i = 0; i < 3; ++i) m_lines[i] = find(kLineNames[i]);
    m_battleTouchArea = NodeUtils::getLayoutFromNode(root, "battleTouchArea");
    m_garbage = NodeUtils::getSpriteFromNode(root, "grabageGrayBg");
    if (m_animLayout) {
        m_animLayout->setLocalZOrder(ANIMLAYOUTZORDER);
        // The sparks node draws into its parent, so it is added to the layer before its pointer is
        // kept. The layer then holds the reference, and m_hitSparks is only a plain pointer that
        // lives as long as that child.
        sky::RefPtr<HitSparks> sparks = sky::make<HitSparks>();
        m_animLayout->addChild(sparks);
        m_hitSparks = sparks.get();
        m_animLayout->addChild(LifeOverlay::create(), LIFEOVERLAYZORDER);
    }
    m_progressBg = find("progressBg");
    m_progressValue = find("progressValue");
    m_leftProgressCircle = find("leftProgressCircle");
    m_rightProgressCircle = find("rightProgressCircle");
    // The fill is a stretched middle between two round ends, so the middle's full width is the bar
    // less both ends. The right end is taken to be as wide as the left: a 400 px bar with 20 px
    // ends leaves 360 px.
    if (m_progressBg && m_leftProgressCircle)
        m_fullFillWidth = m_progressBg->getContentSize().width - 2.f * m_leftProgressCircle->getContentSize().width;
    m_gradeBtn = find("gradeBtn");
    m_animSp = NodeUtils::getSpriteFromNode(root, "animSp");
    m_tipBg = find("tipBg");
    m_clickTower = NodeUtils::getButtonFromNode(root, "clickTower");
    m_turretFlag = NodeUtils::getSpriteFromNode(root, "turretFlag");
    m_turretCoinText = NodeUtils::getTextFromNode(root, "turretCoinText");
    m_enabelMask = find("enabelMask");
    PriceButton::keepReadable(m_turretCoinText, m_enabelMask);  // the price stays readable when greyed

    const sky::Size visible = sky::Director::instance().getVisibleSize();
    placeFrameStats(visible);
    // Both coin targets are kept in world pixels, because the flying coins convert them into their
    // own space later. This one is the screen's centre at the counter's height, or the top edge if
    // the counter is missing.
    m_coinTarget = {visible.width * 0.5f, m_dollarText ? worldPositionOf(m_dollarText).y : visible.height};
    if (const sky::Node* box = find("moneyBoxBtn")) m_moneyBoxTarget = worldPositionOf(box);

    sky::Node* band = find("btmMask");
    sky::Node* background = find("warnBg");
    sky::Node* strip1 = find("progress1");
    sky::Node* strip2 = find("progress2");
    // The strip animation is handed its nodes only as a complete set of four.
    if (band && background && strip1 && strip2) WarnLineAnimMgr::getInstance()->setNode(band, background, strip1, strip2);

    sky::Node* layout = getCsbNode();
    // The timer takes the place of a named placeholder in the layout. The result is tested before
    // each use in onNotify, as is the merge timer's.
    m_speedTimer = BuffTimer::replacePlaceholder(layout, "speedTimerNode", BuffTimer::SPEEDUP, kBuffSecondsPerCell);
    m_mergeTimer = BuffTimer::replacePlaceholder(layout, "mergeTimerNode", BuffTimer::AUTOMERGE, kBuffSecondsPerCell);
}

// The frame statistics go to the right end of the strip between the top bar and the top line,
// where neither a HUD piece nor the battle is.
void HudLayer::placeFrameStats(sky::Size visible) const {
    sky::Host* host = sky::Host::current();
    const sky::Node* bar = find("topBar");
    if (!host || !bar || !bar->getParent()) return;
    // The bounding box is in the space of the bar's parent, so the parent's transform takes it to
    // world pixels. Its minY is the bar's lower edge, and the statistics go one margin below that
    // and one margin in from the right.
    const sky::Rect box = bar->getParent()->nodeToWorldTransform().apply(bar->getBoundingBox());
    host->placeFrameStats({visible.width - FRAMESTATSMARGIN, box.minY() - FRAMESTATSMARGIN});
}

// Swaps the layout's flag for a live badge with the same position, scale and z-order. If the badge
// can't be made, the flag stays as it is, and showUpgradeAnim then updates the level without a
// flight.
void HudLayer::initLevelModel() {
    sky::Node* flag = find("levelFlag");
    if (!flag || !flag->getParent()) return;
    sky::RefPtr<LevelModel> badge = makeLevelBadge(user().getLevel());
    if (!badge) return;
    badge->setPosition(flag->getPosition());
    badge->setScale(flag->getScaleX(), flag->getScaleY());
    badge->setName("levelBadge");
    flag->getParent()->addChild(badge, flag->getLocalZOrder());
    // Removed last, since the position, scale, z-order and parent are all read from the flag
    // before this.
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
    // Runs on across both rows and is not reset: the active slots take 0 to ACTIVETOWERFOOTCOUNT -
    // 1, and the first idle slot gets ACTIVETOWERFOOTCOUNT. Swapping the rows would renumber every
    // slot.
    int slotIndex = 0;
    for (const Row& row : rows) {
        std::vector<sky::Node*> placeholders;
        for (int i = 1; i <= row.count; ++i) {
            char name[32];
            // The layout counts from 1 while slot indices count from 0, so "towerFootActive1"
            // becomes slot 0. The longer name is 15 characters plus the number, which fits the 32
            // bytes for any int.
            std::snprintf(name, sizeof name, row.pattern, i);
            sky::Node* placeholder = find(name);
            // Unlike the other pieces, the slots are required: without one the board would be
            // short and the later indices would shift.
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

// Buttons that open a view; the one-tap purchase buys at once.
void HudLayer::addBtnListener() {
    // The click only asks the shop to buy the best level. The turret is put on the board by
    // placeBoughtTurret, when the TurretPurchased event arrives.
    if (m_clickTower)
        m_clickTower->setClickListener(
            [](sky::Widget*) {
                SoundMgr::playBtnClick();
                ShopMgr::getInstance()->userBuyTurret(ShopMgr::getInstance()->getBestLevel());
            });
    const struct {
        const char* button;
        void (HudLayer::*callBack)();
    } buttons[] = {
        {"gradeBtn", &HudLayer::upgradeBtnCallBack},     {"progressBtn", &HudLayer::progressBtnCallBack},
        {"moneyBoxBtn", &HudLayer::moneyBoxBtnCallBack}, {"setBtn", &HudLayer::setBtnCallBack},
        {"plusBtn", &HudLayer::starPlusBtnCallBack},     {"storeBtn", &HudLayer::storeBtnCallBack},
        {"debugBtn", &HudLayer::debugBtnCallBack}};
    for (const auto& entry : buttons) {
        sky::Button* button = NodeUtils::getButtonFromNode(getCsbNode(), entry.button);
        // A button the layout doesn't have is skipped, and the rest are still connected.
        if (!button) continue;
        // The member pointer is copied into the handler, because the table is local to this
        // function and is gone by the time a click comes.
        const auto callBack = entry.callBack;
        button->setClickListener([this, callBack](sky::Widget*) { (this->*callBack)(); });
    }
}

void HudLayer::openViewWithClick(int view) {
    SoundMgr::playBtnClick();
    ViewMgr::getInstance()->addView(view);
}

void HudLayer::upgradeBtnCallBack() {
    openViewWithClick(LevelUpgradeTipView);
}
// The experience bar opens the same view as the level-up button, so the view can also be reached
// before the bar is full.
void HudLayer::progressBtnCallBack() {
    openViewWithClick(LevelUpgradeTipView);
}
void HudLayer::moneyBoxBtnCallBack() {
    openViewWithClick(MoneyBoxView);
}
void HudLayer::setBtnCallBack() {
    openViewWithClick(SetView);
}
void HudLayer::starPlusBtnCallBack() {
    openViewWithClick(StarBuyView);
}
void HudLayer::storeBtnCallBack() {
    openViewWithClick(ShopView);
}
void HudLayer::debugBtnCallBack() {
    openViewWithClick(DebugView);
}

// ------------------------------------------------------------------- events

void HudLayer::enter() {
    // Events sent while the layer was not observing are lost to it, so every counter is then read
    // afresh from its source. The level is set by updateLevel directly and not through the
    // LevelChanged path, so entering plays no flight.
    addObserver();
    updateLevel();
    updateStar();
    updateShorcutPurchase();
    updateExp();
    updateCoin();
    showWarningAnim(false);
    showDragGuide();
}

// The guide removes itself once the player has put a turret on the front row.
void HudLayer::showDragGuide() {
    // The guide is found by its name, so entering again while one is still showing doesn't add a
    // second.
    if (!m_animLayout || m_animLayout->getChildByName(DragGuide::NAME)) return;
    if (sky::RefPtr<DragGuide> guide = DragGuide::create()) m_animLayout->addChild(guide);
}

void HudLayer::exit() { remObserver(); }

void HudLayer::addObserver() {
    for (int id : kEvents) GameSubject::getInstance()->addObserver(id, this);
}

void HudLayer::remObserver() {
    for (int id : kEvents) GameSubject::getInstance()->removeObserver(id, this);
}

// The payload is untyped, and each case casts it to the type its sender must pass: bool for the
// two state changes, float for the two buff times, Vec2 for a hit, and a struct for a coin drop or
// a dead obstacle. The remaining events are handled without reading `data`. A sender with another
// type would be misread without notice.
void HudLayer::onNotify(void*, int id, void* data) {
    switch (id) {
        case GameEvent::CoinBuffChanged: showCoinDownAnim(*static_cast<bool*>(data)); break;
        case GameEvent::SpeedUpTimeChanged:
            if (m_speedTimer) m_speedTimer->showTime(*static_cast<float*>(data));
            break;
        case GameEvent::AutoMergeTimeChanged:
            if (m_mergeTimer) m_mergeTimer->showTime(*static_cast<float*>(data));
            break;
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
        // Only the visibility changes. The layer goes on observing, so its counters are up to date
        // when the page closes.
        case GameEvent::FullPageOpened: setVisible(false); break;
        case GameEvent::FullPageClosed: setVisible(true); break;
        // A new balance can turn the one-tap purchase on or off, but not change its price, so only
        // its enabled state is worked out again.
        case GameEvent::CoinChanged:
            updateCoin();
            updateCanBuyShortCut();
            break;
        case GameEvent::ExpChanged: updateExp(); break;
        case GameEvent::ShopTurretContentChanged: updateShorcutPurchase(); break;
        case GameEvent::TurretPurchased: placeBoughtTurret(); break;
        // The text and badge keep the old level until the flying badge lands and calls
        // updateLevel.
        case GameEvent::LevelChanged:
            showUpgradeAnim();
            break;
        case GameEvent::StarChanged: updateStar(); break;
        default: break;
    }
}

// ----------------------------------------------------------------- counters

void HudLayer::updateLevel() {
    const int level = user().getLevel();
    if (m_levelText) m_levelText->setString(TextData::getInstance()->getLevelText() + std::to_string(level));
    if (m_levelBadge) m_levelBadge->update(level);
}

void HudLayer::updateStar() {
    if (!m_starText) return;
    m_starText->setString(Ko::StringUtils::long2StringWithUnitByTwoStep(user().getStarCount()));
    // The fit comes after setString, because how far the text must shrink depends on the new
    // string. updateCoin keeps the same order.
    m_starFit.fit(m_starText);
}

void HudLayer::updateCoin() {
    if (!m_dollarText) return;
    m_dollarText->setString("$" + BigNum::simpleToTwoStepsWithUnit(user().getCoin()));
    m_coinFit.fit(m_dollarText);
}

// ------------------------------------------------------- experience and shop

void HudLayer::updateExp() {
    // The bar and the level-up button exclude each other: below 100 % the bar shows, from 100 % on
    // the button replaces it. The button is hidden first, so only the full case has to show it
    // again.
    if (m_gradeBtn) m_gradeBtn->setVisible(false);
    const float percent = LevelMgr::getInstance()->getExpPercent();
    sky::Node* fill[] = {m_progressValue, m_leftProgressCircle, m_rightProgressCircle};
    if (percent >= 1.f) {
        if (m_progressBg) m_progressBg->setVisible(false);
        for (sky::Node* piece : fill)
            if (piece) piece->setVisible(false);
        // Must come before showLevelupAnim, which starts nothing while this button is hidden.
        if (m_gradeBtn) m_gradeBtn->setVisible(true);
        const LevelUpgradeTipMgr* tip = LevelUpgradeTipMgr::getInstance();
        // Strictly greater: with power equal to the suggested value the button shows without light
        // or tip. The light is then only hidden, not stopped, and showLevelupAnim finds it by its
        // tag when it is wanted again.
        if (tip->getCurBattlePower() > tip->getSuggestionBattlePower()) {
            if (m_animSp) m_animSp->setVisible(true);
            showLevelupAnim();
            showLevelUpTip();
        } else {
            if (m_animSp) m_animSp->setVisible(false);
            if (m_tipBg) m_tipBg->setVisible(false);
        }
        return;
    }
    // Stopped and not just hidden, so the next full bar starts the light from its first frame.
    if (m_animSp) m_animSp->stopActionByTag(kLightTag);
    if (m_tipBg) m_tipBg->setVisible(false);  // it points at the level-up button, which is gone
    if (m_progressBg) m_progressBg->setVisible(true);
    // At 0 the middle has no width but the two round ends would still show as a dot, so all three
    // pieces are hidden.
    for (sky::Node* piece : fill)
        if (piece) piece->setVisible(percent > 0.f);
    if (!m_progressValue || !m_leftProgressCircle || !m_rightProgressCircle) return;
    // With a full width of 360 px and 25 % experience the middle becomes 90 px wide, and the right
    // end moves to 90 px right of the left one.
    const float width = percent * m_fullFillWidth;
    m_progressValue->setContentSize({width, m_progressValue->getContentSize().height});
    m_rightProgressCircle->setPositionX(m_leftProgressCircle->getPositionX() + width);
}

void HudLayer::showLevelupAnim() {
    // updateExp runs at every experience change, so a light already running is left alone;
    // restarting it each time would keep it on its first frames.
    if (!m_animSp || !m_gradeBtn || !m_gradeBtn->isVisible() || m_animSp->getActionByTag(kLightTag)) return;
    std::vector<std::string> frames;
    for (int i = 0; i < kLightFrames; ++i)
        frames.push_back("res/anim/frame/hud_level_up_light/" + std::to_string(kLightFirstFrame + i) + ".png");
    // One round lasts 1.5 s: frames 10001 to 10012 take 0.5 s, then comes the 1 s rest.
    sky::ActionPtr light =
        sky::RepeatForever(sky::Sequence(sky::Animate(frames, kLightFrameTime), sky::DelayTime(kLightRest)));
    light->setTag(kLightTag);
    m_animSp->runAction(light);
}

void HudLayer::showLevelUpTip() {
    if (!m_tipBg) return;
    if (user().getLevel() > kTipLastLevel) {
        m_tipBg->setVisible(false);
        return;
    }
    m_tipBg->setVisible(true);
    // Hiding the tip doesn't stop its pulse, so the action may still be there when the tip shows
    // again. Only a new pulse resets the scale, which lets a running one continue without a jump.
    if (m_tipBg->getActionByTag(kTipTag)) return;
    m_tipBg->setScale(1.f);
    sky::ActionPtr pulse = sky::RepeatForever(
        sky::Sequence(sky::ScaleTo(kTipPulseTime, kTipPulseScale), sky::ScaleTo(kTipPulseTime, 1.f)));
    pulse->setTag(kTipTag);
    m_tipBg->runAction(pulse);
}

void HudLayer::updateShorcutPurchase() {
    const ShopMgr* shop = ShopMgr::getInstance();
    const int level = shop->getBestLevel();
    if (m_turretFlag) NodeUtils::spriteChangeTexture(m_turretFlag, "res/turret/aircraft_" + std::to_string(level) + ".png");
    if (m_turretCoinText) {
        const std::string price = "$" + BigNum::simpleToTwoStepsWithUnit(shop->calculateTurretCoinByBuyCount(level));
        m_turretCoinText->setString(price);
        // The length includes the "$": "$123,456B" has 9 characters and gets size 55, a shorter
        // price 62, a longer one 46.
        m_turretCoinText->setFontSize(priceFontSize(price.size()));
    }
    // A new price or best level can change what is affordable even though the coins stayed the
    // same.
    updateCanBuyShortCut();
}

void HudLayer::updateCanBuyShortCut() {
    const ShopMgr* shop = ShopMgr::getInstance();
    // Written as "not greater", so a player holding exactly the price can buy.
    const bool affordable = !(shop->calculateTurretCoinByBuyCount(shop->getBestLevel()) > user().getCoin());
    if (m_clickTower) m_clickTower->setEnabled(affordable);
    if (m_enabelMask) m_enabelMask->setVisible(!affordable);
}

void HudLayer::placeBoughtTurret() {
    TowerFoot* slot = TowerFootMgr::getInstance()->getEmptyTowerFoot();
    if (!slot) return;  // a gift box took the last slot meanwhile
    // The level is the one the shop recorded for this purchase. It need not be the best level the
    // one-tap button offers.
    sky::RefPtr<Turret> turret = TurretMgr::getInstance()->creaTurret(ShopMgr::getInstance()->getPendingLevel());
    if (turret) slot->addItem(turret.get(), false);
}

// ------------------------------------------------------------------ warning

bool HudLayer::isWarningShown() const { return m_warningNode && m_warningNode->isVisible(); }

void HudLayer::showWarningAnim(bool show) {
    // The node's visibility is the warning's state, which isWarningShown also reads. A repeated
    // event with the same state changes nothing, so neither the animation nor the check timer
    // restarts while the warning is on.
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
    // A warning hidden by an event leaves its timer running until a check finds the line clear.
    // Removing the timer first means a new warning starts with one timer and a full interval.
    unschedule(m_warningCheckName);
    schedule(m_warningCheckName, [this](float) { warningLineCheckCallBack(); }, WARNINGCHECKINTERVAL);
}

void HudLayer::warningLineCheckCallBack() {
    const float lineY = getPhysicsLinePos(1).y;
    // One obstacle is enough to keep the warning. It counts as near until it is its own height
    // above the line: with the line at 400 and a height of 100, y = 499 keeps the warning and y =
    // 500 doesn't. With no obstacles left, the warning ends at the first check.
    for (const Obstacle* obstacle : ObstacleMgr::getIntance()->getBattleObstacles())
        if (worldPositionOf(obstacle).y < lineY + obstacle->getObstacleHeight()) return;  // still in danger
    showWarningAnim(false);
    // Comes last, since this method runs from inside the timer it ends.
    unschedule(m_warningCheckName);
}

// ------------------------------------------------------------------ effects

void HudLayer::showCoinDownAnim(bool on) {
    if (!m_animLayout) return;
    if (!on) {
        if (sky::Node* shower = m_animLayout->getChildByTag(COINDOWNTAG)) m_animLayout->removeChild(shower);
        return;
    }
    // The tagged child is the only record that the shower is on, so a second "on" adds nothing and
    // "off" removes the one there is.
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
    // The target is in the coins' own space, so it can be converted only once they have their
    // position and parent; done earlier, they would fly to the wrong place. play() follows, when
    // the target is known.
    coins->setTargetPos(coins->convertToNodeSpace(toCoinCounter ? m_coinTarget : m_moneyBoxTarget));
    coins->play();
}

void HudLayer::addCollideStar(sky::Vec2 point) {
    // The point is passed on in world pixels, because HitSparks converts it into its parent's
    // space itself.
    if (m_hitSparks) m_hitSparks->addSpark(point);
}

void HudLayer::addObstacleDeadAnim(sky::Vec2 point, int imageIndex) {
    if (!m_obstacleDeadAnimLayout) return;
    sky::RefPtr<sky::Sprite> stroke = sky::Sprite::create("res/obstacle/stroke_" + std::to_string(imageIndex) + ".png");
    stroke->setAnchorPoint({0.5f, 0.5f});
    stroke->setPosition(m_obstacleDeadAnimLayout->convertToNodeSpace(point));
    m_obstacleDeadAnimLayout->addChild(stroke);
    // The outline grows to 1.3 times its size while it fades, both over 0.3 s, and then removes
    // itself, so nothing here has to keep track of it.
    stroke->runAction(sky::Sequence(sky::Spawn(sky::ScaleTo(kStrokeTime, kStrokeScale), sky::FadeOut(kStrokeTime)),
                                    sky::RemoveSelf()));
}

void HudLayer::showUpgradeAnim() {
    // Whenever the flight can't be shown, the level is updated at once; otherwise the HUD would
    // stay at the old one.
    if (!m_animLayout || !m_levelBadge) {
        updateLevel();
        return;
    }
    sky::RefPtr<LevelModel> flyer = makeLevelBadge(user().getLevel());
    if (!flyer) {
        updateLevel();
        return;
    }
    const sky::Size visible = sky::Director::instance().getVisibleSize();
    flyer->setPosition(m_animLayout->convertToNodeSpace({visible.width * 0.5f, visible.height * 0.5f}));
    flyer->setScale(kLevelFlyScale);
    flyer->setVisible(false);
    m_animLayout->addChild(flyer);
    // The badge and the flyer have different parents, so the landing point goes through world
    // space.
    const sky::Vec2 home = m_animLayout->convertToNodeSpace(worldPositionOf(m_levelBadge));
    // updateLevel runs before the flyer goes, so the old badge is not uncovered in between. It
    // reads the level at landing: after two quick level-ups the first landing already shows the
    // second level.
    flyer->runAction(sky::Sequence(
        sky::DelayTime(kLevelFlyDelay), sky::Show(),
        sky::Spawn(sky::MoveTo(kLevelFlyTime, home),
                   sky::ScaleTo(kLevelFlyTime, m_levelBadge->getScaleX(), m_levelBadge->getScaleY())),
        sky::CallFunc([this] { updateLevel(); }), sky::RemoveSelf()));
}

// ----------------------------------------------------------------- geometry

const sky::Node* HudLayer::getPhysicsLine(int which) const { return m_lines[which == 0 ? 0 : which == 1 ? 1 : 2]; }

// World pixels. An index other than 0 or 1 means the bottom line, and a missing marker gives a
// default point, so callers can't tell it from a real position.
sky::Vec2 HudLayer::getPhysicsLinePos(int which) const {
    const sky::Node* marker = getPhysicsLine(which);
    return marker ? worldPositionOf(marker) : sky::Vec2{};
}

// Looked up anew at each call and not stored, so the result is null whenever this layer has no
// "ufo" child.
sky::Button* HudLayer::getUFO() const {
    const sky::Node* ufo = getChildByName("ufo");
    return ufo ? NodeUtils::getButtonFromNode(ufo, "ufoBtn") : nullptr;
}
