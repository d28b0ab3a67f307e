// The painters of every picture family. A family is found by its manifest key
// ("res/turret/aircraft_{}.png" or a single path) and paints one picture for one index.
#pragma once

#include <cairo.h>

#include <vector>

namespace sky::art {

struct PixelSize {
    int w, h;
};

/// Paints picture `index` of a family on a cleared, transparent w x h surface.
using PaintFn = void (*)(cairo_t* cr, int w, int h, int index);
/// Size of picture `index`; families whose pictures all share one size leave it null.
using SizeFn = PixelSize (*)(int index);

struct ArtFamily {
    const char* key;
    PixelSize size;
    PaintFn paint;
    SizeFn sizeOf = nullptr;
    PixelSize sizeFor(int index) const { return sizeOf ? sizeOf(index) : size; }
};

// One table per file of painters.
std::vector<ArtFamily> turretArt();
std::vector<ArtFamily> bulletArt();
std::vector<ArtFamily> obstacleArt();
std::vector<ArtFamily> effectArt();
std::vector<ArtFamily> hudArt();
std::vector<ArtFamily> iconArt();
std::vector<ArtFamily> panelArt();
std::vector<ArtFamily> shopArt();
std::vector<ArtFamily> levelArt();

/// Every family, in a fixed order.
std::vector<ArtFamily> allArt();

}  // namespace sky::art
