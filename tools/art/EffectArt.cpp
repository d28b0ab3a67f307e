// Effects: the aim marker, the three twelve-frame animations, the coin particle and the light
// rays behind rewards. Frames are numbered 10001 to 10012; t runs from 0 on the first frame to
// 1 on the last.
#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "Painter.h"

namespace sky::art {
namespace {

double frameTime(int frame) {
    return (std::max(10001, std::min(10012, frame)) - 10001) / 11.0;
}

double easeOut(double t) {
    return 1 - (1 - t) * (1 - t);
}

// The aim marker: a ring with four ticks and a centre dot, white on an ink outline so it
// reads over both the dark sky and the bright balls.
void paintAim(cairo_t* cr, int w, int, int) {
    double c = w / 2.0, r = w * 0.34;
    auto marks = [&](Rgb colour, double width) {
        cairo_new_path(cr);
        circle(cr, c, c, r);
        setSource(cr, colour);
        setLineWidthPx(cr, width);
        cairo_stroke(cr);
        for (int i = 0; i < 4; ++i) {
            double a = i * M_PI / 2;
            line(cr,
                 {{c + std::cos(a) * (r - 12), c + std::sin(a) * (r - 12)},
                  {c + std::cos(a) * (w / 2.0 - 6), c + std::sin(a) * (w / 2.0 - 6)}},
                 colour, width);
        }
        circle(cr, c, c, width * 0.9);
        setSource(cr, colour);
        cairo_fill(cr);
    };
    marks(palette::ink, 6 + 2 * kOutlineSmall);
    marks(palette::white, 6);
}

// New turret: a golden burst ring that expands and fades, with sparkles flying out.
void paintNewTurret(cairo_t* cr, int w, int, int frame) {
    double t = frameTime(frame), c = w / 2.0, e = easeOut(t);
    double fade = 1 - t;
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, w / 2.0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.8 * fade);
    cairo_pattern_add_color_stop_rgba(g, 0.5 * (0.3 + e), 1, 0.85, 0.35, 0.5 * fade);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.8, 0.3, 0);
    circle(cr, c, c, w / 2.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    circle(cr, c, c, (0.15 + 0.3 * e) * w);
    setSource(cr, hex(0xfff0a0), fade);
    setLineWidthPx(cr, 8 * (1 - 0.7 * t) + 1);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4 + 0.2;
        double d = (0.12 + 0.34 * e) * w;
        starPath(cr, c + std::cos(a) * d, c + std::sin(a) * d, 9 * (1 - 0.6 * t), 3 * (1 - 0.6 * t), 4);
        setSource(cr, palette::white, fade);
        cairo_fill(cr);
    }
}

// Level-up light: a diagonal shine band that sweeps across the button, inside its pill shape.
void paintLevelUpLight(cairo_t* cr, int w, int h, int frame) {
    double t = frameTime(frame);
    cairo_save(cr);
    roundedRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2.0);
    cairo_clip(cr);
    double x = -w * 0.3 + t * w * 1.6;
    cairo_pattern_t* g = cairo_pattern_create_linear(x - 50, 0, x + 50, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_move_to(cr, x - 40, h);
    cairo_line_to(cr, x + 10, 0);
    cairo_line_to(cr, x + 60, 0);
    cairo_line_to(cr, x + 10, h);
    cairo_close_path(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A soft glow all round that peaks in the middle of the pass.
    roundedRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2.0);
    setSource(cr, hex(0xfff4b0), 0.5 * std::sin(t * M_PI));
    setLineWidthPx(cr, 10);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Sign-in stamp: a green badge pops in with a small overshoot, then the check mark is drawn.
void paintSignIn(cairo_t* cr, int w, int, int frame) {
    double t = frameTime(frame), c = w / 2.0;
    double pop = std::min(1.0, t / 0.45);
    double scale = pop < 1 ? 1.25 * easeOut(pop) : 1.0 + 0.25 * std::max(0.0, 1 - (t - 0.45) / 0.2);
    scale = std::min(scale, 1.25);
    double r = w * 0.35 * scale;
    circle(cr, c, c, r);
    fillInkV(cr, shade(palette::green, 0.3), shade(palette::green, -0.2), c - r, c + r);
    shineArc(cr, c, c, r * 0.78, 6, 0.6);
    double draw = std::max(0.0, std::min(1.0, (t - 0.4) / 0.6));
    if (draw <= 0) return;
    std::vector<Pt> check = {
        {c - r * 0.45, c + r * 0.02}, {c - r * 0.1, c + r * 0.36}, {c + r * 0.5, c - r * 0.3}};
    // The stroke grows along its two legs.
    double len1 = std::hypot(check[1].x - check[0].x, check[1].y - check[0].y);
    double len2 = std::hypot(check[2].x - check[1].x, check[2].y - check[1].y);
    double at = draw * (len1 + len2);
    std::vector<Pt> part = {check[0]};
    if (at <= len1) {
        double f = at / len1;
        part.push_back(
            {check[0].x + (check[1].x - check[0].x) * f, check[0].y + (check[1].y - check[0].y) * f});
    } else {
        double f = (at - len1) / len2;
        part.push_back(check[1]);
        part.push_back(
            {check[1].x + (check[2].x - check[1].x) * f, check[1].y + (check[2].y - check[1].y) * f});
    }
    line(cr, part, palette::ink, 16 + 2 * kOutlineSmall);
    line(cr, part, palette::white, 16);
}

void paintParticleCoin(cairo_t* cr, int w, int, int) {
    coin(cr, w / 2.0, w / 2.0, w / 2.0 - 2, kOutlineSmall);
}

// Light rays behind a reward: soft wedges fading outwards.
void paintLightRays(cairo_t* cr, int w, int, int) {
    double c = w / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.97, 0.75, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.5, 0);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, c, a - 0.13, a + 0.13);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, g);
    cairo_fill(cr);
    circle(cr, c, c, c * 0.45);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace

std::vector<ArtFamily> effectArt() {
    return {{"res/hud/aim.png", {120, 120}, paintAim},
            {"res/anim/frame/new_turret/{}.png", {128, 128}, paintNewTurret},
            {"res/anim/frame/hud_level_up_light/{}.png", {300, 110}, paintLevelUpLight},
            {"res/anim/frame/sign_in/{}.png", {180, 180}, paintSignIn},
            {"res/anim/particle/coin.png", {40, 40}, paintParticleCoin},
            {"res/common/light_rays.png", {640, 640}, paintLightRays}};
}

}  // namespace sky::art
