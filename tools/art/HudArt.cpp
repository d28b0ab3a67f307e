// The play screen: the endless backdrop, the top and bottom bars, the experience bar pieces,
// the level badge, HUD buttons, the battle lines, the warning band and the board slots.
#include <cmath>
#include <functional>

#include "Draw.h"
#include "Painter.h"

namespace sky::art {
namespace {

// --- Backdrop ----------------------------------------------------------------------------------
// The game lays two copies of this picture on top of each other so that the top 8 % of the one
// below lies under the bottom 8 % of the one above. The picture therefore repeats itself with
// a period of 92 % of its height: whatever is drawn at y is drawn again at y +- period, and the
// overlap shows the same pixels in both copies, leaving no seam.
constexpr int kBgW = 540, kBgH = 4800;
// 4800 * 0.92 is 4416, which leaves 384 rows of overlap. The share must agree with the overlap
// used when the copies are laid out, or the seam shows.
constexpr double kPeriod = kBgH * 0.92;

// The cosine completes one turn per period, so the blend weight is 1 at y = 0, 0 at 2208 and 1
// again at 4416, and both copies have the same sky colour where they overlap.
Rgb skyAt(double y) {
    double t = 0.5 + 0.5 * std::cos(2 * M_PI * y / kPeriod);
    return mix(hex(0x22327e), hex(0x34499f), t);
}

// Calls draw for those of the three repeats that can touch the picture. A star at y = 200 is drawn
// at 200 and again at 4616, while the repeat at -4216 is skipped. The reach must cover the full
// extent of the drawing above and below yy, or a repeat cut by the edge goes missing.
void periodic(double y, double reach, const std::function<void(double)>& draw) {
    for (double yy : {y - kPeriod, y, y + kPeriod})
        if (yy + reach >= 0 && yy - reach <= kBgH) draw(yy);
}

// Five circles and a flat base form one path that is filled once, so the translucent colour does
// not build up where they overlap. The middle circle is the largest and sits highest. The cloud
// stays within 1.2 * size of its centre in both directions, which the caller relies on for its
// reach.
void cloud(cairo_t* cr, double x, double y, double size, double alpha) {
    for (int i = 0; i < 5; ++i) {
        double dx = (i - 2) * size * 0.42, dy = (i % 2 ? -0.18 : 0.05) * size - (i == 2 ? 0.25 * size : 0);
        double r = size * (i == 2 ? 0.55 : (i == 0 || i == 4) ? 0.32 : 0.45);
        circle(cr, x + dx, y + dy, r);
    }
    roundedRect(cr, x - size * 0.95, y - size * 0.1, size * 1.9, size * 0.42, size * 0.2);
    cairo_set_source_rgba(cr, 0.78, 0.84, 1.0, alpha);
    cairo_fill(cr);
}

void paintBackdrop(cairo_t* cr, int w, int h, int) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    // Cairo blends linearly between stops, so 49 of them, one every 100 pixels at a height of
    // 4800, follow the cosine closely.
    for (int i = 0; i <= 48; ++i) {
        double y = h * i / 48.0;
        Rgb c = skyAt(y);
        cairo_pattern_add_color_stop_rgb(g, i / 48.0, c.r, c.g, c.b);
    }
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Darker sides draw the eye to the middle of the field.
    g = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.05, 0.07, 0.2, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 0.25, 0.05, 0.07, 0.2, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.75, 0.05, 0.07, 0.2, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0.07, 0.2, 0.35);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Stars, far clouds, near clouds: all placed inside one period and repeated.
    for (int i = 0; i < 260; ++i) {
        // The second hash argument picks a separate number sequence for each property, so
        // position, radius and opacity do not move together. Each star depends only on its own
        // index, so raising the count adds stars without moving the existing ones.
        double x = hash01(i, 1) * w, y = hash01(i, 2) * kPeriod, r = 0.8 + 1.6 * hash01(i, 3);
        double a = 0.25 + 0.5 * hash01(i, 4);
        periodic(y, r, [&](double yy) {
            circle(cr, x, yy, r);
            cairo_set_source_rgba(cr, 1, 1, 1, a);
            cairo_fill(cr);
        });
    }
    // The far layer goes first, so the larger and more opaque near clouds lie over it.
    for (int layer = 0; layer < 2; ++layer) {
        int count = layer == 0 ? 16 : 9;
        for (int i = 0; i < count; ++i) {
            // Each cloud gets its own slice of the period and moves only within the first 60 % of
            // it, which spreads the clouds evenly. With 16 far clouds a slice is 276 pixels, so
            // neighbouring centres stay at least 110 pixels apart. Changing the count moves the
            // whole layer.
            double x = hash01(i, 10 + layer) * w, y = (i + hash01(i, 20 + layer) * 0.6) * kPeriod / count;
            double size = layer == 0 ? 40 + 30 * hash01(i, 30) : 80 + 50 * hash01(i, 31);
            double alpha = layer == 0 ? 0.07 : 0.12;
            periodic(y, size * 1.2, [&](double yy) {
                // The copies one width to the left and right let a cloud cut by one side edge
                // continue at the other. One copy each way is enough: the widest cloud reaches
                // about 151 pixels from its centre, well under the 540 of the picture.
                for (double xx : {x - w, x, x + w}) cloud(cr, xx, yy, size, alpha);
            });
        }
    }
    // Faint speed lines, so the upward flight reads even where no cloud passes.
    for (int i = 0; i < 40; ++i) {
        // Lengths run from 60 to 200 pixels. The line hangs down from yy, so a reach of len covers
        // it whole.
        double x = hash01(i, 40) * w, y = hash01(i, 41) * kPeriod, len = 60 + 140 * hash01(i, 42);
        periodic(y, len, [&](double yy) { line(cr, {{x, yy}, {x, yy + len}}, palette::white, 2, 0.06); });
    }
}

