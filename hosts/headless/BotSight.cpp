/*
 * Reads a running scene's node tree into plain values a bot can act on: slots, buttons, picture
 * levels and the bin. look() gathers the slot floors by name, climbs from each to its slot, and
 * has slotSight() sort what stands there into turret, gift or effect before the slots are put in
 * board order. look() and findButton() both judge buttons through buttonSight(), and levels are
 * parsed from image paths. Nodes are only read, and nothing is remembered between calls.
 */
#include "BotSight.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "scene/Node.h"
#include "scene/Sprite.h"
#include "ui/Widget.h"

namespace skybot {

namespace {

// The names a player would call "the slot's floor", "the aircraft" and "the gift".
constexpr const char* kSlotFloor = "towerFootBg";
constexpr const char* kAircraft = "turretBg";
constexpr const char* kGiftButton = "giftBtn";
constexpr const char* kTouchGuard = "topSwallowTouch";
constexpr const char* kBin = "grabageGrayBg";
constexpr const char* kOfferPicture = "turretFlag";
constexpr float kRowTolerance = 4.f;      // pixels: slots of one row share a y
constexpr float kLandedTolerance = 0.5f;  // pixels from the slot's origin

// Depth first, and it goes on below a match, so nested nodes of the same name are all collected.
// The starting node itself is not tested.
void collectNamed(const sky::Node& node, const std::string& name, std::vector<const sky::Node*>* out) {
    for (const auto& child : node.getChildren()) {
        if (child->getName() == name) out->push_back(child.get());
        collectNamed(*child, name, out);
    }
}

sky::Vec2 worldCentre(const sky::Node& node) {
    const sky::Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

// A null node fails the cast just as a node that is no widget does, so callers may pass a
// findDescendant() result unchecked and get an unusable button.
ButtonSight buttonSight(const sky::Node* node) {
    ButtonSight sight;
    const auto* widget = dynamic_cast<const sky::Widget*>(node);
    if (!widget) return sight;
    sight.usable =
        widget->isRunning() && widget->isVisibleInTree() && widget->isEnabled() && widget->isTouchEnabled();
    // Filled in even when the button cannot be pressed, so check `usable` before tapping here.
    sight.centre = worldCentre(*widget);
    return sight;
}

int pictureLevel(const sky::Node* node) {
    const auto* sprite = dynamic_cast<const sky::Sprite*>(node);
    return sprite ? aircraftLevel(sprite->getImage()) : 0;
}

// What stands in a slot besides its floor: the item, and any effect playing over it.
SlotSight slotSight(const sky::Node& slot, const sky::Node& floorLayout, const sky::Node& floor) {
    SlotSight sight;
    sight.centre = worldCentre(floor);
    const auto* floorSprite = dynamic_cast<const sky::Sprite*>(&floor);
    sight.active = floorSprite && floorSprite->getImage().find("active") != std::string::npos;
    const sky::Node* turret = nullptr;
    const sky::Node* gift = nullptr;
    bool giftLanded = false;
    bool effects = false;
    for (const auto& child : slot.getChildren()) {
        // The floor's own branch must be skipped: it would otherwise fall through to the effects
        // case and no slot could ever be empty or ready.
        if (child.get() == &floorLayout) continue;
        // Level 0 counts as no turret, so a child whose aircraft picture gives no level goes on to
        // the gift test and then to effects.
        if (int level = pictureLevel(child->findDescendant(kAircraft))) {
            sight.turretLevel = level;
            turret = child.get();
        } else if (const sky::Node* button = child->findDescendant(kGiftButton)) {
            gift = button;
            // A box still falling in takes no tap: it stands at the slot's origin once it has landed.
            const sky::Vec2 at = child->getPosition();
            giftLanded = std::fabs(at.x) < kLandedTolerance && std::fabs(at.y) < kLandedTolerance;
        } else {
            effects = true;  // a merge or a light plays here: wait until it is over
        }
    }
    sight.empty = !turret && !gift && !effects;
    // A running action on the turret means it is still moving or animating, so it is not offered
    // for picking up.
    sight.ready = turret && !effects && turret->isVisibleInTree() && turret->getNumberOfRunningActions() == 0;
    if (gift) {
        ButtonSight button = buttonSight(gift);
        sight.giftReady = button.usable && giftLanded && !effects;
        sight.giftTap = button.centre;
    }
    return sight;
}

// Front slots first, then higher rows (y grows upwards), then left to right. With a tolerance of
// 4, slots at y 300 and 303 share a row and x decides, while 300 and 305 are two rows and 305
// comes first.
bool boardOrder(const SlotSight& a, const SlotSight& b) {
    if (a.active != b.active) return a.active;
    if (std::fabs(a.centre.y - b.centre.y) > kRowTolerance) return a.centre.y > b.centre.y;
    return a.centre.x < b.centre.x;
}

}  // namespace

int aircraftLevel(const std::string& imagePath) {
    const size_t slash = imagePath.rfind('/');
    const std::string file = slash == std::string::npos ? imagePath : imagePath.substr(slash + 1);
    int level = 0;
    char tail[8] = {};
    // "aircraft_12.png" yields 12 and the tail ".png"; "aircraft_12_b.png" yields the tail
    // "_b.png" and is refused. The width 7 leaves room for the terminator in the 8-byte buffer.
    if (std::sscanf(file.c_str(), "aircraft_%d%7s", &level, tail) != 2 || std::string(tail) != ".png")
        return 0;
    return level > 0 ? level : 0;
}

// The order of `names` is the priority: an unusable button is passed over for the next name.
// `found` is left untouched when the result is false.
bool findButton(const sky::Node& view, const std::vector<std::string>& names, ButtonSight* found) {
    for (const std::string& name : names) {
        ButtonSight button = buttonSight(view.findDescendant(name));
        if (!button.usable) continue;
        *found = button;
        return true;
    }
    return false;
}

Sight look(const sky::Node& scene, const sky::Node* topView) {
    Sight sight;
    if (topView) {
        sight.topView = topView->getTag();
        const sky::Node* guard = topView->findDescendant(kTouchGuard);
        sight.topMoving = guard && guard->isVisibleInTree();
    }

    std::vector<const sky::Node*> floors;
    collectNamed(scene, kSlotFloor, &floors);
    for (const sky::Node* floor : floors) {
        const sky::Node* layout = floor->getParent();
        // The slot is the floor's grandparent, with the layout between them; slotSight() needs all
        // three.
        const sky::Node* slot = layout ? layout->getParent() : nullptr;
        if (!slot || !slot->isVisibleInTree()) continue;  // a board behind a full page is not seen
        sight.slots.push_back(slotSight(*slot, *layout, *floor));
    }
    std::sort(sight.slots.begin(), sight.slots.end(), boardOrder);

    sight.levelUp = buttonSight(scene.findDescendant("gradeBtn"));
    const sky::Node* buy = scene.findDescendant("clickTower");
    sight.buy = buttonSight(buy);
    // Read whether or not the button can be pressed now, so a level here does not mean the
    // purchase is possible.
    if (buy) sight.offerLevel = pictureLevel(buy->findDescendant(kOfferPicture));
    if (const sky::Node* bin = scene.findDescendant(kBin)) {
        sight.binShown = bin->isRunning() && bin->isVisibleInTree();
        sight.bin = worldCentre(*bin);
    }
    return sight;
}

}  // namespace skybot
