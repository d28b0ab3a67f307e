/*
 * Takes a box from landing to opening: dropInOver() makes it Idle, and a tap or the timer then
 * ends in openGift(), which lets only an Idle box through. A blue box is swapped for a turret in
 * the slot it leaves, while a red one gives up its slot and hands over to its popup or straight to
 * GiftMgr. Both paths take the box off the board before saving, because GiftMgr builds the save
 * from what the slots hold at that moment.
 */
#include "gift/GiftBox.h"

#include <algorithm>
#include <random>

#include "base/Random.h"
#include "battle/Turret.h"
#include "battle/TurretMgr.h"
#include "board/TowerFootMgr.h"
#include "data/User.h"
#include "game/GameData.h"
#include "game/GameMgr.h"
#include "game/NodeUtils.h"
#include "game/ViewMgr.h"
#include "gift/GiftMgr.h"
#include "platform/BIEvent.h"
#include "scene/Action.h"
#include "scene/Sprite.h"
#include "store/KeyValueStore.h"
#include "store/StoreBatch.h"
#include "ui/Button.h"

namespace {
constexpr float kPopScale = 1.5f;
constexpr float kPopTime = 0.1f;
}  // namespace

int GiftBox::m_autoOpenTime = 0;

sky::RefPtr<GiftBox> GiftBox::create(GiftLevel level) {
    sky::RefPtr<GiftBox> box = sky::make<GiftBox>();
    if (!box->init()) return nullptr;
    // After init(), which finds the sprite that the level's picture is set on.
    box->setLevel(level);
    return box;
}

bool GiftBox::init() {
    setItemType(ITEM_GIFT);
    sky::RefPtr<sky::Node> root = NodeUtils::readCsbNode(GameData::getInstance()->layoutFolder + LAYOUT);
    if (!root) return false;
    root->setPosition(0.f, 0.f);
    addChild(root);
    m_csbNode = root.get();
    m_giftBtn = NodeUtils::getButtonFromNode(m_csbNode, "giftBtn");
    m_giftBg = NodeUtils::getSpriteFromNode(m_csbNode, "giftBg");
    if (m_giftBtn) m_giftBtn->setClickListener([this](sky::Widget*) { btnCallBack(); });
    return true;
}

void GiftBox::setLevel(GiftLevel level) {
    m_level = level;
    changeBg();
}

void GiftBox::changeBg() {
    if (m_giftBg)
        NodeUtils::spriteChangeTexture(m_giftBg, m_level == GiftLevel::High ? HIGHIMAGE : NORMALIMAGE);
}

void GiftBox::changeState(GiftState state) {
    if (state == m_state) return;
    // Stored before the entry work runs, so a second tap or the timer finds the box no longer Idle
    // and is ignored.
    m_state = state;
    switch (state) {
        case GiftState::Idle:
            enterIdle();
            break;
        case GiftState::Open:
            enterOpen();
            break;
        case GiftState::Close:
            stopWobble();
            unschedule(AUTOOPENKEY);
            break;
        case GiftState::Invalid:
            break;
    }
}

void GiftBox::enterIdle() {
    if (m_level == GiftLevel::Normal) startAutoOpenTimer();
    // The turns go 10, 0, -10, 0 degrees and sum to zero, so repeats never drift; one round takes
    // 0.4 s plus the 3 s rest.
    const sky::ActionPtr wobble =
        sky::Sequence(sky::RotateBy(ROTATETIME, ROTATEVALUE), sky::RotateBy(ROTATETIME, -ROTATEVALUE),
                      sky::RotateBy(ROTATETIME, -ROTATEVALUE), sky::RotateBy(ROTATETIME, ROTATEVALUE),
                      sky::DelayTime(WOBBLEREST));
    runAction(sky::RepeatForever(wobble));
}

void GiftBox::startAutoOpenTimer() {
    unschedule(AUTOOPENKEY);
    scheduleOnce(
        AUTOOPENKEY, [this](float dt) { autoOpenTimerCallBack(dt); },
        static_cast<float>(std::max(m_autoOpenTime, 0)));
}

void GiftBox::autoOpenTimerCallBack(float) {
    openGift();
}

void GiftBox::btnCallBack() {
    openGift();
}

void GiftBox::openGift() {
    if (m_state == GiftState::Idle) changeState(GiftState::Open);
}

void GiftBox::closeGift() {
    if (m_state == GiftState::Idle) changeState(GiftState::Close);
}

void GiftBox::stopWobble() {
    stopAllActions();
    // Actions can stop in mid-turn, which would leave the box tilted.
    setRotation(0.f);
    setScale(1.f);
}

void GiftBox::enterOpen() {
    sky::RefPtr<GiftBox> keep(this);  // leaving the slot may drop the last other reference
    stopWobble();
    if (m_level == GiftLevel::High) {
        // Removal comes first: with one red box out and none left in a slot, saveBoxes() writes it
        // with slot -1.
        TowerFootMgr::getInstance()->remGiftItem(this);
        GiftMgr::getInstance()->saveBoxes();  // kept as a red box behind its popup
        ViewMgr* views = ViewMgr::getInstance();
        if (views->getViewFromCache(HighGiftOpenView))
            views->addView(HighGiftOpenView);
        else
            GiftMgr::getInstance()
                ->highBoxGiftClosed();  // no popup (layout missing, reported): closed unopened
        return;
    }
    openIntoTurret();
}

void GiftBox::openIntoTurret() {
    // A tap can come before the timer has fired.
    unschedule(AUTOOPENKEY);
    sky::StoreBatch whole(sky::KeyValueStore::shared());  // the turret placed and the box gone, or neither
    const int level = calculateTurretLevel();
    // Frees the slot and returns it, so the turret can go into the same place.
    TowerFoot* slot = TowerFootMgr::getInstance()->remGiftItem(this);
    sky::RefPtr<Turret> turret = TurretMgr::getInstance()->creaTurret(level);
    if (slot && turret) {
        slot->addItem(turret.get(), false);
        turret->runAction(sky::Sequence(sky::ScaleTo(kPopTime, kPopScale), sky::ScaleTo(kPopTime, 1.f)));
    }
    GiftMgr::getInstance()->saveBoxes();
    // The box countdown switched itself off when it dropped a box, so it is started again here.
    GiftMgr::getInstance()->startBoxGiftTimer();
    BIEvent::getNormalBoxGift(level);
}

// Both ends of the range are inclusive, and halving drops the remainder: top level 7 gives t = 3,
// a = 3, b = 1, so a level from 1 to 3.
int GiftBox::calculateTurretLevel() {
    const int t = GameMgr::getInstance()->getUser()->getUnLockTowerTopLevel() / 2;
    const int a = t < 2 ? 1 : t;
    const int b = t < 4 ? 1 : t - 2;
    std::uniform_int_distribution<int> pick(std::min(a, b), std::max(a, b));
    return pick(sky::randomEngine());
}
