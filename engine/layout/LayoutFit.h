// How a node of a layout file meets the area it is shown in: its "fit" member
// (docs/layout-format.md, "Fitting the screen"). Each axis of the position is
// pinned to an edge, the centre or a percentage of the parent plus a distance
// in pixels; each side of the size is a percentage of the parent's plus pixels.
// The loader resolves them when it builds the tree, against the parent's real
// size: for the root, the screen (or its safe area) in design pixels.
//
// Internal to the runtime (tests may look). Pure functions, any thread.
#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <string>

#include "base/Geometry.h"

namespace sky::detail {

/// One length measured in the parent: `percent` of its span plus `offset` pixels.
/// The edge keywords are percentages too: left and bottom 0, centre 50, right and top 100.
struct FitLength {
    float percent = 0.f;
    float offset = 0.f;

    float in(float span) const { return span * percent / 100.f + offset; }
};

struct Fit {
    std::optional<FitLength> x, y;                     ///< position
    std::optional<FitLength> width, height;            ///< size (never below 0)
    std::optional<FitLength> innerWidth, innerHeight;  ///< a scroll view's inner size, of the view's
    /// The parent (the screen, or a node that covers it) counts without the
    /// screen's safe insets: the node keeps out of them.
    bool safe = false;
};

/// Reads a "fit" object. False with `why` (a sentence naming the member) when
/// it breaks the format.
bool readFit(const rapidjson::Value& json, Fit& out, std::string& why);

}  // namespace sky::detail
