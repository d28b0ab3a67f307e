// The merge board: the fifteen slots in slot-index order (five active, then
// ten idle), the slot whose turret the player is carrying, the board queries of
// the shop and the gift system, and what every drop does: move, swap, merge or
// back home.
//
// Points are world (screen) coordinates in pixels.
//
// Ownership: the HUD's layout owns the slots; the lists hold plain pointers and
// a slot leaves them when it dies.
//
// Thread rule: game thread only.
#pragma once

#include <vector>

#include "base/Geometry.h"
#include "board/TowerFoot.h"

namespace sky {
class Node;
}

class TowerFootMgr {
public:
    /// Created on first use, never destroyed.
    static TowerFootMgr* getInstance();

    TowerFootMgr(const TowerFootMgr&) = delete;
    TowerFootMgr& operator=(const TowerFootMgr&) = delete;

    /// A new slot of `type` with its index, appended to the lists; the HUD
    /// creates the slots once, in slot-index order, and adds them to its layout.
    sky::RefPtr<TowerFoot> createTowerFoot(TowerFootType type, int slotIndex);

    /// The first slot holding a turret whose touch area contains `point`; it
    /// becomes the held slot. Null (held slot unchanged) when there is none.
    /// Slots in an automatic merge cannot be picked up.
    TowerFoot* towerIsIncludeTouchPosition(sky::Vec2 point);
    /// Some idle slot is empty (active slots never count).
    bool includeEmptyTowerFoot() const;
    /// The empty idle slot with the lowest index, or null.
    TowerFoot* getEmptyTowerFoot() const;
    bool includeNormalGiftItem() const;
    bool includeHighGiftItem() const;

    // The carried turret, forwarded to the held slot (nothing without one).
    void touchBegin(sky::Node* dragLayer, sky::Vec2 point);
    void touchMoving(sky::Vec2 point);
    /// Lets go at `point`. A drop on the bin keeps the turret lifted and the
    /// slot held until the sale is settled; any other drop is settled here.
    void touchEnd(sky::Vec2 point, bool droppedOnBin);
    /// What a drop at `point` does with the held slot's turret; a slot in an
    /// automatic merge sends it back home.
    void unCellTowerAfterTouchEnd(sky::Vec2 point);

    /// Swaps the items of two slots, or moves one into an empty slot. Ignored
    /// for a null slot or one holding a gift box.
    void towerFootExchangeTurret(TowerFoot* a, TowerFoot* b);
    /// Merges two turrets of one level below the top level into one of the next
    /// level in `b`; false (nothing changed) otherwise.
    bool towerFootTurretMerge(TowerFoot* a, TowerFoot* b);
    /// Takes a gift box off its slot and returns that slot; null when `item` is
    /// null, not a gift box, or on no slot.
    TowerFoot* remGiftItem(TowerItemBase* item);
    /// Plays every merge effect that waited for an unlock; the unlock popup
    /// calls it however it closes.
    void showMergeAnim();

    const std::vector<TowerFoot*>& getAllTowerFoot() const { return m_all; }
    const std::vector<TowerFoot*>& getActiveTowerFoot() const { return m_active; }
    const std::vector<TowerFoot*>& getIdleTowerFoot() const { return m_idle; }
    TowerFoot* getHoldTowerFoot() const { return m_hold; }
    /// A sale has settled the turret that was dropped on the bin.
    void clearHoldTowerFoot() { m_hold = nullptr; }

    /// A slot is being destroyed.
    void towerFootGone(TowerFoot* foot);

private:
    TowerFootMgr() = default;
    /// The first slot, in slot-index order, whose touch area contains `point`.
    TowerFoot* slotAt(sky::Vec2 point) const;

    std::vector<TowerFoot*> m_all;  // slot-index order
    std::vector<TowerFoot*> m_active;
    std::vector<TowerFoot*> m_idle;
    TowerFoot* m_hold = nullptr;
};
