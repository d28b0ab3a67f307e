// Sections: set-up · placing and removing · queries · dragging · merge effect ·
// automatic merge
#include "board/TowerFoot.h"

#include <cstdio>
#include <string>
#include <vector>

#include "battle/Turret.h"
#include "battle/TurretMgr.h"
#include "board/AutoMergeMgr.h"
#include "board/TowerFootMgr.h"
#include "data/User.h"
#include "game/GameData.h"
#include "game/GameMgr.h"
#include "game/NodeUtils.h"
#include "platform/SoundMgr.h"
#include "scene/Action.h"
#include "scene/Director.h"
#include "store/KeyValueStore.h"
#include "store/StoreBatch.h"

namespace {
constexpr float kMergeFlight = 150.f;  // pixels each copy flies out
constexpr int kMergeFrames = 12;
// The frames are numbered 10001 to 10012.
constexpr int kFirstMergeFrame = 10001;
constexpr float kMergeFrameDelay = 0.05f;
constexpr float kMergeFrameScale = 2.f;
// Below the item's z-order of 10, so the burst is drawn behind the turret and is not caught by
// remItem's sweep.
constexpr int kMergeFrameZ = 1;
constexpr float kGiftDropTime = 1.f;

std::string aircraftImage(int level) {
    // The fixed text takes 24 characters and a 32-bit int at most 11, so with the closing zero 36
    // of the 48 bytes are used.
    char path[48];
    std::snprintf(path, sizeof path, "res/turret/aircraft_%d.png", level);
    return path;
}

User& user() {
    return *GameMgr::getInstance()->getUser();
}

/// Rewrites the saved list only when the slot's entry changes, so restoring the
/// board at start writes nothing.
void saveSlot(int slotIndex, int level) {
    User& record = user();
    if (record.getTurrets().at(static_cast<size_t>(slotIndex)) != level) record.setTurret(slotIndex, level);
}
}  // namespace

// ------------------------------------------------------------------ set-up

TowerFoot::~TowerFoot() {
    // Unlike remItem, this writes no 0 to the saved list, so taking the board down leaves the
    // player's turrets in the record.
    TowerFootMgr::getInstance()->towerFootGone(this);
    if (m_autoMerging) AutoMergeMgr::getInstance()->towerFootCleared(this);
}

// The type must be settled before a turret is placed: adding and removing both pick the TurretMgr
// list by m_type, so a change in between would unregister the turret from the wrong one.
void TowerFoot::setType(TowerFootType type) {
    m_type = type;
    if (m_csbNode) m_csbNode->removeFromParent();
    // Both pointers are cleared before loading, so a failed load leaves hitTest answering false
    // instead of reading the old layout.
    m_csbNode = nullptr;
    m_footBg = nullptr;
    const char* file =
        type == TowerFootType::Active ? "model/TowerFootActive.csb" : "model/TowerFootIdle.csb";
    sky::RefPtr<sky::Node> root = NodeUtils::readCsbNode(GameData::getInstance()->layoutFolder + file);
    if (!root) return;
    root->setPosition(0.f, 0.f);
    addChild(root);
    m_csbNode = root.get();
    m_footBg = NodeUtils::getSpriteFromNode(m_csbNode, "towerFootBg");
}

// ------------------------------------------------------ placing and removing

void TowerFoot::addItem(TowerItemBase* item, bool isMergeResult) {
    SKY_ASSERT(item, "addItem needs an item");
    sky::RefPtr<TowerItemBase> keep(item);  // remItem may hold the last reference
    // The old item leaves completely, with its registration and saved entry, before the new one
    // takes over m_item.
    if (m_item) remItem();
    m_item = keep;
    if (item->isGiftItem())
        addGiftItem();
    else
        addTurretItem(isMergeResult);
}

