// Obstacles: round balls stacked from several pictures by their layouts (a glassy baseboard,
// one or two spinning patterns, an inner circle, the outer ring on top), each in 8 colour
// sets. The outer ring is 200 pixels wide: its width is the size of the physics body.
// Patterns are drawn light on the baseboard without ink, so that only the ring carries the
// outline and the life number in the middle stays readable.
#include <cmath>

#include "Draw.h"
#include "Painter.h"

namespace sky::art {
namespace {

// Picture sizes in pixels, used only in the table at the end. The painters measure from w, but
// their line widths and dots are fixed pixel counts and do not grow with these sizes.
constexpr int kBall = 200;
constexpr int kPattern = 170;
constexpr int kInner = 120;

// Sets the current source and leaves the filling to the caller. The gradient starts up and to the
// left of the centre, which makes a flat disc look like a ball lit from there: with r = 90 the
// bright spot lies 22.5 pixels left and 27 up.
void radial(cairo_t* cr, double cx, double cy, double r, Rgb inner, double aIn, Rgb outer, double aOut) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.25, cy - r * 0.3, r * 0.05, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, inner.r, inner.g, inner.b, aIn);
    cairo_pattern_add_color_stop_rgba(g, 1, outer.r, outer.g, outer.b, aOut);
    cairo_set_source(cr, g);
    // The context holds its own reference to the gradient, so it can be released before the fill.
    cairo_pattern_destroy(g);
}

// Light fill with a slightly darker edge line in the ball's own colour.
void patternFill(cairo_t* cr, Rgb c, double alpha = 0.85) {
    setSource(cr, shade(c, 0.55), alpha);
    // The path must survive the fill because the edge line below strokes the same path. alpha
    // applies to the fill alone; the edge keeps its own 0.7.
    cairo_fill_preserve(cr);
    setSource(cr, shade(c, -0.35), 0.7);
    setLineWidthPx(cr, kOutlineSmall);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void paintStroke(cairo_t* cr, int w, int, int k) {
    Rgb c = obstacleColour(k);
    // Half an outline plus one pixel is kept free, so that the ink line centred on the edge is not
    // cut off by the picture's border.
    double cx = w / 2.0, r = w / 2.0 - kOutline / 2 - 1;
    const double ring = 15;
    // Under the even-odd rule the two circles leave just the 15 pixel band between them filled,
    // and the middle stays transparent for the pictures stacked below.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    circle(cr, cx, cx, r);
    circle(cr, cx, cx, r - ring);
    fillInkV(cr, shade(c, 0.3), shade(c, -0.25), 0, w);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // A bright rim on the upper left, as if lit from there, and the glassy reflection inside.
    shineArc(cr, cx, cx, r - ring / 2, 5, 0.75);
    cairo_save(cr);
    // The clip is needed by the crescent below. Its second circle is shifted by (10, 12), about
    // 15.6 pixels, but is only 4 smaller, so it sticks out some 11.6 pixels at the lower right.
    // Even-odd would fill that part as well; the clip cuts it away and leaves the upper left
    // sliver.
    circle(cr, cx, cx, r - ring - kOutline / 2);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    circle(cr, cx, cx, r - ring);
    circle(cr, cx + 10, cx + 12, r - ring - 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    // Undoes the clip and also brings back the winding rule, which was set before the save.
    cairo_restore(cr);
}

void paintHyaline(cairo_t* cr, int w, int, int k) {
    Rgb c = obstacleColour(k);
    double cx = w / 2.0;
    // At 200 pixels the radius is 90, while the ring of paintStroke has its inner edge at 84 minus
    // half an outline. The disc therefore reaches under the ring and no gap shows between them.
    circle(cr, cx, cx, w / 2.0 - 10);
    radial(cr, cx, cx, w / 2.0 - 10, shade(c, 0.4), 0.8, shade(c, -0.2), 0.9);
    cairo_fill(cr);
}

void paintShine(cairo_t* cr, int w, int, int k) {
    Rgb c = obstacleColour(k);
    double cx = w / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cx, 0, cx, cx, cx);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 0.45, shade(c, 0.6).r, shade(c, 0.6).g, shade(c, 0.6).b, 0.55);
    // The last stop has alpha 0 exactly at the circle's edge, so the glow fades out without a
    // visible border.
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    circle(cr, cx, cx, cx);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void paintHexagram(cairo_t* cr, int w, int, int k) {
    Rgb c = obstacleColour(k);
    double cx = w / 2.0, r = w / 2.0 - 6;
    for (int t = 0; t < 2; ++t) {
        std::vector<Pt> tri;
        for (int i = 0; i < 3; ++i) {
            // y grows downwards, so -M_PI / 2 is the top. The first triangle points up, and t = 1
            // adds half a turn to make the second point down.
            double a = -M_PI / 2 + t * M_PI + i * 2 * M_PI / 3;
            tri.push_back({cx + r * std::cos(a), cx + r * std::sin(a)});
        }
        polygon(cr, tri);
        setSource(cr, shade(c, 0.6), 0.8);
        setLineWidthPx(cr, 9);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 6; ++i) {
        // Steps of 60 degrees from the top hit the tips of both triangles in turn. The dots are
        // drawn after the triangles and so cover their corners.
        double a = -M_PI / 2 + i * M_PI / 3;
        circle(cr, cx + r * std::cos(a), cx + r * std::sin(a), 7);
        patternFill(cr, c, 0.95);
    }
}

void paintFlower(cairo_t* cr, int w, int, int k) {
    Rgb c = obstacleColour(k);
    double cx = w / 2.0;
    for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cx);
        cairo_rotate(cr, i * M_PI / 4);
        cairo_translate(cr, 0, -w * 0.31);
        // The unit circle becomes an upright ellipse. At w = 170 its middle is 52.7 pixels from
        // the centre and its half-height 25.5, so each petal spans about 27 to 78 pixels outwards.
        cairo_scale(cr, w * 0.085, w * 0.15);
        circle(cr, 0, 0, 1);
        // The path outlives the restore, since cairo does not save it with the state. Restoring
        // before patternFill keeps the edge line from being squeezed by the petal's scale.
        cairo_restore(cr);
        patternFill(cr, c, 0.8);
    }
}

