/*
 * Sorts each touch into dragging, aiming or nothing when the finger lands, then sends the later
 * moves and the release down that one path. Drags go to TowerFootMgr, which remembers the held
 * slot between calls; aims go to TurretMgr and move the marker. The hit test for a slot must run
 * before the manager's touchBegin, because it is what picks the held slot. A drop on the bin
 * leaves that slot held, so that the sale can still find its turret.
 */
#include "board/TouchLayer.h"

#include "battle/TurretMgr.h"
#include "board/CellTurretMgr.h"
#include "board/TowerFootMgr.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "game/HudLayer.h"
#include "game/LayerLibrary.h"
#include "game/ViewMgr.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Layout.h"

namespace {
const int kEvents[] = {GameEvent::FullPageOpened, GameEvent::FullPageClosed};
constexpr int kAimZ = 5;  // under a carried turret

/// `node` is visible on screen and its bounding box holds the world point.
bool hits(const sky::Node* node, sky::Vec2 point) {
    // A null node counts as a miss, so HUD getters can be passed in unchecked. The parent is
    // required because the bounding box is in the parent's space.
    if (!node || !node->isVisibleInTree() || !node->getParent()) return false;
    return node->getBoundingBox().contains(node->getParent()->convertToNodeSpace(point));
}
}  // namespace

bool TouchLayer::init() {
    // Every touch is tested against the HUD's board, battle field and bin.
    if (!LayerLibrary::getHudLayer()) return false;
    setTag(TouchView);
    setLocalZOrder(ZORDER);
    addTouchLayout();
    sky::RefPtr<sky::Sprite> aim = sky::Sprite::create("res/hud/aim.png");
    aim->setAnchorPoint({0.5f, 0.5f});
    aim->setVisible(false);
    addChild(aim, kAimZ);
    m_aim = aim.get();
    // On the play screen, with nothing in front, the back key asks to leave.
    setBackAction([] { ViewMgr::getInstance()->addView(LeaveGameView); });
    return true;
}

void TouchLayer::addTouchLayout() {
    sky::RefPtr<sky::Layout> surface = sky::Layout::create(getContentSize());
    surface->setName("touchLayout");
    surface->setAnchorPoint({0.f, 0.f});
    surface->setPosition(0.f, 0.f);
    surface->setEnabled(true);
    surface->setTouchEnabled(true);
    surface->setSwallowTouches(false);
    surface->setTouchListener([this](sky::Widget* sender, sky::TouchPhase phase) { touchCallBack(sender, phase); });
    addChild(surface);
}

void TouchLayer::enter() {
    for (int id : kEvents) GameSubject::getInstance()->addObserver(id, this);
}

void TouchLayer::exit() {
    for (int id : kEvents) GameSubject::getInstance()->removeObserver(id, this);
}

void TouchLayer::onNotify(void*, int id, void*) {
    // The layer stays registered while hidden, since the closing event is what shows it again.
    if (id == GameEvent::FullPageOpened) setVisible(false);
    if (id == GameEvent::FullPageClosed) setVisible(true);
}

// ------------------------------------------------------------------- tests

bool TouchLayer::isTouchBattleArea(sky::Vec2 point) const {
    const HudLayer* hud = LayerLibrary::getHudLayer();
    if (!hud) return false;
    if (hits(hud->getUFO(), point)) return false;  // a tap on the UFO never aims
    return hits(hud->getBattleTouchArea(), point);
}

bool TouchLayer::isTouchGarbage(sky::Vec2 point) const {
    const HudLayer* hud = LayerLibrary::getHudLayer();
    return hud && hits(hud->getGarbage(), point);
}

bool TouchLayer::isTouchTowerFoot(sky::Vec2 point) const {
    // More than a test: a hit also stores the slot as the manager's held one.
    return TowerFootMgr::getInstance()->towerIsIncludeTouchPosition(point) != nullptr;
}

// ----------------------------------------------------------------- touches

void TouchLayer::touchCallBack(sky::Widget* sender, sky::TouchPhase phase) {
    switch (phase) {
        case sky::TouchPhase::Began: touchBegin(sender->getTouchBeganPosition()); break;
        case sky::TouchPhase::Moved: touchMove(sender->getTouchMovePosition()); break;
        case sky::TouchPhase::Ended: touchEnd(sender->getTouchEndPosition()); break;
        case sky::TouchPhase::Cancelled: touchCancle(sender->getTouchEndPosition()); break;
    }
}

void TouchLayer::touchBegin(sky::Vec2 point) {
    // Slots are tested first, so where a slot and the battle field overlap, the finger lifts the
    // turret.
    if (isTouchTowerFoot(point)) {
        m_mode = Drag;
        TowerFootMgr::getInstance()->touchBegin(this, point);
    } else if (isTouchBattleArea(point)) {
        m_mode = Aim;
        showAim(point);
    } else {
        m_mode = None;
    }
}

void TouchLayer::touchMove(sky::Vec2 point) {
    if (m_mode == Drag) {
        TowerFootMgr::getInstance()->touchMoving(point);
    } else if (m_mode == Aim) {
        // The UFO counts as outside the field here too, so sliding onto it ends the aim. With the
        // mode at None, later moves do nothing even if the finger comes back.
        if (isTouchBattleArea(point)) {
            showAim(point);
        } else {
            endAim();
            m_mode = None;
        }
    }
}

void TouchLayer::touchEnd(sky::Vec2 point) {
    if (m_mode == Drag) {
        // Without the sale popup nobody could settle a sale: the drop is then
        // an ordinary one, and as no slot lies under the bin the turret goes home.
        const bool onBin = isTouchGarbage(point) && ViewMgr::getInstance()->getViewFromCache(CellTurretView);
        // With onBin true the manager restores the turret's scale but neither moves the turret nor
        // forgets the slot; offerForSale relies on both.
        TowerFootMgr::getInstance()->touchEnd(point, onBin);
        if (onBin) offerForSale();
    } else if (m_mode == Aim) {
        endAim();
    }
    m_mode = None;
}

void TouchLayer::touchCancle(sky::Vec2 point) {
    if (m_mode == Drag)
        TowerFootMgr::getInstance()->touchEnd(point, false);
    else if (m_mode == Aim)
        endAim();
    m_mode = None;
}

void TouchLayer::offerForSale() {
    TowerFoot* held = TowerFootMgr::getInstance()->getHoldTowerFoot();
    // Empty when no slot is held, for instance because the slot died during the drag.
    if (!held) return;
    ViewMgr::getInstance()->addView(CellTurretView);
    CellTurretMgr::getInstance()->cellTurret(held);
    // The turret waits over the bin's centre, on this layer, until the popup is answered.
    const sky::Sprite* bin = LayerLibrary::getHudLayer()->getGarbage();
    TowerItemBase* turret = held->getItem();
    if (turret && turret->getParent()) {
        // Half the size is the centre in the bin's own space: a bin of 100 by 80 gives (50, 40).
        // It then goes through world space into the space of the turret's parent.
        const sky::Size size = bin->getContentSize();
        const sky::Vec2 centre = bin->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
        turret->setPosition(turret->getParent()->convertToNodeSpace(centre));
    }
}

void TouchLayer::showAim(sky::Vec2 point) {
    // The marker needs a point in this layer's space, while TurretMgr gets the world point as it
    // came.
    m_aim->setPosition(convertToNodeSpace(point));
    m_aim->setVisible(true);
    TurretMgr::getInstance()->userTouchBattleAreaIng(point);
}

void TouchLayer::endAim() {
    m_aim->setVisible(false);
    TurretMgr::getInstance()->userTouchBattleAreaEnd();
}