void TowerFoot::addTurretItem(bool isMergeResult) {
    Turret* turret = getTurret();
    SKY_ASSERT(turret, "a slot item that is not a gift box must be a turret");
    // A node has one parent, and a moved turret may still hang on the touch layer. m_item already
    // holds a reference, so the removal cannot destroy it.
    if (turret->getParent()) turret->removeFromParent();
    turret->setPosition(0.f, 0.f);
    addChild(m_item, TOPLOCALZORDER);
    TurretMgr* turrets = TurretMgr::getInstance();
    if (m_type == TowerFootType::Idle)
        turrets->addToIdleTowerFoot(turret);
    else
        turrets->addToActiveTowerFoot(turret);
    const int level = turret->getInfo().level;
    saveSlot(m_slotIndex, level);
    // The order of the two tests matters: isNewTurret also hides the item and starts the unlock,
    // so it must not run for turrets that are merely moved or restored.
    if (!isMergeResult || isNewTurret(level)) return;
    m_deferredMerge = false;
    m_deferredMergeLevel = 0;
    // The copies show the level that was merged: two turrets of level 4 give level 5, and
    // aircraft_4 is what flies.
    showMergeAnim(level - 1);
}

void TowerFoot::addGiftItem() {
    TowerItemBase* gift = m_item.get();
    if (gift->getParent()) gift->removeFromParent();
    const sky::Size screen = sky::Director::instance().getVisibleSize();
    // Half a box above the top edge, in the middle. On a screen of 720 by 1280 a box 100 high
    // starts at (360, 1330), and is then converted to this slot's space because the flight ends at
    // the slot's origin.
    const sky::Vec2 start{screen.width * 0.5f, screen.height + gift->getItemSize().height * 0.5f};
    gift->setPosition(convertToNodeSpace(start));
    addChild(m_item, TOPLOCALZORDER);
    gift->runAction(sky::Sequence(sky::EaseSineOut(sky::MoveTo(kGiftDropTime, {0.f, 0.f})),
                                  sky::CallFunc([gift] { gift->dropInOver(); })));
}

void TowerFoot::remItem() {
    if (!m_item) return;
    // Keeps the item alive until the end of the method, past removeFromParent and the reset of
    // m_item.
    sky::RefPtr<TowerItemBase> item = m_item;
    // Runs while m_item is still set, so a result hidden by the effect is made visible before it
    // leaves.
    endMergeEffect();
    if (m_autoMerging) {
        // Taken away from outside the merge: its flight must not land later.
        m_autoMerging = false;
        item->stopAllActions();
        item->setVisible(true);
        setLocalZOrder(ORILOCALZORDER);
        AutoMergeMgr::getInstance()->towerFootCleared(this);
    }
    // getTurret reads m_item, so unregistering must come before the reset below. A gift box skips
    // this and leaves the saved entry alone.
    if (Turret* turret = getTurret()) {
        TurretMgr* turrets = TurretMgr::getInstance();
        if (m_type == TowerFootType::Idle)
            turrets->remFromIdleTowerFoot(turret);
        else
            turrets->remFromActiveTowerFoot(turret);
        saveSlot(m_slotIndex, 0);
    }
    item->removeFromParent();
    m_item.reset();
    // Collected first and removed afterwards, because removing a child while walking getChildren
    // would upset the loop.
    std::vector<sky::Node*> stale;
    for (const sky::RefPtr<sky::Node>& child : getChildren())
        if (child->getLocalZOrder() == TOPLOCALZORDER) stale.push_back(child.get());
    for (sky::Node* child : stale) removeChild(child);
}

// ------------------------------------------------------------------ queries

Turret* TowerFoot::getTurret() const {
    // The cast rests on the rule that an item which is not a gift box is a Turret; there is no
    // check at run time.
    return m_item && !m_item->isGiftItem() ? static_cast<Turret*>(m_item.get()) : nullptr;
}

bool TowerFoot::isNewTurret(int level) {
    // With a top level of 6, a result of level 6 returns false, while level 7 goes on and defers
    // an effect with copies of level 6.
    if (level <= user().getUnLockTowerTopLevel()) return false;
    // The unlock popup opens first; its closing plays the effect.
    m_deferredMerge = true;
    m_deferredMergeLevel = level - 1;
    if (m_item) m_item->setVisible(false);
    // Called last, so the mark and the level are already in place should the unlock ask for the
    // effect at once.
    GameMgr::getInstance()->makeNewTurret(level);
    return true;
}

bool TowerFoot::canMerage(const Turret* other) const {
    const Turret* mine = getTurret();
    // Compares levels and nothing else; the limit at the top level is checked in
    // TowerFootMgr::towerFootTurretMerge.
    return mine && other && mine->getInfo().level == other->getInfo().level;
}