void paintTriangle(cairo_t* cr, int w, int, int k) {
    Rgb c = obstacleColour(k);
    double cx = w / 2.0, r = w / 2.0 - 8;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Both triangles go into one path, so the even-odd rule cuts the smaller out of the larger and
    // patternFill edges the frame inside and out.
    for (double rr : {r, r * 0.62}) {
        std::vector<Pt> tri;
        for (int i = 0; i < 3; ++i) {
            double a = -M_PI / 2 + i * 2 * M_PI / 3;
            tri.push_back({cx + rr * std::cos(a), cx + rr * std::sin(a)});
        }
        polygon(cr, tri);
    }
    patternFill(cr, c, 0.75);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// The dark pattern: a saw-toothed ring in a deep tone of the set.
void paintBlack(cairo_t* cr, int w, int, int k) {
    Rgb c = obstacleColour(k);
    double cx = w / 2.0;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    starPath(cr, cx, cx, w / 2.0 - 4, w * 0.36, 14);
    // The circle punches the hole under the even-odd rule. At w = 170 the notches between the
    // teeth go in to 61.2 and the hole reaches 45.9; the dots below sit at 53.55, midway in that
    // band.
    circle(cr, cx, cx, w * 0.27);
    setSource(cr, shade(c, -0.62), 0.8);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int i = 0; i < 7; ++i) {
        double a = i * 2 * M_PI / 7;
        circle(cr, cx + std::cos(a) * w * 0.315, cx + std::sin(a) * w * 0.315, 4);
        setSource(cr, shade(c, 0.5), 0.9);
        cairo_fill(cr);
    }
}

void paintSix(cairo_t* cr, int w, int, int k) {
    Rgb c = obstacleColour(k);
    double cx = w / 2.0;
    for (double r : {w / 2.0 - 4, w * 0.3}) {
        std::vector<Pt> hexagon;
        for (int i = 0; i < 6; ++i) {
            double a = i * M_PI / 3;
            hexagon.push_back({cx + r * std::cos(a), cx + r * std::sin(a)});
        }
        polygon(cr, hexagon);
        // Tells the outer hexagon from the inner one by size: at w = 120 the radii are 56 and 36
        // and the limit is 48. The outer radius passes only while w is above 40.
        if (r > w * 0.4) {
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, w);
            Rgb t = shade(c, 0.5), b = shade(c, 0.05);
            cairo_pattern_add_color_stop_rgba(g, 0, t.r, t.g, t.b, 0.9);
            cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, 0.9);
            cairo_set_source(cr, g);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(g);
            setSource(cr, shade(c, -0.35), 0.75);
            setLineWidthPx(cr, kOutlineSmall);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        } else {
            setSource(cr, palette::white, 0.35);
            cairo_fill(cr);
        }
    }
}