// --- Bars and counters --------------------------------------------------------------------------

void bar(cairo_t* cr, int w, int h, bool top) {
    const double r = 56, o = kOutline / 2;
    // The rectangle runs past the picture on the screen-edge side, so only the corners facing the
    // field look round. The top bar starts at -66; the bottom bar starts at half an outline and
    // ends 66 below the picture.
    double y = top ? -r - 10 : o, hh = h - o + r + 10 - (top ? 0 : 0);
    if (top)
        roundedRect(cr, o, y, w - 2 * o, h - o - y, r);
    else
        roundedRect(cr, o, y, w - 2 * o, hh, r);
    // The gradient is built by hand because fillInkV takes opaque colours only, and the bar is to
    // be slightly see-through. The path is preserved so that the ink can follow the same edge.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    Rgb a = shade(palette::navy, 0.12), b = shade(palette::navy, -0.25);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, 0.94);
    cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, 0.94);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    strokeInk(cr);
    // A light edge on the side that faces the field.
    double ly = top ? h - 14 : 14;
    // Starting and ending one corner radius in keeps the line on the straight part of the edge. It
    // lies 14 pixels from the field side: y = 226 on the 240-high top bar, y = 14 on the bottom
    // bar.
    line(cr, {{r, ly}, {w - r, ly}}, hex(0x7f95e6), 3, 0.6);
}

void paintTopBar(cairo_t* cr, int w, int h, int) {
    bar(cr, w, h, true);
}
void paintBottomBar(cairo_t* cr, int w, int h, int) {
    bar(cr, w, h, false);
}

void paintProgressBg(cairo_t* cr, int w, int h, int) {
    const double o = kOutline / 2;
    // Insetting by half the outline makes room for the outer half of the ink stroke, which is
    // centred on the path. A radius of half the inner height gives fully round ends.
    roundedRect(cr, o, o, w - 2 * o, h - 2 * o, (h - 2 * o) / 2);
    fillInkV(cr, hex(0x0f1640), hex(0x24306a), 0, h);
}

// Leaves the gradient set as the source for the caller's fill. The stretched middle and both caps
// share it, so their colours meet without a step as long as the pieces have the same height.
// Destroying the pattern here is fine, since the context holds its own reference.
void setFillGradient(cairo_t* cr, int h) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.98, 0.50);
    cairo_pattern_add_color_stop_rgb(g, 0.55, 0.25, 0.80, 0.33);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.15, 0.62, 0.30);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

