// Anything that can stand on a board slot: a turret or a gift box (the UFO
// flies with the same base but never lands on a slot).
//
// Ownership: the slot holding the item owns it through the scene graph.
// Thread rule: game thread only.
#pragma once

#include "base/Geometry.h"
#include "scene/Node.h"

class TowerItemBase : public sky::Node {
public:
    ~TowerItemBase() override;

    /// What the slot holds; the board never saves gift boxes.
    static constexpr int ITEM_TURRET = 0;
    static constexpr int ITEM_GIFT = 1;

    /// Loads the item's look; false when its layout is missing.
    virtual bool init() { return true; }
    /// Size in pixels used by the gift drop-in animation; a turret has none.
    virtual sky::Size getItemSize() const { return {}; }
    /// The slot's drop-in has ended: a gift box starts waiting to be opened.
    virtual void dropInOver() {}

    int getItemType() const { return m_itemType; }
    bool isGiftItem() const { return m_itemType == ITEM_GIFT; }
    /// 0 = normal, 1 = high; only a gift box has a level of its own.
    virtual int getGiftLevel() const { return 0; }

    const char* typeName() const override { return "TowerItemBase"; }

protected:
    /// A gift box marks itself in its init().
    void setItemType(int type) { m_itemType = type; }

private:
    int m_itemType = ITEM_TURRET;
};
