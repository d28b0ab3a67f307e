// The level badge: ten emblems, one per band of five levels, growing richer band by band, and
// the digits drawn on them; the arrow of the upgrade popups.
#include <cmath>

#include "Draw.h"
#include "Painter.h"

namespace sky::art {
namespace {

struct Band {
    // Base colours only: paintBadge lightens them towards the top and darkens them towards the
    // bottom.
    Rgb rim, face;
    int points;  // spikes of the outer star
};

// From bronze through the colours to a dark prize emblem: each band reads as a step up.
const Band kBands[10] = {{hex(0xd08a4a), hex(0x8a5530), 10}, {hex(0xc8d0dc), hex(0x6f7d94), 10},
                         {hex(0xffd85a), hex(0xf0a21c), 12}, {hex(0x7ee07a), hex(0x2f9e46), 12},
                         {hex(0x7cc4ff), hex(0x2a6fd8), 14}, {hex(0xc09bff), hex(0x6f3fd0), 14},
                         {hex(0xff8a8a), hex(0xd0303a), 16}, {hex(0x6ff0e0), hex(0x17a39a), 16},
                         {hex(0xffa8e0), hex(0xd03c9c), 18}, {hex(0xffe27a), hex(0x2a2d5c), 18}};

void paintBadge(cairo_t* cr, int w, int, int index) {
    // Bands count from 1 and the array from 0. Clamping keeps the lookup inside the table: 0 gives
    // the first band and 12 the last.
    const Band& band = kBands[std::max(1, std::min(10, index)) - 1];
    const double c = w / 2.0;
    // The spikes are only 12 pixels deep. At 140 pixels the star runs between radii 66 and 54, and
    // the face of 47.6 fits inside the valleys, leaving a rim visible all round.
    starPath(cr, c, c, w / 2.0 - 4, w / 2.0 - 16, band.points);
    fillInkV(cr, shade(band.rim, 0.25), shade(band.rim, -0.2), 0, w);
    circle(cr, c, c, w * 0.34);
    fillInkV(cr, shade(band.face, 0.25), shade(band.face, -0.15), c - w * 0.34, c + w * 0.34);
    // From the sixth band on, a golden ring marks the higher ranks.
    if (index >= 6) {
        circle(cr, c, c, w * 0.29);
        setSource(cr, palette::gold, 0.9);
        setLineWidthPx(cr, 4);
        cairo_stroke(cr);
    }
    shineArc(cr, c, c, w * 0.26, 6, 0.5);
}

// Digits as thick rounded strokes on a 0..1 cell (y down), white over a wider ink stroke.
using Stroke = std::vector<Pt>;

// Returns the polylines of a digit, to be scaled by digitPath. A value without strokes gives an
// empty list, so for anything outside 0 to 9 nothing is drawn.
std::vector<Stroke> digitStrokes(int d) {
    switch (d) {
        case 1:
            return {{{0.32, 0.26}, {0.52, 0.12}, {0.52, 0.88}}};
        case 2:
            return {{{0.2, 0.3},
                     {0.34, 0.13},
                     {0.64, 0.12},
                     {0.8, 0.28},
                     {0.76, 0.48},
                     {0.2, 0.88},
                     {0.82, 0.88}}};
        case 3:
            return {{{0.2, 0.14},
                     {0.78, 0.14},
                     {0.48, 0.44},
                     {0.7, 0.52},
                     {0.8, 0.7},
                     {0.62, 0.88},
                     {0.34, 0.88},
                     {0.18, 0.78}}};
        case 4:
            return {{{0.66, 0.88}, {0.66, 0.12}, {0.16, 0.66}, {0.86, 0.66}}};
        case 5:
            return {{{0.8, 0.12},
                     {0.28, 0.12},
                     {0.24, 0.46},
                     {0.56, 0.42},
                     {0.78, 0.56},
                     {0.78, 0.76},
                     {0.6, 0.88},
                     {0.32, 0.88},
                     {0.18, 0.8}}};
        case 6:
            return {{{0.74, 0.13},
                     {0.46, 0.13},
                     {0.26, 0.36},
                     {0.22, 0.7},
                     {0.38, 0.88},
                     {0.64, 0.88},
                     {0.8, 0.72},
                     {0.74, 0.52},
                     {0.5, 0.46},
                     {0.24, 0.58}}};
        case 7:
            return {{{0.18, 0.12}, {0.82, 0.12}, {0.42, 0.88}}};
        case 9: {
            std::vector<Stroke> six = digitStrokes(6);
            // A nine is the six turned by half a turn about the middle of the cell: (0.74, 0.13)
            // becomes (0.26, 0.87). Editing the six therefore changes the nine as well.
            for (Pt& p : six[0]) p = {1 - p.x, 1 - p.y};
            return six;
        }
        default:
            return {};  // 0 and 8 are rings
    }
}

// Only adds the outline to the current path; the caller sets the width and colour and strokes it.
void digitPath(cairo_t* cr, int w, int h, int d) {
    if (d == 0) {
        cairo_save(cr);
        cairo_translate(cr, w * 0.5, h * 0.5);
        cairo_scale(cr, w * 0.32, h * 0.38);
        // Starts a fresh piece so that the arc is not joined to an earlier point. The scale is
        // undone before the caller strokes, so the ring keeps an even thickness although it is
        // taller than wide.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        return;
    }
    if (d == 8) {
        // The upper ring ends at 0.47 of the height and the lower begins at 0.48, so their thick
        // strokes merge into a waist. The lower one is slightly larger.
        circle(cr, w * 0.5, h * 0.3, h * 0.17);
        circle(cr, w * 0.5, h * 0.68, h * 0.2);
        return;
    }
    for (const Stroke& s : digitStrokes(d)) {
        // Reads the first point unchecked, so a stroke in the table must never be empty.
        cairo_move_to(cr, s[0].x * w, s[0].y * h);
        for (size_t i = 1; i < s.size(); ++i) cairo_line_to(cr, s[i].x * w, s[i].y * h);
    }
}

void paintDigit(cairo_t* cr, int w, int h, int d) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double stroke = w * 0.2;
    digitPath(cr, w, h, d);
    setSource(cr, palette::ink);
    setLineWidthPx(cr, stroke + 2 * kOutlineSmall);
    cairo_stroke(cr);
    // cairo_stroke clears the path, so it is built again for the white pass. At a width of 40 the
    // white is 8 pixels thick, and the ink shows kOutlineSmall beyond it on each side.
    digitPath(cr, w, h, d);
    setSource(cr, palette::white);
    setLineWidthPx(cr, stroke);
    cairo_stroke(cr);
}

// A fat arrow pointing right, for "this becomes that".
void paintArrow(cairo_t* cr, int w, int h, int) {
    // Keeps the tip and the outer corners away from the border by half the outline plus 2 pixels,
    // so the ink is not clipped.
    const double o = kOutline / 2 + 2;
    polygon(cr, {{o, h * 0.32},
                 {w * 0.55, h * 0.32},
                 {w * 0.55, o},
                 {w - o, h * 0.5},
                 {w * 0.55, h - o},
                 {w * 0.55, h * 0.68},
                 {o, h * 0.68}});
    // Without round joins the ink at the pointed corners would extend past the margin left by o.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillInkV(cr, hex(0x9dff7a), hex(0x2f9e46), 0, h);
}

}  // namespace

// The index means something different to each painter: paintBadge counts bands from 1, paintDigit
// takes the digit itself from 0, and paintArrow ignores it.
std::vector<ArtFamily> levelArt() {
    return {{"res/level/badge_{}.png", {140, 140}, paintBadge},
            {"res/level/digit_{}.png", {40, 56}, paintDigit},
            {"res/common/arrow.png", {120, 90}, paintArrow}};
}

}  // namespace sky::art
