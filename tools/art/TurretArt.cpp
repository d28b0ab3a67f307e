// Turrets: aircraft seen from above, nose up. Levels come in ten bands of five; each band has
// its own airframe and body colour so that a player tells bands apart at a glance. Within a
// band every level has its own wing livery, grows a size tier and carries 1 to 5 stripes near
// the wing tips; every picture also prints its level number on a badge (LevelBadge.h), so a
// board of mixed levels reads without counting stripes.
//
// Drawn in a 100 x 100 unit box (x measured from the centre line) scaled onto the picture.
// Outline: every part is first stroked with a double-width ink line, then all parts are filled
// on top, so the aircraft gets one clean outer contour; parts in front (fuselage, engines) get
// a thin inner line so they still read as separate.
#include <algorithm>
#include <cmath>
#include <functional>

#include "Draw.h"
#include "LevelBadge.h"
#include "Painter.h"

namespace sky::art {
namespace {

constexpr int kSize = 160;
constexpr double kUnit = 1.5;  // pixels per design unit
constexpr double kMargin = 5;  // pixels left and right of the 150-pixel design box

enum class Role { Wing, Body, Pod, Dark };

struct Shape {
    std::function<void(cairo_t*)> path;
    Role role;
};

struct Flame {
    double x, y, size;  // mirrored when x > 0
};

struct Design {
    Rgb body{1, 1, 1}, wing{1, 1, 1}, accent{1, 1, 1};
    Rgb flame = hex(0xffa62b);
    std::vector<Shape> shapes;  // back to front
    std::vector<Flame> flames;
    std::vector<Pt> props;  // propeller hubs, mirrored when x > 0
    double propR = 0;
    Pt cockpit{0, 0};
    double cockpitW = 0, cockpitH = 0;
    size_t stripeShape = 0;                    // the main wing, where sub-level stripes go
    double stripeTip = 0;                      // x of the outermost stripe
    double stripeTop = 0, stripeBottom = 100;  // vertical extent of the stripe bands
    std::function<void(cairo_t*, const Design&)> extra;
};

constexpr double kCx = 50;

// Wing from the centre line: root leading edge (rootX, rootY), root chord, tip x, tip leading
// edge y, tip chord. A tip leading edge above the root gives forward sweep.
std::function<void(cairo_t*)> wing(double rootX, double rootY, double rootChord, double tipX, double tipY,
                                   double tipChord) {
    return [=](cairo_t* cr) {
        mirrored(cr, kCx,
                 {{rootX, rootY}, {tipX, tipY}, {tipX, tipY + tipChord}, {rootX, rootY + rootChord}});
    };
}

std::function<void(cairo_t*)> outline(std::vector<Pt> rightHalf) {
    return [=](cairo_t* cr) { mirrored(cr, kCx, rightHalf); };
}

// Fuselage: pointed or round nose at noseY, widest half-width w reached after noseLen, tapering
// to tailW at tailY.
std::function<void(cairo_t*)> fuselage(double noseY, double tailY, double w, double noseLen, double tailW) {
    return [=](cairo_t* cr) {
        double shoulder = noseY + noseLen;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, kCx, noseY);
        cairo_curve_to(cr, kCx + w * 0.55, noseY, kCx + w, shoulder - noseLen * 0.45, kCx + w, shoulder);
        cairo_line_to(cr, kCx + w, shoulder + (tailY - shoulder) * 0.55);
        cairo_line_to(cr, kCx + tailW, tailY);
        cairo_line_to(cr, kCx - tailW, tailY);
        cairo_line_to(cr, kCx - w, shoulder + (tailY - shoulder) * 0.55);
        cairo_line_to(cr, kCx - w, shoulder);
        cairo_curve_to(cr, kCx - w, shoulder - noseLen * 0.45, kCx - w * 0.55, noseY, kCx, noseY);
        cairo_close_path(cr);
    };
}

// Engine nacelle or boom, mirrored to both sides when x > 0.
std::function<void(cairo_t*)> pod(double x, double top, double bottom, double halfW) {
    return [=](cairo_t* cr) {
        roundedRect(cr, kCx + x - halfW, top, 2 * halfW, bottom - top, halfW);
        if (x > 0) roundedRect(cr, kCx - x - halfW, top, 2 * halfW, bottom - top, halfW);
    };
}

void setRoleSource(cairo_t* cr, const Design& d, Role role) {
    cairo_pattern_t* g = nullptr;
    switch (role) {
        case Role::Wing:
            g = cairo_pattern_create_linear(0, 20, 0, 90);
            cairo_pattern_add_color_stop_rgb(g, 0, shade(d.wing, 0.22).r, shade(d.wing, 0.22).g,
                                             shade(d.wing, 0.22).b);
            cairo_pattern_add_color_stop_rgb(g, 1, shade(d.wing, -0.18).r, shade(d.wing, -0.18).g,
                                             shade(d.wing, -0.18).b);
            break;
        case Role::Body: {
            // A cylinder lit from the upper left: light just left of the centre line.
            g = cairo_pattern_create_linear(kCx - 10, 0, kCx + 10, 0);
            Rgb e = shade(d.body, -0.22), m = shade(d.body, 0.4), r = shade(d.body, -0.3);
            cairo_pattern_add_color_stop_rgb(g, 0, e.r, e.g, e.b);
            cairo_pattern_add_color_stop_rgb(g, 0.38, m.r, m.g, m.b);
            cairo_pattern_add_color_stop_rgb(g, 1, r.r, r.g, r.b);
            break;
        }
        case Role::Pod: {
            g = cairo_pattern_create_linear(0, 20, 0, 95);
            Rgb t = shade(d.body, 0.3), b = shade(d.body, -0.28);
            cairo_pattern_add_color_stop_rgb(g, 0, t.r, t.g, t.b);
            cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
            break;
        }
        case Role::Dark:
            setSource(cr, shade(d.wing, -0.55));
            return;
    }
    cairo_pattern_set_extend(g, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

void drawFlame(cairo_t* cr, const Design& d, double x, double y, double s) {
    y -= 1.5;
    cairo_new_path(cr);
    cairo_move_to(cr, x - s * 0.5, y);
    cairo_curve_to(cr, x - s * 0.5, y + s * 1.2, x, y + s * 2.2, x, y + s * 2.4);
    cairo_curve_to(cr, x, y + s * 2.2, x + s * 0.5, y + s * 1.2, x + s * 0.5, y);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + s * 2.4);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.98, 0.85, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.35, d.flame.r, d.flame.g, d.flame.b, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, d.flame.r, d.flame.g, d.flame.b, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void drawProp(cairo_t* cr, double x, double y, double r) {
    // A spinning disc with two blurred blades and a spinner cone.
    circle(cr, x, y, r);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
    cairo_fill_preserve(cr);
    setSource(cr, palette::ink, 0.35);
    setLineWidthPx(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 2; ++i) {
        double a = M_PI * (0.1 + i);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        cairo_scale(cr, r, r * 0.16);
        circle(cr, 0, 0, 1);
        cairo_restore(cr);
        setSource(cr, palette::ink, 0.55);
        cairo_fill(cr);
    }
    circle(cr, x, y, r * 0.22);
    fillInk(cr, hex(0xf5f5f5), kOutlineSmall);
}

void forEachMirror(double x, const std::function<void(double)>& fn) {
    fn(kCx + x);
    if (x > 0) fn(kCx - x);
}

void drawStripes(cairo_t* cr, const Design& d, int count) {
    if (count <= 0 || d.stripeShape >= d.shapes.size()) return;
    cairo_save(cr);
    cairo_new_path(cr);
    d.shapes[d.stripeShape].path(cr);
    cairo_clip(cr);
    for (int i = 0; i < count; ++i) {
        double x = d.stripeTip - i * 4.6;
        for (double sx : {kCx + x - 2.8, kCx - x - 0.0}) {
            cairo_rectangle(cr, sx, d.stripeTop, 2.8, d.stripeBottom - d.stripeTop);
        }
    }
    setSource(cr, d.accent);
    cairo_fill_preserve(cr);
    setSource(cr, palette::ink, 0.35);
    setLineWidthPx(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawCockpit(cairo_t* cr, const Design& d) {
    if (d.cockpitW <= 0) return;
    double x = kCx + d.cockpit.x, y = d.cockpit.y;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, d.cockpitW, d.cockpitH);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    cairo_pattern_t* g =
        cairo_pattern_create_linear(x - d.cockpitW, y - d.cockpitH, x + d.cockpitW, y + d.cockpitH);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.75, 0.97, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.30, 0.70, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.12, 0.28, 0.55);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    strokeInk(cr, kOutlineSmall);
    // Canopy glint.
    cairo_save(cr);
    cairo_translate(cr, x - d.cockpitW * 0.3, y - d.cockpitH * 0.35);
    cairo_scale(cr, d.cockpitW * 0.28, d.cockpitH * 0.32);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_fill(cr);
}

void drawDesign(cairo_t* cr, const Design& d, int subLevel, bool flatGrey) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (!flatGrey) {
        for (const Flame& f : d.flames)
            forEachMirror(f.x, [&](double x) { drawFlame(cr, d, x, f.y, f.size); });
    }
    // Ground shadow, then the thick outer contour of the union of all parts.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_save(cr);
        if (pass == 0) cairo_translate(cr, 0, 4.0 / kUnit);
        cairo_new_path(cr);
        for (const Shape& s : d.shapes) s.path(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        setSource(cr, palette::ink, pass == 0 ? 0.22 : 1.0);
        setLineWidthPx(cr, 2 * kOutline);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    for (size_t i = 0; i < d.shapes.size(); ++i) {
        const Shape& s = d.shapes[i];
        cairo_new_path(cr);
        s.path(cr);
        if (flatGrey)
            setSource(cr, s.role == Role::Body || s.role == Role::Pod ? hex(0x8a93ad) : hex(0x737c98));
        else
            setRoleSource(cr, d, s.role);
        cairo_fill_preserve(cr);
        if (s.role == Role::Body || s.role == Role::Pod) {
            setSource(cr, palette::ink, 0.8);
            setLineWidthPx(cr, 2.0);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        // Stripes go on the main wing before the engines, which sit on top of them.
        if (!flatGrey && i == d.stripeShape) drawStripes(cr, d, subLevel);
    }
    if (flatGrey) return;
    for (const Pt& p : d.props) forEachMirror(p.x, [&](double x) { drawProp(cr, x, p.y, d.propR); });
    drawCockpit(cr, d);
    if (d.extra) d.extra(cr, d);
}

Design colours(Rgb body, Rgb wing, Rgb accent) {
    Design d;
    d.body = body, d.wing = wing, d.accent = accent;
    return d;
}

// --- The ten airframes --------------------------------------------------------------------------

Design trainer() {  // levels 1-5: single-prop trainer
    Design d = colours(hex(0x5cc35a), hex(0x4fb04d), hex(0xffd43b));
    d.shapes = {{wing(4, 82, 10, 18, 83, 8), Role::Wing},
                {wing(5, 40, 19, 46, 42, 13), Role::Wing},
                {fuselage(16, 90, 8, 12, 2.5), Role::Body}};
    d.props = {{0, 15}};
    d.propR = 12.5;
    d.cockpit = {0, 42};
    d.cockpitW = 5.2, d.cockpitH = 10;
    d.stripeShape = 1;
    d.stripeTip = 42, d.stripeTop = 30, d.stripeBottom = 62;
    return d;
}

Design twinBoom() {  // 6-10: twin-boom, twin-prop
    Design d = colours(hex(0x2bb7a6), hex(0x23a596), hex(0xff9a1f));
    d.shapes = {{wing(0, 80, 8, 25, 80, 8), Role::Wing},
                {wing(4, 40, 17, 47, 42, 11), Role::Wing},
                {pod(20, 26, 90, 5.5), Role::Pod},
                {fuselage(20, 62, 8.5, 11, 5), Role::Body}};
    d.props = {{20, 24}};
    d.propR = 12;
    d.cockpit = {0, 33};
    d.cockpitW = 5.5, d.cockpitH = 9;
    d.stripeShape = 1;
    d.stripeTip = 44, d.stripeTop = 30, d.stripeBottom = 60;
    return d;
}

Design sweptJet() {  // 11-15: swept-wing jet
    Design d = colours(hex(0x3d8ef0), hex(0x357fdb), hex(0xfff1a8));
    d.shapes = {{wing(3, 74, 13, 19, 86, 6), Role::Wing},
                {wing(5, 36, 28, 45, 64, 10), Role::Wing},
                {fuselage(5, 90, 7.5, 22, 5), Role::Body}};
    d.flames = {{0, 90, 5.5}};
    d.cockpit = {0, 27};
    d.cockpitW = 4.6, d.cockpitH = 10;
    d.stripeShape = 1;
    d.stripeTip = 41, d.stripeTop = 40, d.stripeBottom = 80;
    return d;
}

Design delta() {  // 16-20: delta wing
    Design d = colours(hex(0x9a5cf0), hex(0x8a4fe0), hex(0x5ff0ff));
    d.shapes = {{wing(5, 28, 58, 45, 78, 8), Role::Wing}, {fuselage(3, 90, 7, 26, 5), Role::Body}};
    d.flames = {{0, 90, 5.5}};
    d.cockpit = {0, 25};
    d.cockpitW = 4.4, d.cockpitH = 10;
    d.stripeShape = 0;
    d.stripeTip = 41, d.stripeTop = 50, d.stripeBottom = 90;
    return d;
}

Design twinFighter() {  // 21-25: twin-engine fighter
    Design d = colours(hex(0xff8a24), hex(0xf07b18), hex(0x2b3a7a));
    d.shapes = {{wing(11, 72, 14, 31, 80, 9), Role::Wing},
                {wing(13, 38, 32, 46, 60, 12), Role::Wing},
                {pod(10.5, 30, 88, 6), Role::Pod},
                {fuselage(4, 80, 6.5, 22, 4), Role::Body}};
    d.flames = {{10.5, 88, 5}};
    d.cockpit = {0, 23};
    d.cockpitW = 4.2, d.cockpitH = 9.5;
    d.stripeShape = 1;
    d.stripeTip = 42, d.stripeTop = 40, d.stripeBottom = 80;
    d.extra = [](cairo_t* cr, const Design&) {
        // Twin fins seen from above: thin dark slivers on the engines.
        for (double x : {kCx + 10.5, kCx - 10.5}) line(cr, {{x, 66}, {x, 84}}, hex(0x2b3a7a), 3.5);
    };
    return d;
}

Design bomber() {  // 26-30: four-prop heavy bomber
    Design d = colours(hex(0xef4a4f), hex(0xdc3f46), hex(0xffffff));
    d.shapes = {{wing(3, 78, 11, 21, 81, 7), Role::Wing},
                {wing(6, 38, 17, 49, 46, 8), Role::Wing},
                {pod(16.5, 31, 56, 4.3), Role::Pod},
                {pod(33, 35, 54, 4.0), Role::Pod},
                {fuselage(8, 92, 8.5, 12, 3), Role::Body}};
    d.props = {{16.5, 30}, {33, 34}};
    d.propR = 7;
    d.cockpit = {0, 17};
    d.cockpitW = 6, d.cockpitH = 5;
    d.stripeShape = 1;
    d.stripeTip = 46, d.stripeTop = 30, d.stripeBottom = 70;
    return d;
}

Design flyingWing() {  // 31-35: flying wing
    Design d = colours(hex(0x56688f), hex(0x4a5a7d), hex(0x5ff0ff));
    d.flame = hex(0x5fd8ff);
    auto body = outline({{0, 16}, {49, 58}, {45, 66}, {33, 62}, {23, 72}, {12, 64}, {0, 72}});
    d.shapes = {{body, Role::Wing}, {fuselage(14, 68, 9, 16, 6), Role::Body}};
    d.flames = {{6, 69, 4.5}};
    d.cockpit = {0, 30};
    d.cockpitW = 5, d.cockpitH = 6;
    d.stripeShape = 0;
    d.stripeTip = 42, d.stripeTop = 40, d.stripeBottom = 80;
    d.extra = [](cairo_t* cr, const Design& dd) {
        // Glowing leading edges.
        for (double s : {1.0, -1.0}) line(cr, {{kCx + s * 11, 26}, {kCx + s * 44, 56}}, dd.accent, 2.2, 0.9);
    };
    return d;
}

Design canardDelta() {  // 36-40: canard delta
    Design d = colours(hex(0xff5cb8), hex(0xf04ba8), hex(0xffffff));
    d.shapes = {{wing(5, 26, 10, 20, 33, 5), Role::Wing},
                {wing(5, 44, 42, 43, 80, 7), Role::Wing},
                {fuselage(3, 90, 6.5, 24, 4.5), Role::Body}};
    d.flames = {{0, 90, 5.5}};
    d.cockpit = {0, 20};
    d.cockpitW = 4, d.cockpitH = 9;
    d.stripeShape = 1;
    d.stripeTip = 39, d.stripeTop = 55, d.stripeBottom = 90;
    d.extra = [](cairo_t* cr, const Design&) {
        line(cr, {{kCx, 60}, {kCx, 86}}, hex(0x7a1d57), 3.0);  // the fin
    };
    return d;
}

Design forwardSwept() {  // 41-45: forward-swept wings, canards, twin engines
    Design d = colours(hex(0xffc83d), hex(0xf6b62a), hex(0xd0314b));
    d.shapes = {{wing(12, 80, 9, 26, 85, 6), Role::Wing},
                {wing(8, 31, 10, 21, 29, 6), Role::Wing},
                {wing(12, 54, 24, 47, 38, 11), Role::Wing},
                {pod(9.5, 36, 89, 5.5), Role::Pod},
                {fuselage(3, 82, 6.5, 22, 4), Role::Body}};
    d.flames = {{9.5, 89, 4.8}};
    d.cockpit = {0, 21};
    d.cockpitW = 4, d.cockpitH = 9;
    d.stripeShape = 2;
    d.stripeTip = 43, d.stripeTop = 30, d.stripeBottom = 80;
    return d;
}

Design starfighter() {  // 46-50: starfighter with energy core
    Design d = colours(hex(0xe6ebf7), hex(0x8a6cff), hex(0x5ff0ff));
    d.flame = hex(0x58c8ff);
    auto crescent = outline({{7, 40}, {33, 28}, {47, 42}, {46, 66}, {31, 58}, {7, 70}});
    d.shapes = {{crescent, Role::Wing},
                {pod(43, 22, 64, 3.4), Role::Pod},
                {pod(12, 50, 86, 4.5), Role::Pod},
                {fuselage(1, 88, 8.5, 27, 6.5), Role::Body}};
    d.flames = {{0, 88, 5.5}, {12, 86, 4.2}};
    d.cockpit = {0, 26};
    d.cockpitW = 4.6, d.cockpitH = 10;
    d.stripeShape = 0;
    d.stripeTip = 39, d.stripeTop = 30, d.stripeBottom = 80;
    d.extra = [](cairo_t* cr, const Design& dd) {
        // Energy core: a glowing orb on the spine.
        double x = kCx, y = 58;
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, 9);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.45, dd.accent.r, dd.accent.g, dd.accent.b, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 1, dd.accent.r, dd.accent.g, dd.accent.b, 0);
        circle(cr, x, y, 9);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        for (double s : {1.0, -1.0}) line(cr, {{kCx + s * 43, 24}, {kCx + s * 43, 16}}, dd.accent, 2.5);
    };
    return d;
}

const std::vector<Design>& designs() {
    static const std::vector<Design> all = {trainer(),      twinBoom(),   sweptJet(),   delta(),
                                            twinFighter(),  bomber(),     flyingWing(), canardDelta(),
                                            forwardSwept(), starfighter()};
    return all;
}

void drawQuestionMark(cairo_t* cr, double cx, double cy, double s) {
    auto path = [&] {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy - s * 0.35, s * 0.4, M_PI * 1.05, M_PI * 2.25);
        cairo_line_to(cr, cx, cy + s * 0.25);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    path();
    setSource(cr, palette::ink);
    setLineWidthPx(cr, s * kUnit * 0.34 + 2 * kOutlineSmall);
    cairo_stroke(cr);
    circle(cr, cx, cy + s * 0.72, s * 0.17 + kOutlineSmall / kUnit);
    cairo_fill(cr);
    path();
    setSource(cr, palette::white);
    setLineWidthPx(cr, s * kUnit * 0.34);
    cairo_stroke(cr);
    circle(cr, cx, cy + s * 0.72, s * 0.17);
    cairo_fill(cr);
}

// Hue rotation by `deg` with the saturation raised to at least `minSat`, so that even the greyish
// airframes get a clearly coloured complement.
Rgb rotateHue(Rgb c, double deg, double minSat) {
    double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    double v = std::max(mx, 0.55), s = mx > 0 ? (mx - mn) / mx : 0, h = 0;
    if (mx - mn > 1e-9) {
        if (mx == c.r)
            h = std::fmod((c.g - c.b) / (mx - mn), 6.0);
        else if (mx == c.g)
            h = (c.b - c.r) / (mx - mn) + 2;
        else
            h = (c.r - c.g) / (mx - mn) + 4;
    }
    h = std::fmod(h * 60 + deg + 720, 360.0) / 60;
    s = std::max(s, minSat);
    double cc = v * s, x = cc * (1 - std::fabs(std::fmod(h, 2.0) - 1)), m = v - cc;
    Rgb o{0, 0, 0};
    switch (static_cast<int>(h)) {
        case 0:
            o = {cc, x, 0};
            break;
        case 1:
            o = {x, cc, 0};
            break;
        case 2:
            o = {0, cc, x};
            break;
        case 3:
            o = {0, x, cc};
            break;
        case 4:
            o = {x, 0, cc};
            break;
        default:
            o = {cc, 0, x};
            break;
    }
    return {o.r + m, o.g + m, o.b + m};
}

double distance(Rgb a, Rgb b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// The wing livery of level `sub` (1 to 5) of a band: the band's own wings, silver, the
// complementary colour, charcoal, then gold (crimson where the band itself is golden).
Rgb livery(const Design& d, int sub) {
    switch (sub) {
        case 1:
            return d.wing;
        case 2:
            return hex(0xdfe5f0);
        case 3:
            return rotateHue(d.wing, 180, 0.65);
        case 4:
            return hex(0x343a52);
        default:
            return distance(d.wing, palette::gold) < 0.45 ? hex(0xd0314b) : palette::gold;
    }
}

void paintTurret(cairo_t* cr, int w, int, int level) {
    cairo_save(cr);
    cairo_translate(cr, kMargin, kMargin);
    cairo_scale(cr, kUnit, kUnit);
    if (level <= 0) {
        // The hidden turret of locked shop rows: a grey jet with a question mark.
        drawDesign(cr, sweptJet(), 0, true);
        drawQuestionMark(cr, kCx, 44, 16);
        cairo_restore(cr);
        return;
    }
    int band = (level - 1) / 5;
    int sub = (level - 1) % 5 + 1;
    Design d = designs()[band];
    d.wing = livery(d, sub);
    // Dark wings take light stripes, light wings dark ones, so the stripes stay visible.
    double wingLight = 0.3 * d.wing.r + 0.59 * d.wing.g + 0.11 * d.wing.b;
    if (distance(d.accent, d.wing) < 0.6) d.accent = wingLight > 0.5 ? palette::ink : palette::white;
    // Size tiers: the first level of a band is the smallest, the fifth fills the picture.
    double tier = 0.84 + 0.04 * (sub - 1);
    cairo_translate(cr, kCx, 48);
    cairo_scale(cr, tier, tier);
    cairo_translate(cr, -kCx, -48);
    drawDesign(cr, d, sub, false);
    cairo_restore(cr);
    paintLevelBadge(cr, w, level);
}

}  // namespace

std::vector<ArtFamily> turretArt() {
    return {{"res/turret/aircraft_{}.png", {kSize, kSize}, paintTurret}};
}

}  // namespace sky::art
