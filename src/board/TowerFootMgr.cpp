/*
 * Lists the board's slots, remembers the one being dragged from, and settles where a dropped
 * turret ends up. A slot joins the lists in createTowerFoot and leaves them through towerFootGone,
 * called by its destructor. A drag starts with towerIsIncludeTouchPosition, which sets the held
 * slot that touchBegin, touchMoving and touchEnd then work on. A drop ends as a return home, a
 * move, a swap or a merge.
 */
#include "board/TowerFootMgr.h"

#include <algorithm>

#include "battle/Turret.h"
#include "battle/TurretMgr.h"
#include "data/User.h"
#include "gift/GiftMgr.h"
#include "store/KeyValueStore.h"
#include "store/StoreBatch.h"

namespace {
constexpr int kGiftNormal = 0;
constexpr int kGiftHigh = 1;

void erase(std::vector<TowerFoot*>& list, const TowerFoot* foot) {
    // Does nothing when the slot is not in the list, so towerFootGone can call it without asking
    // for the type.
    list.erase(std::remove(list.begin(), list.end(), foot), list.end());
}
}  // namespace

TowerFootMgr* TowerFootMgr::getInstance() {
    // Created on first use and not destroyed, so slots that die late in the shutdown can still
    // reach it.
    static TowerFootMgr* const instance = new TowerFootMgr();
    return instance;
}

sky::RefPtr<TowerFoot> TowerFootMgr::createTowerFoot(TowerFootType type, int slotIndex) {
    SKY_ASSERT(slotIndex >= 0 && slotIndex < User::SLOTS, "a board slot index is 0 to 14");
    sky::RefPtr<TowerFoot> foot = sky::make<TowerFoot>();
    foot->init();
    foot->setSlotIndex(slotIndex);
    foot->setType(type);
    // The lists hold plain pointers, so the returned reference is what keeps the slot alive.
    // Creation order is also search order: where several slots match, the first created wins.
    m_all.push_back(foot.get());
    (type == TowerFootType::Idle ? m_idle : m_active).push_back(foot.get());
    return foot;
}

void TowerFootMgr::towerFootGone(TowerFoot* foot) {
    erase(m_all, foot);
    erase(m_active, foot);
    erase(m_idle, foot);
    // A slot that dies in mid-drag must not be touched by the moves and the release that follow.
    if (m_hold == foot) m_hold = nullptr;
}

// ------------------------------------------------------------------ queries

TowerFoot* TowerFootMgr::slotAt(sky::Vec2 point) const {
    // Takes slots in any state, empty or holding a gift box too; the caller decides what a drop
    // there means.
    for (TowerFoot* foot : m_all)
        if (foot->hitTest(point)) return foot;
    return nullptr;
}

TowerFoot* TowerFootMgr::towerIsIncludeTouchPosition(sky::Vec2 point) {
    for (TowerFoot* foot : m_all) {
        if (foot->isIncludeTurretItem() && !foot->isAutoMerging() && foot->hitTest(point)) {
            // Set on a hit alone; a miss leaves the former held slot as it was.
            m_hold = foot;
            return foot;
        }
    }
    return nullptr;
}

bool TowerFootMgr::includeEmptyTowerFoot() const {
    return getEmptyTowerFoot() != nullptr;
}

TowerFoot* TowerFootMgr::getEmptyTowerFoot() const {
    for (TowerFoot* foot : m_all)
        if (foot->getType() == TowerFootType::Idle && foot->isEmpty()) return foot;
    return nullptr;
}

bool TowerFootMgr::includeNormalGiftItem() const {
    for (const TowerFoot* foot : m_all) {
        const TowerItemBase* item = foot->getItem();
        // Tests for "not high" rather than "normal": a box of level 2 would count here and in
        // includeHighGiftItem as well.
        if (item && item->isGiftItem() && item->getGiftLevel() != kGiftHigh) return true;
    }
    return false;
}

bool TowerFootMgr::includeHighGiftItem() const {
    for (const TowerFoot* foot : m_all) {
        const TowerItemBase* item = foot->getItem();
        if (item && item->isGiftItem() && item->getGiftLevel() != kGiftNormal) return true;
    }
    return false;
}

// ----------------------------------------------------------------- dragging

void TowerFootMgr::touchBegin(sky::Node* dragLayer, sky::Vec2 point) {
    if (m_hold) m_hold->userTouchbegin(dragLayer, point);
}