// The fill is stretched sideways by the game, so it only varies from top to bottom.
void paintProgressFill(cairo_t* cr, int w, int h, int) {
    cairo_rectangle(cr, 0, 0, w, h);
    setFillGradient(cr, h);
    cairo_fill(cr);
    // The highlight covers y from 5.8 to 13 at a height of 36. progressCap repeats the same
    // fractions; change them together or the band breaks where the pieces join.
    cairo_rectangle(cr, 0, h * 0.16, w, h * 0.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
}

// Draws a half disc centred on the edge that meets the fill: the right edge for the left cap, the
// left edge for the right cap. The radius is half the height, so the width must be half the height
// too, as in 18 by 36, or the curve is cut off or leaves a gap.
void progressCap(cairo_t* cr, int w, int h, bool left) {
    cairo_new_path(cr);
    if (left)
        cairo_arc(cr, w, h / 2.0, h / 2.0, M_PI / 2, 1.5 * M_PI);
    else
        cairo_arc(cr, 0, h / 2.0, h / 2.0, -M_PI / 2, M_PI / 2);
    cairo_close_path(cr);
    setFillGradient(cr, h);
    // The path is kept to serve as the clip, which trims the straight highlight band to the curve.
    // The restore then lifts the clip.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, h * 0.16, w, h * 0.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
}

void paintCapLeft(cairo_t* cr, int w, int h, int) {
    progressCap(cr, w, h, true);
}
void paintCapRight(cairo_t* cr, int w, int h, int) {
    progressCap(cr, w, h, false);
}

void paintLevelBadge(cairo_t* cr, int w, int, int) {
    double c = w / 2.0;
    // At a width of 140 the tips reach 66 from the centre and the notches 54. The blue disc, with
    // a radius of about 46, therefore stays inside the notches and leaves a gold rim all round.
    starPath(cr, c, c, w / 2.0 - 4, w / 2.0 - 16, 12);
    fillInkV(cr, hex(0xffe27a), hex(0xf0a21c), 0, w);
    circle(cr, c, c, w * 0.33);
    fillInkV(cr, hex(0x5aa8ff), hex(0x2a5fc8), c - w * 0.33, c + w * 0.33);
    shineArc(cr, c, c, w * 0.26, 6, 0.6);
}

void paintCounterBg(cairo_t* cr, int w, int h, int) {
    const double o = kOutline / 2;
    roundedRect(cr, o, o, w - 2 * o, h - 2 * o, (h - 2 * o) / 2);
    setSource(cr, hex(0x0c1238), 0.6);
    cairo_fill_preserve(cr);
    strokeInk(cr);
    // The highlight stops half a height short of each end, where the round ends begin: from x = 38
    // to 262 on the 300 by 76 picture.
    line(cr, {{h * 0.5, h * 0.22}, {w - h * 0.5, h * 0.22}}, palette::white, 3, 0.15);
}

void paintRoundButton(cairo_t* cr, int w, int h, int) {
    // Half the width is more than the inset shape allows, so roundedRect reduces it. The base
    // becomes a circle, while the face, shorter by the lip, comes out slightly flattened.
    button3d(cr, 0, 0, w, h, palette::blue, w / 2.0);
}
void paintBuyButton(cairo_t* cr, int w, int h, int) {
    button3d(cr, 0, 0, w, h, palette::green, 40);
}
void paintLevelUpButton(cairo_t* cr, int w, int h, int) {
    button3d(cr, 0, 0, w, h, hex(0xff9a1f), h / 2.0);
}

void paintTipBubble(cairo_t* cr, int w, int h, int) {
    const double o = kOutline / 2, tail = 22;
    double r = 28;
    cairo_new_path(cr);
    // The outline is one continuous clockwise path; cairo_arc adds the straight edges between the
    // corners. The bottom edge lies 22 above the tip to leave room for the tail, whose points must
    // come between the two bottom corners and run from right to left, or the outline crosses
    // itself.
    cairo_move_to(cr, o + r, o);
    cairo_arc(cr, w - o - r, o + r, r, -M_PI / 2, 0);
    cairo_arc(cr, w - o - r, h - o - tail - r, r, 0, M_PI / 2);
    cairo_line_to(cr, o + 70, h - o - tail);
    cairo_line_to(cr, o + 34, h - o);
    cairo_line_to(cr, o + 40, h - o - tail);
    cairo_arc(cr, o + r, h - o - tail - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, o + r, o + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
    fillInkV(cr, palette::white, hex(0xe3e9f7), 0, h);
}

void paintBin(cairo_t* cr, int w, int, int) {
    Rgb c = hex(0x9aa3b8);
    double x0 = w * 0.22, x1 = w * 0.78;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, w * 0.32);
    cairo_line_to(cr, x1, w * 0.32);
    cairo_line_to(cr, x1 - 6, w * 0.9);
    cairo_line_to(cr, x0 + 6, w * 0.9);
    cairo_close_path(cr);
    fillInkV(cr, shade(c, 0.25), shade(c, -0.2), 0, w);
    for (double x : {0.38, 0.5, 0.62}) line(cr, {{w * x, w * 0.42}, {w * x, w * 0.8}}, shade(c, -0.45), 5);
    // Drawn after the body, so its lower edge at 0.32 * w covers the ink along the body's top. The
    // small piece above comes last and overlaps this one by 0.02 * w, so no gap shows between
    // them.
    roundedRect(cr, w * 0.15, w * 0.2, w * 0.7, w * 0.12, 6);
    fillInk(cr, shade(c, 0.15));
    roundedRect(cr, w * 0.4, w * 0.1, w * 0.2, w * 0.12, 5);
    fillInk(cr, shade(c, 0.15));
}

// --- Battle lines and the warning band --------------------------------------------------------

void paintWarningLine(cairo_t* cr, int w, int h, int) {
    // Dashes of 40 with gaps of 20. A width of 1080 holds 18 whole dashes, the last from 1026 to
    // 1066, so none is cut at the right edge.
    for (double x = 6; x < w; x += 60) {
        roundedRect(cr, x, kOutlineSmall / 2 + 1, 40, h - kOutlineSmall - 2, (h - kOutlineSmall - 2) / 2.0);
        fillInk(cr, hex(0xff9a3c), kOutlineSmall);
    }
}

// Where obstacles enter the battle field: a faint row of dots, quieter than the two lines below it.
void paintTopLine(cairo_t* cr, int w, int h, int) {
    // At a width of 1080 this gives 36 dots, from x = 10 to x = 1060, all of them whole.
    for (double x = 10; x < w; x += 30) {
        circle(cr, x, h / 2.0, 3.5);
        setSource(cr, palette::glass, 0.55);
        cairo_fill(cr);
    }
}

void paintBottomLine(cairo_t* cr, int w, int h, int) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.3, 0.3, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.35, 0.35, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.3, 0.3, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A solid core 3 high sits on the brightest row of the glow, from 5.5 to 8.5 at a height of
    // 14.
    cairo_rectangle(cr, 0, h / 2.0 - 1.5, w, 3);
    setSource(cr, hex(0xffd0d0));
    cairo_fill(cr);
}

