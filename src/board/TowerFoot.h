// One board slot: an active slot (its turret fights) or an idle one (its
// turret waits, and gift boxes land there). A slot holds at most one item,
// which stands at the slot's origin (the centre of its layout) at z-order
// TOPLOCALZORDER; nothing else in the slot uses that z-order.
//
// Every turret that enters a slot is registered with TurretMgr and saved in the
// player's "turrets" list under the slot index; every turret that leaves is
// unregistered and saved as 0. While the player drags a turret it sits on the
// touch layer, belongs to no registry, and is still this slot's item and saved
// entry, so a game closed mid-drag restores it here.
//
// Points are world (screen) coordinates in pixels; times in seconds.
//
// Ownership: the slot keeps its item alive (and, while it stands here, the
// scene graph does too). TowerFootMgr lists the slot plainly; the slot leaves
// the lists when it dies.
//
// Thread rule: game thread only. Animation callbacks touch only their own slot.
#pragma once

#include "base/Geometry.h"
#include "base/Ref.h"
#include "board/TowerItemBase.h"
#include "scene/Node.h"
#include "scene/Sprite.h"

class Turret;

enum class TowerFootType : int { Active = 0, Idle = 1 };

class TowerFoot : public sky::Node {
public:
    static constexpr float TURRETACTIONTIME = 0.2f;
    static constexpr float TURRETMOVETIME = 0.2f;
    static constexpr int TOPLOCALZORDER = 10;
    static constexpr int ORILOCALZORDER = 0;
    /// The turret's scale while it is carried.
    static constexpr float PICKUPSCALE = 0.8f;

    /// Create with sky::make<TowerFoot>() (TowerFootMgr::createTowerFoot does).
    TowerFoot() = default;
    ~TowerFoot() override;

    bool init() { return true; }
    /// Loads "model/TowerFootActive.csb" or "model/TowerFootIdle.csb" of the
    /// current layout folder; its "towerFootBg" is the touch area. Without the
    /// layout (logged by the loader) the slot can never be hit.
    void setType(TowerFootType type);
    TowerFootType getType() const { return m_type; }
    void setSlotIndex(int index) { m_slotIndex = index; }
    int getSlotIndex() const { return m_slotIndex; }

    /// Places `item`, replacing what stood here. A merge result of a level never
    /// unlocked before starts the unlock and waits, hidden, for
    /// TowerFootMgr::showMergeAnim; any other merge result plays its effect now.
    void addItem(TowerItemBase* item, bool isMergeResult);
    /// Takes the item out, wherever it is drawn; it dies unless the caller keeps
    /// a reference. Nothing happens on an empty slot.
    void remItem();
    TowerItemBase* getItem() const { return m_item.get(); }
    /// The item as a turret, or null for none or a gift box.
    Turret* getTurret() const;

    /// True when `level` is above the unlocked top level: the item then hides,
    /// the unlock starts and the merge effect is deferred.
    bool isNewTurret(int level);
    /// This slot holds a turret and `other` is a turret of the same level.
    bool canMerage(const Turret* other) const;
    bool hitTest(sky::Vec2 point) const;
    bool isEmpty() const { return !m_item; }
    /// Holds an item that is not a gift box.
    bool isIncludeTurretItem() const;

    // Dragging (turrets only): lift onto `dragLayer` at `point`, follow the
    // finger, let go (back to full size), and go back home.
    void userTouchbegin(sky::Node* dragLayer, sky::Vec2 point);
    void userTouching(sky::Vec2 point);
    void userTouchEnd();
    void userTouchItemReset();

    /// The merge effect: two copies of the `fromLevel` aircraft fly apart and
    /// back together over the hidden result, with the merge sound, then a burst
    /// of light. The result may be picked up or taken away meanwhile: the
    /// effect (or the one still waiting for an unlock) then ends at once and
    /// the turret shows wherever it goes.
    void showMergeAnim(int fromLevel);
    bool hasDeferredMerge() const { return m_deferredMerge; }
    int getDeferredMergeLevel() const { return m_deferredMergeLevel; }
    /// Clears the deferred mark and plays the effect it was waiting for.
    void playDeferredMerge();

    // Automatic merge (AutoMergeMgr): the target hides its turret until the
    // result replaces it; the other slot's turret flies to the target's screen
    // `point` in TURRETMOVETIME, then leaves its slot. Neither slot can be
    // picked up or dropped on meanwhile.
    void remItemWhenAutoMerge();
    void showAutoMergeAnimFirst(sky::Vec2 point);
    /// The merge was given up: the turret goes back to standing here.
    void cancelAutoMerge();
    bool isAutoMerging() const { return m_autoMerging; }

    const char* typeName() const override { return "TowerFoot"; }

private:
    void addTurretItem(bool isMergeResult);
    void addGiftItem();
    void createMergeSprite(int level);
    void removeMergeSprites();
    void showMergeTurretFrameAnim();
    /// Ends a playing or waiting merge effect and shows the item.
    void endMergeEffect();
    void mergeSpritesMet();
    void autoMergeFlightOver();

    TowerFootType m_type = TowerFootType::Idle;
    int m_slotIndex = 0;
    sky::Node* m_csbNode = nullptr;   // child, owned by this node
    sky::Sprite* m_footBg = nullptr;  // in the layout tree
    sky::RefPtr<TowerItemBase> m_item;
    bool m_deferredMerge = false;
    int m_deferredMergeLevel = 0;
    bool m_autoMerging = false;
    sky::RefPtr<sky::Sprite> m_mergeSprites[2];  // children while the effect plays
    sky::Sprite* m_mergeBurst = nullptr;         // child while the burst of light plays
};
