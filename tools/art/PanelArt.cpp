// Buttons, panels and cards of the popups, the shop and the sign-in calendar. Panels are
// painted at the sizes the popups use, since a stretched picture would stretch its corners.
#include <cmath>

#include "Draw.h"
#include "Painter.h"

namespace sky::art {
namespace {

// The colour is a template argument because PaintFn has no room for one: every button colour
// becomes a function of its own. The corner radius follows the shorter side, 48 pixels for a
// height of 150.
template <unsigned Colour>
void paintButton(cairo_t* cr, int w, int h, int) {
    button3d(cr, 0, 0, w, h, hex(Colour), std::min(w, h) * 0.32);
}

// A popup panel: paper face, a blue header band and a soft drop shadow.
void panel(cairo_t* cr, int w, int h) {
    // The header takes 16 percent of the height up to 150 pixels: 96 on the 600 pixel panel, 150
    // on the one of 1400.
    const double o = kOutline / 2, r = 44, header = std::min(150.0, h * 0.16);
    roundedRect(cr, o, o, w - 2 * o, h - 2 * o - 10, r);
    // The panel stops 10 pixels short of the bottom to leave room for the shadow, which must be
    // painted before the face that covers it.
    shadow(cr, 10, 0.3);
    fillInk(cr, palette::paper);
    cairo_save(cr);
    roundedRect(cr, o, o, w - 2 * o, h - 2 * o - 10, r);
    // The clip gives the square header rectangle the panel's round corners and trims the ends of
    // the line below it. It lasts until the restore.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, header);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, header);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.42, 0.66, 0.98);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.22, 0.47, 0.88);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    line(cr, {{0, header}, {double(w), header}}, palette::ink, kOutline);
    cairo_restore(cr);
    // The header has covered the inner half of the ink rim, and the clip used up the path, so the
    // outline is traced again and stroked on top.
    roundedRect(cr, o, o, w - 2 * o, h - 2 * o - 10, r);
    strokeInk(cr);
    line(cr, {{r, o + 12}, {w - r, o + 12}}, palette::white, 4, 0.4);
}

void paintPanel(cairo_t* cr, int w, int h, int) {
    panel(cr, w, h);
}

// A title ribbon: a wide band in front of two notched tails that hang lower at its ends.
void paintTitleRibbon(cairo_t* cr, int w, int h, int) {
    const double o = kOutline / 2 + 1, tail = 110, inset = 70;
    const double bodyTop = o, bodyBottom = h * 0.72, tailTop = h * 0.3, tailBottom = h - o;
    for (double s : {-1.0, 1.0}) {
        // s picks the side: -1 is left and 1 is right, and subtracting s times a length moves
        // towards the middle. On the left the tail runs from o to o + 140 and the band starts at
        // 70, so the band, painted later, hides the tail's inner end.
        double edge = s < 0 ? o : w - o;
        double inner = edge - s * (tail + 30);
        polygon(cr, {{inner, tailTop},
                     {edge, tailTop},
                     {edge - s * 30, (tailTop + tailBottom) / 2},
                     {edge, tailBottom},
                     {inner, tailBottom}});
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        fillInk(cr, shade(palette::red, -0.3));
    }
    roundedRect(cr, inset, bodyTop, w - 2 * inset, bodyBottom - bodyTop, 18);
    fillInkV(cr, shade(palette::red, 0.2), shade(palette::red, -0.1), bodyTop, bodyBottom);
    glossBand(cr, inset, bodyTop, w - 2 * inset, bodyBottom - bodyTop, 18, 0.3);
}

void paintRowBg(cairo_t* cr, int w, int h, int) {
    const double o = kOutline / 2;
    roundedRect(cr, o, o, w - 2 * o, h - 2 * o - 6, 30);
    shadow(cr, 6, 0.2);
    fillInkV(cr, palette::white, hex(0xe9eef8), 0, h);
}

// Dims the screen behind popups; stretched to any size, so it is a flat colour.
void paintMask(cairo_t* cr, int, int, int) {
    cairo_set_source_rgba(cr, 0.03, 0.04, 0.12, 0.6);
    cairo_paint(cr);
}

template <unsigned Colour>
void paintFrame(cairo_t* cr, int w, int h, int) {
    const double o = kOutline / 2;
    Rgb c = hex(Colour);
    roundedRect(cr, o, o, w - 2 * o, h - 2 * o, 30);
    fillInk(cr, c);
    // The inner card starts 16 pixels in, so the coloured card shows as a border round it, and the
    // light line at y = 9 lies within that border.
    roundedRect(cr, 16, 16, w - 32, h - 32, 20);
    fillInkV(cr, palette::white, hex(0xeef2fa), 16, h - 16, kOutlineSmall);
    line(cr, {{34, 9}, {w - 34.0, 9}}, palette::white, 3, 0.5);
}

void dayCard(cairo_t* cr, int w, int h, Rgb face, Rgb rim, bool glow) {
    const double o = kOutline / 2;
    // The glow fills the whole picture, and the card is inset by 8 pixels so that it shows as a
    // border. Without it the inset is half the outline, enough to keep the rim inside the picture.
    if (glow) {
        roundedRect(cr, 0, 0, w, h, 34);
        setSource(cr, hex(0xffe066), 0.55);
        cairo_fill(cr);
    }
    double inset = glow ? 8 : o;
    roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset - 6, 28);
    shadow(cr, 6, 0.2);
    fillInk(cr, rim);
    // Leaves 46 pixels of the rim colour above the face, 12 at the sides and 18 below. With glow
    // and a height of 280 the card spans 8 to 266 and the face 54 to 248; the gradient's end, h -
    // inset - 24, is that same lower edge.
    roundedRect(cr, inset + 12, inset + 46, w - 2 * inset - 24, h - 2 * inset - 70, 18);
    fillInkV(cr, shade(face, 0.3), face, inset + 46, h - inset - 24, kOutlineSmall);
}

void paintDay(cairo_t* cr, int w, int h, int) {
    dayCard(cr, w, h, hex(0xdfe7f7), hex(0x5a8fe8), false);
}
void paintDayToday(cairo_t* cr, int w, int h, int) {
    dayCard(cr, w, h, hex(0xfff2c0), hex(0xff9a1f), true);
}
void paintDayBigToday(cairo_t* cr, int w, int h, int) {
    dayCard(cr, w, h, hex(0xfff2c0), hex(0xff9a1f), true);
}
void paintDayDone(cairo_t* cr, int w, int h, int) {
    dayCard(cr, w, h, hex(0xcfd4de), hex(0x8a93a8), false);
}
void paintDayBig(cairo_t* cr, int w, int h, int) {
    dayCard(cr, w, h, hex(0xf4e4ff), hex(0x9a5cf0), false);
}

// Laid over a claimed day card: the card's own outline, darkened, so the
// corners stay round whatever the card's width.
void paintDayCover(cairo_t* cr, int w, int h, int) {
    const double o = kOutline / 2;
    // These numbers repeat those of dayCard without glow and must change along with them.
    roundedRect(cr, o, o, w - 2 * o, h - 2 * o - 6, 28);
    setSource(cr, hex(0x1c2438), 0.55);
    cairo_fill(cr);
}

void toggle(cairo_t* cr, int w, int h, bool on) {
    const double o = kOutline / 2;
    roundedRect(cr, o, o, w - 2 * o, h - 2 * o, (h - 2 * o) / 2);
    fillInkV(cr, on ? shade(palette::green, -0.2) : hex(0x8a93a8), on ? palette::green : hex(0xb8c0d0), 0, h);
    // At 180 x 90 the knob has a radius of 36 and its centre at x = 135 when on and 45 when off,
    // half the height from either end, so it sits in the rounded end of the track.
    double r = h / 2.0 - 9, cx = on ? w - h / 2.0 : h / 2.0;
    circle(cr, cx, h / 2.0, r);
    fillInkV(cr, palette::white, hex(0xdfe5f0), 0, h);
}

void paintToggleOn(cairo_t* cr, int w, int h, int) {
    toggle(cr, w, h, true);
}
void paintToggleOff(cairo_t* cr, int w, int h, int) {
    toggle(cr, w, h, false);
}

// The shop's tab marker: the game mirrors it (scale x -1) for the second tab, so it leans left.
void paintTabMarker(cairo_t* cr, int w, int h, int) {
    const double o = kOutline / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, o + 30, o);
    cairo_line_to(cr, w - o - 60, o);
    cairo_curve_to(cr, w - o - 30, o, w - o - 20, h - o, w - o, h - o);
    cairo_line_to(cr, o, h - o);
    cairo_line_to(cr, o, o + 30);
    // This arc ends at (o + 30, o), where the path began, and rounds the upper left corner.
    cairo_arc(cr, o + 30, o + 30, 30, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
    fillInkV(cr, hex(0xffd75a), hex(0xffa21f), 0, h);
    glossBand(cr, o, o, w - 80, h, 30, 0.3);
}

void paintBatteryBg(cairo_t* cr, int w, int h, int) {
    const double o = kOutline / 2;
    // The terminal goes first: it starts at w - o - 18 and the body, painted over it, ends at w -
    // o - 14, so 4 pixels overlap and no gap shows.
    roundedRect(cr, w - 18 - o, h * 0.3, 16, h * 0.4, 5);
    fillInk(cr, hex(0x8a93a8), kOutlineSmall);
    roundedRect(cr, o, o, w - 2 * o - 14, h - 2 * o, 16);
    fillInkV(cr, hex(0x141c48), hex(0x28346e), 0, h);
}

void paintBatteryCell(cairo_t* cr, int w, int h, int) {
    roundedRect(cr, 0, 0, w, h, 6);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.6, 1.0, 0.5);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.2, 0.72, 0.3);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A translucent white band for the shine, from about y = 8 to 18 in a cell 56 high.
    cairo_rectangle(cr, 0, h * 0.14, w, h * 0.18);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
}

}  // namespace

