// Small set-up steps the progress popups share.
//
// Thread rule: game thread only.
#pragma once

#include <functional>
#include <string>

namespace sky {
class Node;
}
class LevelModel;

namespace PopupParts {
/// Replaces the placeholder `name` below `root` by a level badge with the same
/// parent, position, scale and z-order; the badge, or null (nothing changed)
/// without the placeholder or the badge's layout.
LevelModel* replaceWithBadge(sky::Node* root, const std::string& name);
/// Plays the button click and calls `callback` when the button `name` below
/// `root` is clicked; nothing without that button.
void onClick(sky::Node* root, const std::string& name, std::function<void()> callback);
/// "res/turret/aircraft_<level>.png".
std::string aircraftImage(int level);
}  // namespace PopupParts
