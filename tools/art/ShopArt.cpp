// Shop and star-store pictures: the privilege emblems, the hot and best badges and the star
// packs that grow with the pack's position in the list.
#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "Painter.h"

namespace sky::art {
namespace {

// Attack strength: a sword, blade up.
void paintAtk(cairo_t* cr, int w, int h, int) {
    // The sword is built upright around the origin and then turned 45 degrees clockwise, so the
    // blade points to the upper right. Lying on the diagonal, it can be longer than half the
    // height: L is 56 in a 100 pixel picture.
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, M_PI / 4);
    double L = h * 0.56;
    polygon(cr, {{0, -L}, {9, -L + 14}, {9, L * 0.35}, {-9, L * 0.35}, {-9, -L + 14}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillInkV(cr, hex(0xf2f6ff), hex(0xa8b4cc), -L, L * 0.35);
    roundedRect(cr, -26, L * 0.35, 52, 12, 6);
    fillInk(cr, palette::gold);
    // Each part starts where the last one ends. At h = 100 the blade stops at 19.6, the guard at
    // 31.6 and the grip at about 55.1, with the knob just behind it.
    roundedRect(cr, -7, L * 0.35 + 12, 14, L * 0.42, 6);
    fillInk(cr, hex(0x9a5a2a));
    circle(cr, 0, L * 0.35 + 12 + L * 0.42 + 4, 9);
    fillInk(cr, palette::gold);
    cairo_restore(cr);
}

// Price discount: a tag with a percent sign.
void paintPriceReduction(cairo_t* cr, int w, int h, int) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, -M_PI / 6);
    double tw = w * 0.5, th = h * 0.7;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -th / 2 - 6);
    // The shoulders lie below the tip by a share of the width, not the height, so the slope of the
    // tag's top depends mostly on tw.
    cairo_line_to(cr, tw / 2, -th / 2 + tw * 0.45);
    cairo_line_to(cr, tw / 2, th / 2);
    cairo_line_to(cr, -tw / 2, th / 2);
    cairo_line_to(cr, -tw / 2, -th / 2 + tw * 0.45);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillInkV(cr, hex(0x6fe07a), hex(0x2faa48), -th / 2, th / 2);
    circle(cr, 0, -th / 2 + 16, 6);
    fillInk(cr, palette::paper, kOutlineSmall);
    line(cr, {{-10, th * 0.32}, {10, -th * 0.02}}, palette::white, 5);
    // Both rings of the percent sign go into one path and are stroked once, which leaves their
    // middles green.
    circle(cr, -8, th * 0.04, 5);
    circle(cr, 8, th * 0.27, 5);
    setSource(cr, palette::white);
    setLineWidthPx(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Hot: a flame on a red badge; best: a crown on a gold badge. No words, so no font is needed.
void badgeBase(cairo_t* cr, int w, Rgb c) {
    // The centre serves for x and y, here and in paintHot and paintBest, so these pictures must be
    // square. At 110 pixels the points reach 51 and the notches 41, which gives a shallow toothed
    // edge.
    double cx = w / 2.0;
    starPath(cr, cx, cx, w / 2.0 - 4, w / 2.0 - 14, 14);
    fillInkV(cr, shade(c, 0.25), shade(c, -0.2), 0, w);
}

void paintHot(cairo_t* cr, int w, int, int) {
    badgeBase(cr, w, palette::red);
    double cx = w / 2.0, s = w * 0.3;
    cairo_new_path(cr);
    // The outline starts and ends at the main tip. It runs down the right side, across the bottom
    // and up the left to a smaller second tip, then dips and climbs back.
    cairo_move_to(cr, cx, cx - s * 1.15);
    cairo_curve_to(cr, cx + s * 0.2, cx - s * 0.5, cx + s * 0.95, cx - s * 0.2, cx + s * 0.75, cx + s * 0.45);
    cairo_curve_to(cr, cx + s * 0.6, cx + s * 0.95, cx - s * 0.6, cx + s * 0.95, cx - s * 0.75,
                   cx + s * 0.45);
    cairo_curve_to(cr, cx - s * 0.9, cx - s * 0.05, cx - s * 0.4, cx - s * 0.3, cx - s * 0.35, cx - s * 0.65);
    cairo_curve_to(cr, cx - s * 0.1, cx - s * 0.4, cx - s * 0.05, cx - s * 0.8, cx, cx - s * 1.15);
    cairo_close_path(cr);
    fillInkV(cr, hex(0xffe066), hex(0xff8a1f), cx - s, cx + s, kOutlineSmall);
}

void paintBest(cairo_t* cr, int w, int, int) {
    badgeBase(cr, w, hex(0xff9a1f));
    double cx = w / 2.0, s = w * 0.28;
    // Goes from the lower left over three tips to the lower right, and closing the shape draws the
    // base. The middle tip is highest, at 0.8 of s against 0.45 for the outer two.
    polygon(cr, {{cx - s, cx + s * 0.55},
                 {cx - s * 1.05, cx - s * 0.45},
                 {cx - s * 0.45, cx},
                 {cx, cx - s * 0.8},
                 {cx + s * 0.45, cx},
                 {cx + s * 1.05, cx - s * 0.45},
                 {cx + s, cx + s * 0.55}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillInkV(cr, hex(0xfff2a0), hex(0xffc43a), cx - s, cx + s, kOutlineSmall);
    for (double x : {-0.5, 0.0, 0.5}) {
        circle(cr, cx + x * s, cx + s * 0.25, 4);
        setSource(cr, palette::red);
        cairo_fill(cr);
    }
}

// Star packs 1 to 7: more and bigger stars, then a pouch and two chests of them.
struct PackStar {
    // x and r are multiplied by the width and y by the height, so the stars stay regular in a
    // picture that is not square.
    double x, y, r;  // fractions of the picture size
};

const std::vector<PackStar>& looseStars(int n) {
    // Built once and kept until the program ends, so the returned reference stays valid. Later
    // stars are painted over earlier ones, which is why the one meant for the front stands last.
    static const std::vector<PackStar> packs[4] = {
        {{0.5, 0.55, 0.3}},
        {{0.36, 0.6, 0.24}, {0.62, 0.5, 0.28}},
        {{0.28, 0.64, 0.2}, {0.72, 0.64, 0.2}, {0.5, 0.48, 0.28}},
        {{0.24, 0.7, 0.18}, {0.76, 0.7, 0.18}, {0.36, 0.44, 0.2}, {0.64, 0.42, 0.22}, {0.5, 0.7, 0.22}}};
    // Out of range numbers take the nearest pack: 0 gives the single star, 9 the five stars.
    return packs[std::max(1, std::min(4, n)) - 1];
}

void pouch(cairo_t* cr, int w, int h) {
    double top = h * 0.36;
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.34, top);
    cairo_curve_to(cr, w * 0.1, h * 0.6, w * 0.16, h * 0.92, w * 0.5, h * 0.92);
    cairo_curve_to(cr, w * 0.84, h * 0.92, w * 0.9, h * 0.6, w * 0.66, top);
    cairo_close_path(cr);
    fillInkV(cr, hex(0x9a5cf0), hex(0x6a34c0), top, h * 0.92);
    star(cr, w * 0.5, h * 0.66, w * 0.15, kOutlineSmall);
    // Painted after the pouch, so these two stars lie over its rim and seem to stick out of the
    // opening.
    for (double x : {0.4, 0.6}) star(cr, w * x, top - 4, w * 0.1, kOutlineSmall);
}

void chest(cairo_t* cr, int w, int h, bool big) {
    double top = h * 0.42, bw = w * (big ? 0.78 : 0.66), bx = (w - bw) / 2;
    int heaped = big ? 5 : 3;
    // The stars come first so that the chest covers their lower parts. They spread from 18 to 82
    // percent of its width, and odd ones sit 10 pixels higher. heaped must stay above 1, since the
    // spacing divides by heaped - 1.
    for (int i = 0; i < heaped; ++i)
        star(cr, bx + bw * (0.18 + 0.64 * i / double(heaped - 1)), top - 4 - (i % 2) * 10, w * 0.09,
             kOutlineSmall);
    roundedRect(cr, bx, top, bw, h * 0.5, 14);
    fillInkV(cr, hex(0xc27a3a), hex(0x8a4a1e), top, top + h * 0.5);
    cairo_rectangle(cr, bx, top + h * 0.14, bw, h * 0.07);
    fillInk(cr, palette::gold, kOutlineSmall);
    // Taller than the gold band and painted after it, so the lock lies across the band.
    roundedRect(cr, w / 2.0 - 14, top + h * 0.1, 28, h * 0.16, 5);
    fillInk(cr, palette::gold, kOutlineSmall);
}

void paintStars(cairo_t* cr, int w, int h, int n) {
    // n is the number in the file name: 7 and up is the big chest, 6 the small one, 5 the pouch,
    // and anything lower goes to looseStars.
    if (n >= 6) return chest(cr, w, h, n >= 7);
    if (n == 5) return pouch(cr, w, h);
    for (const PackStar& s : looseStars(n)) star(cr, w * s.x, h * s.y, w * s.r, kOutline);
}

}  // namespace

// Only stars_{} has a range; the other painters ignore the index they are given.
std::vector<ArtFamily> shopArt() {
    return {{"res/shop/atk.png", {100, 100}, paintAtk},
            {"res/shop/price_reduction.png", {100, 100}, paintPriceReduction},
            {"res/star_buy/hot.png", {110, 110}, paintHot},
            {"res/star_buy/best.png", {110, 110}, paintBest},
            {"res/star_buy/stars_{}.png", {200, 170}, paintStars}};
}

}  // namespace sky::art