// The same painter can serve pictures of different widths, as paintDayDone and paintDayCover do at
// 230 and 480, since the shapes are computed from w and h.
std::vector<ArtFamily> panelArt() {
    return {{"res/common/btn_green.png", {420, 150}, paintButton<0x4cc35a>},
            {"res/common/btn_blue.png", {420, 150}, paintButton<0x3d8ef0>},
            {"res/common/btn_yellow.png", {420, 150}, paintButton<0xffc43a>},
            {"res/common/btn_red.png", {420, 150}, paintButton<0xf0484e>},
            {"res/common/btn_grey.png", {420, 150}, paintButton<0xa4acbd>},
            {"res/shop/button_xxash.png", {300, 120}, paintButton<0xaab2c2>},
            {"res/shop/button_xxblue.png", {300, 120}, paintButton<0x3d8ef0>},
            {"res/shop/button_xxpurple.png", {300, 120}, paintButton<0x9a5cf0>},
            {"res/shop/button_xxyellow.png", {300, 120}, paintButton<0xffc43a>},
            {"res/shop/button_xxblack.png", {300, 120}, paintButton<0x4a5064>},
            {"res/common/panel_large.png", {960, 1400}, paintPanel},
            {"res/common/panel_medium.png", {960, 960}, paintPanel},
            {"res/common/panel_small.png", {900, 600}, paintPanel},
            {"res/common/title_ribbon.png", {720, 150}, paintTitleRibbon},
            {"res/common/row_bg.png", {1000, 220}, paintRowBg},
            {"res/common/mask.png", {16, 16}, paintMask},
            {"res/level_upgrade_1/frame_ash.png", {420, 300}, paintFrame<0xaab2c2>},
            {"res/level_upgrade_1/frame_red.png", {420, 300}, paintFrame<0xf0484e>},
            {"res/level_upgrade_1/frame_green.png", {420, 300}, paintFrame<0x4cc35a>},
            {"res/sign_in/day.png", {230, 280}, paintDay},
            {"res/sign_in/day_today.png", {230, 280}, paintDayToday},
            {"res/sign_in/day_done.png", {230, 280}, paintDayDone},
            {"res/sign_in/day_big.png", {480, 280}, paintDayBig},
            {"res/sign_in/day_big_today.png", {480, 280}, paintDayBigToday},
            {"res/sign_in/day_big_done.png", {480, 280}, paintDayDone},
            {"res/sign_in/day_cover.png", {230, 280}, paintDayCover},
            {"res/sign_in/day_big_cover.png", {480, 280}, paintDayCover},
            {"res/set/toggle_on.png", {180, 90}, paintToggleOn},
            {"res/set/toggle_off.png", {180, 90}, paintToggleOff},
            {"res/shop/tab_marker.png", {540, 130}, paintTabMarker},
            {"res/common/battery_bg.png", {220, 84}, paintBatteryBg},
            {"res/common/battery_cell.png", {44, 56}, paintBatteryCell}};
}

}  // namespace sky::art
