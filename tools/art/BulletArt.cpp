// Bullets 1-50 in the colour of their turret band, pointing up, and the hit spark.
// The game makes a bullet's body from its picture: |w - h| <= 8 gives a circle, anything
// else a box. Every picture stays within that margin, tall shapes included: a box body
// needs far costlier continuous collision than a circle (three times the physics step
// of a full battle), and at the bullet's size nobody sees the difference in the bounce.
#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "Painter.h"

namespace sky::art {
namespace {

enum class Kind { Pellet, Capsule, Rocket, Plasma, Lance };

struct BulletLook {
    Kind kind;
    Rgb colour;
};

BulletLook lookOf(int level) {
    static const BulletLook bands[10] = {{Kind::Pellet, hex(0x7ee060)},  {Kind::Pellet, hex(0x3fe0c8)},
                                         {Kind::Capsule, hex(0x5cb8ff)}, {Kind::Capsule, hex(0xc08bff)},
                                         {Kind::Rocket, hex(0xffa040)},  {Kind::Rocket, hex(0xff5a5f)},
                                         {Kind::Plasma, hex(0x5ff0ff)},  {Kind::Plasma, hex(0xff6fd0)},
                                         {Kind::Lance, hex(0xffd23f)},   {Kind::Lance, hex(0xa8f4ff)}};
    return bands[(std::max(1, std::min(50, level)) - 1) / 5];
}

// Shapes are drawn on a base grid and scaled up by kScale, so that a bullet at the game's node
// scale of 0.6 is still easy to follow; outlines keep their pixel width.
constexpr double kScale = 4.0 / 3.0;

PixelSize baseSize(Kind kind) {
    switch (kind) {
        case Kind::Pellet:
            return {30, 30};
        case Kind::Capsule:
        case Kind::Rocket:
        case Kind::Plasma:
        case Kind::Lance:
            return {30, 33};
    }
    return {30, 30};
}

PixelSize bulletSize(int level) {
    PixelSize b = baseSize(lookOf(level).kind);
    return {static_cast<int>(b.w * kScale + 0.5), static_cast<int>(b.h * kScale + 0.5)};
}

void glow(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    circle(cr, 0, 0, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void paintBullet(cairo_t* cr, int outW, int outH, int level) {
    BulletLook look = lookOf(level);
    PixelSize base = baseSize(look.kind);
    cairo_scale(cr, outW / double(base.w), outH / double(base.h));
    const int w = base.w, h = base.h;
    Rgb c = look.colour;
    const double o = kOutlineSmall;
    double cx = w / 2.0;
    switch (look.kind) {
        case Kind::Pellet:
            circle(cr, cx, h / 2.0, w / 2.0 - o);
            fillInkV(cr, shade(c, 0.45), shade(c, -0.15), 0, h, o);
            circle(cr, cx - 2, h / 2.0 - 3, w * 0.16);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
            cairo_fill(cr);
            break;
        case Kind::Capsule:
            roundedRect(cr, o, o, w - 2 * o, h - 2 * o, (w - 2 * o) / 2);
            fillInkV(cr, shade(c, 0.55), shade(c, -0.2), 0, h, o);
            roundedRect(cr, cx - 3, o + 5, 5, h * 0.42, 2.5);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
            cairo_fill(cr);
            break;
        case Kind::Rocket: {
            // Fins, then the body with a pointed nose and a white tip.
            polygon(cr, {{cx - 4, h * 0.62}, {o, h - o}, {cx - 3, h - o - 4}});
            polygon(cr, {{cx + 4, h * 0.62}, {w - o, h - o}, {cx + 3, h - o - 4}});
            fillInk(cr, shade(c, -0.3), o);
            cairo_new_path(cr);
            cairo_move_to(cr, cx, o);
            cairo_curve_to(cr, cx + 7, o + 5, cx + 7, o + 9, cx + 7, h * 0.4);
            cairo_line_to(cr, cx + 7, h - o - 3);
            cairo_line_to(cr, cx - 7, h - o - 3);
            cairo_line_to(cr, cx - 7, h * 0.4);
            cairo_curve_to(cr, cx - 7, o + 9, cx - 7, o + 5, cx, o);
            cairo_close_path(cr);
            fillInkV(cr, shade(c, 0.4), shade(c, -0.15), 0, h, o);
            cairo_move_to(cr, cx, o + 2);
            cairo_curve_to(cr, cx + 4, o + 6, cx + 5, o + 9, cx + 5.5, o + 12);
            cairo_line_to(cr, cx - 5.5, o + 12);
            cairo_curve_to(cr, cx - 5, o + 9, cx - 4, o + 6, cx, o + 2);
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
            cairo_fill(cr);
            break;
        }
        case Kind::Plasma:
            glow(cr, cx, h * 0.55, w / 2.0, h / 2.0 - 1, c, 0.55);
            cairo_new_path(cr);
            cairo_move_to(cr, cx, o + 1);
            cairo_curve_to(cr, cx + 9, h * 0.4, cx + 8, h - o - 2, cx, h - o - 1);
            cairo_curve_to(cr, cx - 8, h - o - 2, cx - 9, h * 0.4, cx, o + 1);
            cairo_close_path(cr);
            fillInkV(cr, shade(c, 0.6), c, 0, h, o);
            glow(cr, cx, h * 0.6, 4.5, 10, palette::white, 1.0);
            break;
        case Kind::Lance:
            glow(cr, cx, h / 2.0, w / 2.0, h / 2.0, c, 0.6);
            polygon(cr, {{cx, o}, {cx + 8, h * 0.5}, {cx, h - o}, {cx - 8, h * 0.5}});
            fillInkV(cr, shade(c, 0.65), shade(c, -0.1), 0, h, o);
            polygon(cr, {{cx, o + 8}, {cx + 3.5, h * 0.5}, {cx, h - o - 8}, {cx - 3.5, h * 0.5}});
            cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
            cairo_fill(cr);
            break;
    }
}

// The hit spark: a four-point flash with a soft glow and small rays between the points.
void paintBlast(cairo_t* cr, int w, int h, int) {
    double cx = w / 2.0, cy = h / 2.0, r = w / 2.0;
    glow(cr, cx, cy, r, r, hex(0xffd95a), 0.7);
    for (int i = 0; i < 4; ++i) {
        double a = M_PI / 4 + i * M_PI / 2;
        line(cr,
             {{cx + std::cos(a) * r * 0.3, cy + std::sin(a) * r * 0.3},
              {cx + std::cos(a) * r * 0.62, cy + std::sin(a) * r * 0.62}},
             palette::white, 4, 0.9);
    }
    starPath(cr, cx, cy, r * 0.95, r * 0.2, 4);
    setSource(cr, hex(0xfff4c0));
    cairo_fill(cr);
    starPath(cr, cx, cy, r * 0.55, r * 0.12, 4);
    setSource(cr, palette::white);
    cairo_fill(cr);
}

// The speed-up trail behind a bullet: a streak fading downwards, no outline.
void paintTrail(cairo_t* cr, int w, int h, int) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 0.3, 0.6, 0.9, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.4, 0.7, 1, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.15, 0);
    cairo_line_to(cr, w * 0.85, 0);
    cairo_line_to(cr, w * 0.5, h);
    cairo_close_path(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace

std::vector<ArtFamily> bulletArt() {
    return {{"res/bullet/bullet_{}.png", {40, 40}, paintBullet, bulletSize},
            {"res/bullet/blast.png", {96, 96}, paintBlast},
            {"res/bullet/trail.png", {24, 96}, paintTrail}};
}

}  // namespace sky::art
