// The level badge printed on every turret picture: a dark pill with the level number in white,
// drawn with stroked vector digits so the pictures are the same on every machine (no font).
//
// The badge sits in the lower right corner of the 160 x 160 turret picture, where no layout
// covers it; the art test reads this rectangle back from the written files.
#pragma once

#include <cairo.h>

namespace sky::art {

struct BadgeRect {
    double x, y, w, h;  // picture pixels
};

/// Where the badge of `level` (1 to 99) goes in a turret picture of `pictureSize` pixels square.
BadgeRect levelBadgeRect(int pictureSize, int level);

/// Paints the badge of `level` at `levelBadgeRect`, in device pixels (the current transform is
/// ignored and restored).
void paintLevelBadge(cairo_t* cr, int pictureSize, int level);

}  // namespace sky::art
