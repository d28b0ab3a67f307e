// Keeping what a layer shows on the screen: the safe area (the visible area
// less the strips the system covers) and fitting a group of nodes into it.
//
// Coordinates are the screen's design pixels: the game's layers cover the
// visible area with their layouts' roots at the origin.
//
// Thread rule: game thread only.
#pragma once

#include "base/Geometry.h"

namespace sky {
class Node;
}

namespace ScreenFit {

/// Space kept free around a popup on every side, in design pixels.
constexpr float kPopupMargin = 24.f;

/// The visible area less the safe insets at its top and bottom.
sky::Rect safeArea();

/// The rectangle in `node`'s parent's space covered by what `node` and its
/// visible descendants draw (plain nodes and transparent layouts draw nothing
/// themselves; a clipping node nothing outside its rectangle). Empty (zero
/// size) when nothing is drawn.
sky::Rect drawnBounds(const sky::Node& node);

/// Makes the visible children of `holder` lie inside `area` (given in
/// `holder`'s space): when they reach out of it they move into a new child
/// "fitNode" that scales them down around their centre, never up, and shifts
/// them inside. Returns the scale used (1 when nothing had to change).
float fitChildrenInto(sky::Node& holder, const sky::Rect& area);

}  // namespace ScreenFit