bool TowerFoot::hitTest(sky::Vec2 point) const {
    // Without a loaded layout there is no touch area, and the slot is simply missed.
    if (!m_footBg || !m_footBg->getParent()) return false;
    return m_footBg->getBoundingBox().contains(m_footBg->getParent()->convertToNodeSpace(point));
}

bool TowerFoot::isIncludeTurretItem() const {
    return m_item && !m_item->isGiftItem();
}

// ------------------------------------------------------------------ dragging

void TowerFoot::userTouchbegin(sky::Node* dragLayer, sky::Vec2 point) {
    Turret* turret = getTurret();
    if (!turret || !dragLayer) return;
    endMergeEffect();  // the result of a merge is carried in plain sight
    turret->setScale(PICKUPSCALE);
    // An idle slot's turret needs no change of state; one from an active slot must stop fighting
    // while it is carried.
    if (m_type == TowerFootType::Active) turret->changeState(TurretState::Idle);
    sky::RefPtr<TowerItemBase> keep = m_item;
    turret->removeFromParent();
    turret->setPosition(dragLayer->convertToNodeSpace(point));
    dragLayer->addChild(keep, TOPLOCALZORDER);
    // Leaves the registry but not the slot: m_item and the saved level stay, so the slot does not
    // count as empty during the drag.
    TurretMgr::getInstance()->remTurret(turret);
}

void TowerFoot::userTouching(sky::Vec2 point) {
    if (!m_item || !m_item->getParent()) return;
    m_item->setPosition(m_item->getParent()->convertToNodeSpace(point));
}

void TowerFoot::userTouchEnd() {
    if (m_item) m_item->setScale(1.f);
}

void TowerFoot::userTouchItemReset() {
    if (!m_item) return;
    // remItem clears m_item, so this reference carries the item over to the moment it is put back.
    sky::RefPtr<TowerItemBase> item = m_item;
    item->removeFromParent();
    remItem();
    m_item = item;
    if (item->isGiftItem())
        addGiftItem();
    else
        addTurretItem(false);
    item->setScale(1.f);
}

// -------------------------------------------------------------- merge effect

void TowerFoot::playDeferredMerge() {
    // Cleared before playing, so a second call of TowerFootMgr::showMergeAnim does not start the
    // same effect again.
    m_deferredMerge = false;
    showMergeAnim(m_deferredMergeLevel);
}

void TowerFoot::showMergeAnim(int fromLevel) {
    // The item may have gone while the effect waited; an empty slot or a gift box then plays
    // nothing.
    if (!isIncludeTurretItem()) return;
    m_item->setVisible(false);
    setLocalZOrder(TOPLOCALZORDER);  // over the neighbouring slots
    createMergeSprite(fromLevel);
    // With the effect, not with the merge: after an unlock that is when the
    // popup has closed.
    SoundMgr::playMergePlane();
    // Each copy goes 150 pixels out in 0.2 s and back in another 0.2 s. Both take the same time,
    // so the callback on the second copy serves for the pair.
    m_mergeSprites[0]->runAction(sky::Sequence(sky::MoveBy(TURRETACTIONTIME, {-kMergeFlight, 0.f}),
                                               sky::MoveBy(TURRETACTIONTIME, {kMergeFlight, 0.f})));
    m_mergeSprites[1]->runAction(sky::Sequence(sky::MoveBy(TURRETACTIONTIME, {kMergeFlight, 0.f}),
                                               sky::MoveBy(TURRETACTIONTIME, {-kMergeFlight, 0.f}),
                                               sky::CallFunc([this] { mergeSpritesMet(); })));
}

void TowerFoot::createMergeSprite(int level) {
    // Clears copies left from an effect still in flight, so a restart does not leave them behind
    // in the slot.
    removeMergeSprites();
    for (sky::RefPtr<sky::Sprite>& copy : m_mergeSprites) {
        copy = sky::Sprite::create(aircraftImage(level));
        copy->setAnchorPoint({0.5f, 0.5f});
        copy->setScale(Turret::TURRETSCALE);
        copy->setPosition(0.f, 0.f);
        addChild(copy);
    }
}

void TowerFoot::removeMergeSprites() {
    for (sky::RefPtr<sky::Sprite>& copy : m_mergeSprites) {
        // The slot holds its own reference besides the scene graph's, so both have to be given up.
        if (copy && copy->getParent() == this) removeChild(copy.get());
        copy.reset();
    }
}