void paintWarnBand(cairo_t* cr, int w, int h, int) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.95, 0.2, 0.25, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.95, 0.2, 0.25, 0.6);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void paintWarnBg(cairo_t* cr, int w, int h, int) {
    // Red glow along the sides and the bottom edge, clear in the middle.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.2, 0.25, 0.55);
    // The side glow is gone 12 % in from each edge, so at a width of 1080 the picture is clear
    // from about 130 to 950.
    cairo_pattern_add_color_stop_rgba(g, 0.12, 1, 0.2, 0.25, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.88, 1, 0.2, 0.25, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.2, 0.25, 0.55);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_rectangle(cr, 0, h - 10, w, 10);
    setSource(cr, hex(0xff4a55), 0.8);
    cairo_fill(cr);
}

// The marquee strip: light chevrons on nothing, repeating every 60 pixels so that two strips
// laid end to end join without a break.
void paintWarnStrip(cairo_t* cr, int w, int h, int) {
    // The range extends one height past both sides so that a chevron crossing an edge is still
    // drawn. The width must stay a multiple of the 60-pixel step for strips to join: 1080 is 18
    // steps. The chevrons then start at 4, 64 and so on up to 1024, and the next strip carries on
    // at 1084.
    for (double x = -h; x < w + h; x += 60) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 24, 0);
        cairo_line_to(cr, x + 24 + h * 0.5, h / 2.0);
        cairo_line_to(cr, x + 24, h);
        cairo_line_to(cr, x, h);
        cairo_line_to(cr, x + h * 0.5, h / 2.0);
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 0.85, 0.85, 0.45);
    cairo_fill(cr);
}