void TowerFootMgr::touchMoving(sky::Vec2 point) {
    if (m_hold) m_hold->userTouching(point);
}

void TowerFootMgr::touchEnd(sky::Vec2 point, bool droppedOnBin) {
    if (!m_hold) return;
    m_hold->userTouchEnd();
    // m_hold stays set on this path, so getHoldTowerFoot still gives the slot whose turret is for
    // sale.
    if (droppedOnBin) return;  // the sale settles it
    unCellTowerAfterTouchEnd(point);
    m_hold = nullptr;
}

void TowerFootMgr::unCellTowerAfterTouchEnd(sky::Vec2 point) {
    if (!m_hold) return;
    TowerFoot* target = slotAt(point);
    // Open ground, the turret's own slot and a slot busy with an automatic merge all send it home.
    if (!target || target == m_hold || target->isAutoMerging()) {
        m_hold->userTouchItemReset();
    } else if (target->isEmpty()) {
        towerFootExchangeTurret(m_hold, target);
        GiftMgr::getInstance()->dropNormalGiftByHighGift();  // the move may have freed an idle slot
    } else if (target->isIncludeTurretItem()) {
        // A merge is tried first. Different levels, or two turrets already at the top level, make
        // it fail, and the turrets then change places.
        if (towerFootTurretMerge(m_hold, target))
            GiftMgr::getInstance()->dropNormalGiftByHighGift();  // the merge freed a slot
        else
            towerFootExchangeTurret(m_hold, target);
    } else {
        m_hold->userTouchItemReset();  // a gift box is in the way
    }
}

// ------------------------------------------------------- moves and merges

void TowerFootMgr::towerFootExchangeTurret(TowerFoot* a, TowerFoot* b) {
    if (!a || !b) return;
    const sky::RefPtr<TowerItemBase> itemA(a->getItem());
    const sky::RefPtr<TowerItemBase> itemB(b->getItem());
    if ((itemA && itemA->isGiftItem()) || (itemB && itemB->isGiftItem())) return;
    // Each slot saves the board as it changes: the half-way boards (a turret
    // lifted off, not yet put down) must never be the save.
    sky::StoreBatch whole(sky::KeyValueStore::shared());
    // Both slots are emptied before either is filled, since addItem throws out whatever still
    // stands there. With level 3 in one and 5 in the other, the board goes 3/5, 0/5, 0/0, 0/3,
    // 5/3; the references above keep the turrets alive meanwhile.
    if (itemA) a->remItem();
    if (itemB) b->remItem();
    if (itemA) b->addItem(itemA.get(), false);
    if (itemB) a->addItem(itemB.get(), false);
}

bool TowerFootMgr::towerFootTurretMerge(TowerFoot* a, TowerFoot* b) {
    if (!a || !b) return false;
    const Turret* turretA = a->getTurret();
    const Turret* turretB = b->getTurret();
    if (!turretA || !turretB) return false;
    // Copied now, because remItem below may destroy both turrets.
    const int level = turretA->getInfo().level;
    if (level >= User::MAX_TURRET_LEVEL || level != turretB->getInfo().level) return false;
    sky::StoreBatch whole(
        sky::KeyValueStore::shared());  // both turrets gone, the result placed, a new top level
    a->remItem();
    b->remItem();
    sky::RefPtr<Turret> merged = TurretMgr::getInstance()->creaTurret(level + 1);
    SKY_ASSERT(merged, "the turret catalogue makes every level up to the top");
    // The result stands in b, the slot dropped on, and a stays empty. Two turrets of level 4 leave
    // one of level 5; true lets the slot choose between the unlock and the immediate effect.
    b->addItem(merged.get(), true);
    return true;
}

TowerFoot* TowerFootMgr::remGiftItem(TowerItemBase* item) {
    if (!item || !item->isGiftItem()) return nullptr;
    for (TowerFoot* foot : m_all) {
        if (foot->getItem() == item) {
            foot->remItem();
            // Returns the slot just emptied, so the caller can put something else there.
            return foot;
        }
    }
    return nullptr;
}

void TowerFootMgr::showMergeAnim() {
    for (TowerFoot* foot : m_all)
        if (foot->hasDeferredMerge()) foot->playDeferredMerge();
}