void TowerFoot::mergeSpritesMet() {
    removeMergeSprites();
    // The result appears before the burst begins, and the slot drops back to its normal z-order
    // for the burst.
    if (m_item) m_item->setVisible(true);
    setLocalZOrder(ORILOCALZORDER);
    showMergeTurretFrameAnim();
}

void TowerFoot::showMergeTurretFrameAnim() {
    std::vector<std::string> frames;
    for (int i = 0; i < kMergeFrames; ++i)
        frames.push_back("res/anim/frame/new_turret/" + std::to_string(kFirstMergeFrame + i) + ".png");
    // Starts on the first frame; 12 frames at 0.05 s make a burst of 0.6 s, so the whole effect
    // lasts about one second.
    sky::RefPtr<sky::Sprite> burst = sky::Sprite::create(frames.front());
    burst->setAnchorPoint({0.5f, 0.5f});
    burst->setScale(kMergeFrameScale);
    addChild(burst, kMergeFrameZ);
    sky::Sprite* raw = burst.get();
    m_mergeBurst = raw;
    burst->runAction(sky::Sequence(sky::Animate(frames, kMergeFrameDelay), sky::CallFunc([this, raw] {
                                       // If another burst has started meanwhile, m_mergeBurst
                                       // points to that one and must survive the end of this one.
                                       if (m_mergeBurst == raw) m_mergeBurst = nullptr;
                                       AutoMergeMgr::getInstance()->actionEnd();
                                   }),
                                   sky::RemoveSelf()));
}

void TowerFoot::endMergeEffect() {
    const bool playing = m_mergeSprites[0] || m_mergeSprites[1] || m_mergeBurst || m_deferredMerge;
    // Leaves early so that a slot with no effect sends no actionEnd and does not reveal a turret
    // hidden as the target of an automatic merge.
    if (!playing) return;
    removeMergeSprites();
    if (m_mergeBurst) {
        // Stopped first, so the burst's own callback cannot report actionEnd a second time.
        m_mergeBurst->stopAllActions();
        m_mergeBurst->removeFromParent();
        m_mergeBurst = nullptr;
    }
    m_deferredMerge = false;
    m_deferredMergeLevel = 0;
    if (m_item) m_item->setVisible(true);
    setLocalZOrder(ORILOCALZORDER);
    // As the burst's end would have: the next automatic merge may start.
    AutoMergeMgr::getInstance()->actionEnd();
}

// ------------------------------------------------------------ automatic merge

void TowerFoot::remItemWhenAutoMerge() {
    if (!m_item) return;
    // Despite the name nothing is removed: the turret stays this slot's item, registered and
    // saved, and is merely hidden. The flag keeps fingers and drops away from the slot.
    m_autoMerging = true;
    m_item->setVisible(false);
}

void TowerFoot::showAutoMergeAnimFirst(sky::Vec2 point) {
    if (!m_item) return;
    m_autoMerging = true;
    setLocalZOrder(TOPLOCALZORDER);  // flies over the neighbouring slots
    // The target point is in world space and the turret moves in this slot's space, hence the
    // conversion. remItem and cancelAutoMerge both stop this action, so the landing callback does
    // not run after either.
    m_item->runAction(sky::Sequence(sky::MoveTo(TURRETMOVETIME, convertToNodeSpace(point)),
                                    sky::CallFunc([this] { autoMergeFlightOver(); })));
}

void TowerFoot::autoMergeFlightOver() {
    sky::StoreBatch whole(sky::KeyValueStore::shared());  // the flyer leaves, the result lands: one save
    // Must be cleared before remItem, which would otherwise treat the landing as an outside
    // removal and report towerFootCleared to AutoMergeMgr.
    m_autoMerging = false;
    setLocalZOrder(ORILOCALZORDER);
    remItem();
    AutoMergeMgr::getInstance()->firstStepRunOver();
}

void TowerFoot::cancelAutoMerge() {
    // Flag and z-order are reset even for an empty slot. The rest suits both roles: a flyer
    // returns to the origin, a hidden target becomes visible.
    m_autoMerging = false;
    setLocalZOrder(ORILOCALZORDER);
    if (!m_item) return;
    m_item->stopAllActions();
    m_item->setPosition(0.f, 0.f);
    m_item->setVisible(true);
}