void paintWarnIcon(cairo_t* cr, int w, int h, int) {
    // A thick round-joined stroke in the fill colour rounds the corners; the ink goes round it.
    const double o = kOutline / 2 + 6, round = 12;
    polygon(cr, {{w / 2.0, o}, {w - o, h - o}, {o, h - o}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setSource(cr, palette::ink);
    // The order matters: the widest stroke goes first, the 12-pixel colour stroke covers its
    // middle, and the fill covers what lies inside the triangle. What remains is a colour border
    // of 6 pixels with one outline width of ink outside it.
    setLineWidthPx(cr, round + 2 * kOutline);
    cairo_stroke_preserve(cr);
    setSource(cr, hex(0xffc640));
    setLineWidthPx(cr, round);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.88, 0.4);
    cairo_pattern_add_color_stop_rgb(g, 1, 1, 0.66, 0.12);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // At a height of 108 the stroke ends near 67 and its round cap reaches 73, while the dot
    // starts near 78, so the two stay apart.
    line(cr, {{w / 2.0, h * 0.35}, {w / 2.0, h * 0.62}}, palette::ink, 12);
    circle(cr, w / 2.0, h * 0.78, 6.5);
    setSource(cr, palette::ink);
    cairo_fill(cr);
}

// --- Board slots ------------------------------------------------------------------------------

void paintFootIdle(cairo_t* cr, int w, int h, int) {
    const double o = kOutline / 2 + 4;
    roundedRect(cr, o, o, w - 2 * o, h - 2 * o, 36);
    // See-through again, at 0.75, so the gradient is set up here rather than by fillInkV.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.33, 0.45, 0.85, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.16, 0.23, 0.55, 0.75);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    strokeInk(cr);
    roundedRect(cr, o + 18, o + 18, w - 2 * o - 36, h - 2 * o - 36, 22);
    setSource(cr, hex(0x0e1640), 0.35);
    cairo_fill(cr);
    line(cr, {{o + 34, o + 9}, {w - o - 34, o + 9}}, palette::white, 3, 0.35);
}

void paintFootActive(cairo_t* cr, int w, int, int) {
    double c = w / 2.0, r = w / 2.0 - kOutline / 2 - 4;
    circle(cr, c, c, r);
    // Inside 0.3 * r the first colour simply continues, so the centre stays flat and dark and the
    // blue brightens only towards the rim.
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, r * 0.3, c, c, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.10, 0.16, 0.42, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.18, 0.36, 0.75, 0.85);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    strokeInk(cr);
    circle(cr, c, c, r - 10);
    setSource(cr, palette::glass, 0.85);
    setLineWidthPx(cr, 5);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        // The marks sit on the diagonals, from r - 26 inwards to r - 36. The ring around them ends
        // at r - 12.5, so they do not touch it even with their round caps.
        double a = M_PI / 4 + i * M_PI / 2;
        line(cr,
             {{c + std::cos(a) * (r - 26), c + std::sin(a) * (r - 26)},
              {c + std::cos(a) * (r - 36), c + std::sin(a) * (r - 36)}},
             palette::glass, 5, 0.8);
    }
}

}  // namespace

// Pairs each output path with its size and painter. Some sizes carry rules: the badge, the bin and
// the active foot are painted from the width alone and must stay square, and the caps must match
// the fill's height of 36. The backdrop uses the constants because its repeats are tested against
// kBgH.
std::vector<ArtFamily> hudArt() {
    return {{"res/bg/backdrop.png", {kBgW, kBgH}, paintBackdrop},
            {"res/hud/top_bar.png", {1080, 240}, paintTopBar},
            {"res/hud/bottom_bar.png", {1080, 280}, paintBottomBar},
            {"res/hud/progress_bg.png", {480, 48}, paintProgressBg},
            {"res/hud/progress_fill.png", {32, 36}, paintProgressFill},
            {"res/hud/progress_cap_left.png", {18, 36}, paintCapLeft},
            {"res/hud/progress_cap_right.png", {18, 36}, paintCapRight},
            {"res/hud/level_badge.png", {140, 140}, paintLevelBadge},
            {"res/hud/counter_bg.png", {300, 76}, paintCounterBg},
            {"res/hud/btn_round.png", {120, 120}, paintRoundButton},
            {"res/hud/btn_buy.png", {360, 150}, paintBuyButton},
            {"res/hud/btn_levelup.png", {300, 110}, paintLevelUpButton},
            {"res/hud/tip_bubble.png", {220, 110}, paintTipBubble},
            {"res/hud/bin.png", {130, 130}, paintBin},
            {"res/hud/line_top.png", {1080, 14}, paintTopLine},
            {"res/hud/line_warning.png", {1080, 14}, paintWarningLine},
            {"res/hud/line_bottom.png", {1080, 14}, paintBottomLine},
            {"res/hud/warn_band.png", {1080, 240}, paintWarnBand},
            {"res/hud/warn_bg.png", {1080, 240}, paintWarnBg},
            {"res/hud/warn_strip.png", {1080, 56}, paintWarnStrip},
            {"res/hud/warn_icon.png", {120, 108}, paintWarnIcon},
            {"res/board/foot_idle.png", {180, 180}, paintFootIdle},
            {"res/board/foot_active.png", {180, 180}, paintFootActive}};
}

}  // namespace sky::art