// Rock shards scattered round the centre; each set has its own scatter, always the same.
void paintIrregular(cairo_t* cr, int w, int, int k) {
    Rgb c = obstacleColour(k);
    double cx = w / 2.0;
    for (int s = 0; s < 7; ++s) {
        // The shards are about 0.9 radians apart. The hash depends only on its arguments, set and
        // shard among them, and the last argument keeps distance, size, corner count and corner
        // radius from sharing one value.
        double a = s * 2 * M_PI / 7 + hash01(k, s) * 0.5;
        double d = w * (0.27 + 0.1 * hash01(k, s, 1));
        double size = w * (0.07 + 0.05 * hash01(k, s, 2));
        std::vector<Pt> shard;
        int corners = 5 + static_cast<int>(hash01(k, s, 3) * 3);
        for (int i = 0; i < corners; ++i) {
            double b = i * 2 * M_PI / corners;
            // s * 16 + i gives each corner its own number across the shards, as long as a shard
            // has no more than 16 corners.
            double rr = size * (0.65 + 0.45 * hash01(k, s * 16 + i, 4));
            shard.push_back(
                {cx + std::cos(a) * d + std::cos(b) * rr, cx + std::sin(a) * d + std::sin(b) * rr});
        }
        polygon(cr, shard);
        patternFill(cr, c, 0.8);
    }
}

void paintStarBall(cairo_t* cr, int w, int, int) {
    double cx = w / 2.0, r = w / 2.0 - kOutline / 2 - 1;
    circle(cr, cx, cx, r);
    radial(cr, cx, cx, r, hex(0xfff0a0), 1.0, hex(0xf0a020), 1.0);
    cairo_fill_preserve(cr);
    strokeInk(cr);
    // The same 15 pixels as the ring in paintStroke, drawn here as a line on the disc instead of a
    // cut-out.
    circle(cr, cx, cx, r - 15);
    setSource(cr, hex(0xc07a10), 0.8);
    setLineWidthPx(cr, kOutlineSmall);
    cairo_stroke(cr);
    shineArc(cr, cx, cx, r - 8, 6, 0.8);
}

void paintStarPattern(cairo_t* cr, int w, int, int) {
    double cx = w / 2.0;
    starPath(cr, cx, cx, w / 2.0 - 4, w * 0.22, 5);
    setSource(cr, palette::white, 0.9);
    cairo_fill_preserve(cr);
    setSource(cr, hex(0xd08a10), 0.8);
    setLineWidthPx(cr, kOutlineSmall);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

}  // namespace

// Keys with "{}" pass the number from the file name to the painter as the colour set. The two star
// pictures are single files with fixed colours, and their painters ignore the index.
std::vector<ArtFamily> obstacleArt() {
    return {{"res/obstacle/stroke_{}.png", {kBall, kBall}, paintStroke},
            {"res/obstacle/hyaline_{}.png", {kBall, kBall}, paintHyaline},
            {"res/obstacle/shine_{}.png", {kInner, kInner}, paintShine},
            {"res/obstacle/hexagram_{}.png", {kPattern, kPattern}, paintHexagram},
            {"res/obstacle/flower_{}.png", {kPattern, kPattern}, paintFlower},
            {"res/obstacle/triangle_{}.png", {kPattern, kPattern}, paintTriangle},
            {"res/obstacle/black_{}.png", {kPattern, kPattern}, paintBlack},
            {"res/obstacle/six_{}.png", {kInner, kInner}, paintSix},
            {"res/obstacle/irregular_{}.png", {kPattern, kPattern}, paintIrregular},
            {"res/obstacle/star_ball.png", {kBall, kBall}, paintStarBall},
            {"res/obstacle/star_pattern.png", {130, 130}, paintStarPattern}};
}

}  // namespace sky::art
