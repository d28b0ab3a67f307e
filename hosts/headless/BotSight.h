// What the bot sees of the screen, read from the node tree the way a player
// reads the picture: where things are, what they show (images and texts),
// whether they are shown and whether a button is pressable. Nothing here
// reads game state; every fact comes from nodes of the running scene.
//
// Space: every point is in design space (pixels, origin bottom-left), where
// the Director's touches are given.
//
// Thread rule: game thread only; a sight is a copy and keeps no node.
#pragma once

#include <string>
#include <vector>

#include "base/Geometry.h"

namespace sky {
class Node;
}

namespace skybot {

/// One board slot as it looks now.
struct SlotSight {
    sky::Vec2 centre;        ///< middle of the slot's touch area ("towerFootBg")
    bool active = false;     ///< a front slot, whose turret fires
    int turretLevel = 0;     ///< the level its aircraft picture shows; 0: no turret
    bool empty = false;      ///< nothing stands in the slot and nothing plays on it
    bool ready = false;      ///< holds a turret that is shown and still: it can be picked up
    bool giftReady = false;  ///< holds a gift box that has landed and whose button can be tapped
    sky::Vec2 giftTap;       ///< where that button is
};

/// A button as it looks now; `usable` when shown, enabled and touchable.
struct ButtonSight {
    bool usable = false;
    sky::Vec2 centre;
};

struct Sight {
    /// Tag of the view on top (its view id), or -1 when there is none.
    int topView = -1;
    /// The top view is moving in or out: its touch guard is up and takes every tap.
    bool topMoving = false;
    /// The board in a fixed order: front slots left to right, then the idle
    /// rows from the top, each left to right. Empty when no board is shown.
    std::vector<SlotSight> slots;
    ButtonSight levelUp;    ///< the HUD's "gradeBtn"
    ButtonSight buy;        ///< the HUD's one-tap purchase "clickTower"
    int offerLevel = 0;     ///< the level the one-tap purchase pictures; 0 when it shows none
    bool binShown = false;  ///< the HUD's garbage bin, where a turret is dropped to be sold
    sky::Vec2 bin;
};

/// Reads the running scene. `topView` is the view on top (null for none);
/// popup buttons are looked for inside it.
Sight look(const sky::Node& scene, const sky::Node* topView);

/// The first usable button of `names`, in that order, inside `view`.
/// Returns false when none of them can be pressed now.
bool findButton(const sky::Node& view, const std::vector<std::string>& names, ButtonSight* found);

/// The level in an aircraft picture path ("res/turret/aircraft_12.png" -> 12); 0 for any other path.
int aircraftLevel(const std::string& imagePath);

}  // namespace skybot
