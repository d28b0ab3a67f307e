/*
 * Builds shapes as Cairo paths and paints them with flat fills, gradients and ink strokes. The
 * shape functions only append a closed sub-path to the context's current path; a helper such as
 * fillInk then paints that path and leaves it empty, so anything left over would be painted along
 * with the next shape. Composite pieces such as the button and the coin layer these calls from
 * back to front. The cairo_t is the shared state: source, line width, caps and joins stay as the
 * last call set them.
 */
#include "Draw.h"

#include <cmath>
#include <cstdint>

namespace sky::art {

Rgb obstacleColour(int set) {
    static const Rgb sets[8] = {hex(0xff5a5f), hex(0xff9a1f), hex(0xffd23f), hex(0x5ccf5e),
                                hex(0x2ec6d8), hex(0x4d7cfe), hex(0xa05cff), hex(0xff5cc6)};
    // Sets outside 1 to 8 are clamped: 0 gives the first colour and 12 gives the eighth.
    return sets[(std::max(1, std::min(8, set)) - 1)];
}

void setSource(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void setLineWidthPx(cairo_t* cr, double px) {
    double dx = px, dy = 0;
    // The length of a device vector in user space is the width: under a scale of 2, 6 pixels
    // become 3 units. Cairo applies the transform when it strokes, so call this under the
    // transform that the stroke will use.
    cairo_device_to_user_distance(cr, &dx, &dy);
    cairo_set_line_width(cr, std::hypot(dx, dy));
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Capping the radius at half the shorter side keeps the corner arcs from crossing. An
    // oversized radius therefore gives a pill, or a circle when the sides are equal.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, const std::vector<Pt>& pts) {
    if (pts.empty()) return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

void mirrored(cairo_t* cr, double cx, const std::vector<Pt>& rightHalf) {
    if (rightHalf.empty()) return;
    cairo_move_to(cr, cx + rightHalf[0].x, rightHalf[0].y);
    for (size_t i = 1; i < rightHalf.size(); ++i) cairo_line_to(cr, cx + rightHalf[i].x, rightHalf[i].y);
    // Returns up the left side in reverse order. The test compares i before decrementing it, so
    // three points are visited as 2, 1, 0 and the unsigned index never wraps inside the body.
    for (size_t i = rightHalf.size(); i-- > 0;) cairo_line_to(cr, cx - rightHalf[i].x, rightHalf[i].y);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double turnDeg) {
    double a0 = -M_PI / 2 + turnDeg * M_PI / 180;
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        double r = i % 2 == 0 ? rOut : rIn;
        // Outer and inner vertices alternate at steps of pi / points: five points give ten
        // vertices 36 degrees apart. With turnDeg 0 the first tip points straight up, because y
        // grows downwards.
        double a = a0 + i * M_PI / points;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void strokeInk(cairo_t* cr, double outlinePx) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setSource(cr, palette::ink);
    setLineWidthPx(cr, outlinePx);
    cairo_stroke(cr);
}

void fillInk(cairo_t* cr, Rgb fill, double outlinePx) {
    setSource(cr, fill);
    cairo_fill_preserve(cr);
    strokeInk(cr, outlinePx);
}

void fillInkV(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double outlinePx) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    strokeInk(cr, outlinePx);
}

void shadow(cairo_t* cr, double dy, double alpha) {
    // cairo_save does not cover the path, so it is copied here and put back at the end for the
    // caller's own fill. The copy holds user coordinates, so appending it after the translate
    // replays it shifted.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    double ux = 0, uy = dy;
    cairo_device_to_user_distance(cr, &ux, &uy);
    cairo_new_path(cr);
    cairo_translate(cr, ux, uy);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, palette::ink.r, palette::ink.g, palette::ink.b, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

void glossBand(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
    double inset = std::min(w, h) * 0.08;
    // For a 100 by 100 box with radius 20 the inset is 8, so the band runs from 5.6 to 47.6 with
    // radius 12. The floor of 1 keeps the radius positive when r is smaller than the inset.
    roundedRect(cr, x + inset, y + inset * 0.7, w - 2 * inset, h * 0.42, std::max(1.0, r - inset));
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h * 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, alpha * 0.25);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void shineArc(cairo_t* cr, double cx, double cy, double r, double widthPx, double alpha) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, M_PI * 1.08, M_PI * 1.42);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    setLineWidthPx(cr, widthPx);
    cairo_stroke(cr);
}

void line(cairo_t* cr, const std::vector<Pt>& pts, Rgb c, double widthPx, double alpha) {
    if (pts.size() < 2) return;
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setSource(cr, c, alpha);
    setLineWidthPx(cr, widthPx);
    cairo_stroke(cr);
}

void button3d(cairo_t* cr, double x, double y, double w, double h, Rgb colour, double radius) {
    // The darker base keeps the full height and the face drawn over it is shorter by the lip,
    // which leaves the lip showing below. A height of 150 gives a lip of 10.5; a height of 50 gets
    // the minimum of 4.
    const double lip = std::max(4.0, h * 0.07);
    const double o = kOutline / 2;
    roundedRect(cr, x + o, y + o, w - 2 * o, h - 2 * o, radius);
    fillInk(cr, shade(colour, -0.35));
    roundedRect(cr, x + o, y + o, w - 2 * o, h - 2 * o - lip, radius);
    fillInkV(cr, shade(colour, 0.25), shade(colour, -0.05), y, y + h - lip);
    glossBand(cr, x + o, y + o, w - 2 * o, h - 2 * o - lip, radius);
}

void coin(cairo_t* cr, double cx, double cy, double r, double outlinePx) {
    circle(cr, cx, cy, r);
    fillInkV(cr, hex(0xffd95a), hex(0xf29a16), cy - r, cy + r, outlinePx);
    circle(cr, cx, cy, r * 0.68);
    setSource(cr, hex(0xe08a10), 0.9);
    setLineWidthPx(cr, std::max(1.5, outlinePx * 0.7));
    cairo_stroke(cr);
    // The face shows a small star, not a currency sign: the game is played worldwide.
    starPath(cr, cx, cy, r * 0.42, r * 0.19, 5);
    setSource(cr, hex(0xfff2b0));
    cairo_fill(cr);
    shineArc(cr, cx, cy, r * 0.8, std::max(1.5, outlinePx * 0.7), 0.8);
}

void star(cairo_t* cr, double cx, double cy, double r, double outlinePx, Rgb fill) {
    starPath(cr, cx, cy, r, r * 0.5, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillInkV(cr, shade(fill, 0.35), shade(fill, -0.12), cy - r, cy + r, outlinePx);
    starPath(cr, cx - r * 0.08, cy - r * 0.1, r * 0.45, r * 0.22, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
}

double hash01(unsigned a, unsigned b, unsigned c) {
    uint32_t h = 2166136261u;
    for (uint32_t v : {a, b, c}) {
        h ^= v + 0x9e3779b9u + (h << 6) + (h >> 2);
        h *= 16777619u;
        h ^= h >> 15;
    }
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    // Unsigned 32-bit arithmetic wraps the same way everywhere, and the low 24 bits divided by
    // 2^24 fit a double exactly, so the result stays below 1.
    return (h & 0xffffff) / double(0x1000000);
}

}  // namespace sky::art
