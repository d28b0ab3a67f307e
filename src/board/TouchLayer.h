// The touch layer of the play screen (view 115): one transparent full-screen
// surface over the HUD that hears every touch and decides what the finger is
// doing: carrying a turret from a slot, aiming the active turrets on the
// battle field (an aim marker follows the finger), or nothing. It does not
// swallow, so the buttons below it and the gift boxes still get their taps.
//
// A turret let go on the garbage bin is offered for sale (view 135) and waits
// over the bin until the popup is answered. A touch that leaves the battle
// field ends the aim for the rest of that touch. A cancelled touch drops the
// turret where the finger last was: it never sells.
//
// Space: full screen at the world origin, so its space is world space. Hit
// tests convert the touch into the space of the tested node's parent.
//
// Ownership: ViewMgr keeps the layer; the layer owns its surface and marker,
// and the carried turret while it is carried (TowerFoot decides).
//
// Thread rule: game thread only.
#pragma once

#include "base/Geometry.h"
#include "game/ViewBase.h"
#include "scene/Director.h"

namespace sky {
class Layout;
class Sprite;
class Widget;
}  // namespace sky

class TouchLayer : public ViewBase {
public:
    static constexpr int ZORDER = 15;

    /// What the current touch is doing.
    enum TouchMode : int { None = 0, Aim = 1, Drag = 2 };

    TouchLayer() = default;

    /// Tag 115 and z-order 15, the touch surface and the hidden aim marker;
    /// false without the HUD, whose board and battle field it serves.
    bool init();
    void enter() override;
    void exit() override;
    /// 10000 (a full page opened) hides the layer, so nothing behind the page
    /// can be touched; 10010 shows it again.
    void onNotify(void* sender, int id, void* data) override;

    /// The battle field, unless the UFO's button is under the point.
    bool isTouchBattleArea(sky::Vec2 point) const;
    bool isTouchGarbage(sky::Vec2 point) const;
    /// A slot holding a turret is under the point; it becomes the held slot.
    bool isTouchTowerFoot(sky::Vec2 point) const;

    int getTouchMode() const { return m_mode; }
    sky::Sprite* getAimMarker() const { return m_aim; }

    const char* typeName() const override { return "TouchLayer"; }

private:
    void addTouchLayout();
    void touchCallBack(sky::Widget* sender, sky::TouchPhase phase);
    void touchBegin(sky::Vec2 point);
    void touchMove(sky::Vec2 point);
    void touchEnd(sky::Vec2 point);
    void touchCancle(sky::Vec2 point);
    /// Opens the sale of the held slot's turret, which stays on this layer.
    void offerForSale();
    void showAim(sky::Vec2 point);
    void endAim();

    int m_mode = None;
    sky::Sprite* m_aim = nullptr;  // child
};
