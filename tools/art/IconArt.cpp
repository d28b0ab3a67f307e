// Icons of every screen: currencies, buffs, round badge buttons, the piggy bank, gifts, the
// UFO and the settings switches. Line glyphs are white strokes on an ink stroke, so they keep
// the outline of everything else.
#include <cmath>

#include "Draw.h"
#include "Painter.h"

namespace sky::art {
namespace {

// Strokes the same points twice, first in ink at widthPx + 2 * kOutline and then in the colour at
// widthPx, so kOutline pixels of ink stay visible along either side. The order matters, as the
// wider stroke would cover the narrower one.
void glyph(cairo_t* cr, const std::vector<Pt>& pts, double widthPx, Rgb colour = palette::white) {
    line(cr, pts, palette::ink, widthPx + 2 * kOutline);
    line(cr, pts, colour, widthPx);
}

// A round badge filling the picture: the base of the close, back, plus and check icons.
void badge(cairo_t* cr, int w, Rgb colour) {
    // An outline is centred on its path, so half of kOutline falls outside the radius. Taking off
    // that half and one more pixel keeps the rim inside the picture instead of being cut flat at
    // the edges.
    double c = w / 2.0, r = w / 2.0 - kOutline / 2 - 1;
    circle(cr, c, c, r);
    fillInkV(cr, shade(colour, 0.25), shade(colour, -0.15), 0, w);
    shineArc(cr, c, c, r * 0.78, 5, 0.55);
}

void paintAccelerate(cairo_t* cr, int w, int h, int) {
    polygon(cr, {{w * 0.58, h * 0.05},
                 {w * 0.2, h * 0.56},
                 {w * 0.46, h * 0.56},
                 {w * 0.38, h * 0.95},
                 {w * 0.8, h * 0.42},
                 {w * 0.53, h * 0.42}});
    // Round joins must be set before the fill that also draws the outline; mitred joins would
    // stretch into spikes at the bolt's sharp tips.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillInkV(cr, hex(0xfff27a), hex(0xffa21f), 0, h);
}

void paintMerge(cairo_t* cr, int w, int h, int) {
    Rgb c = hex(0x5ce08a);
    std::vector<Pt> left = {{w * 0.22, h * 0.88}, {w * 0.22, h * 0.66}, {w * 0.5, h * 0.46}};
    std::vector<Pt> right = {{w * 0.78, h * 0.88}, {w * 0.78, h * 0.66}, {w * 0.5, h * 0.46}};
    std::vector<Pt> stem = {{w * 0.5, h * 0.46}, {w * 0.5, h * 0.3}};
    std::vector<Pt> head = {{w * 0.5, h * 0.08}, {w * 0.76, h * 0.36}, {w * 0.24, h * 0.36}};
    // Two passes over the whole arrow: ink for every part, then colour for every part. Finishing
    // the parts one at a time would leave ink lines across the joints where the branches, stem and
    // head meet.
    for (int pass = 0; pass < 2; ++pass) {
        Rgb colour = pass == 0 ? palette::ink : c;
        double width = pass == 0 ? 16 + 2 * kOutline : 16;
        line(cr, left, colour, width);
        line(cr, right, colour, width);
        line(cr, stem, colour, width);
        polygon(cr, head);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setSource(cr, colour);
        if (pass == 0) {
            // The stroke straddles the edge of the head, so a width of 2 * kOutline shows kOutline
            // outside it, the same rim the wider lines have. The preserve call keeps the path for
            // the fill below.
            setLineWidthPx(cr, 2 * kOutline);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
}

void paintCoin(cairo_t* cr, int w, int, int) {
    coin(cr, w / 2.0, w / 2.0, w / 2.0 - 4, kOutline);
}
void paintStar(cairo_t* cr, int w, int, int) {
    star(cr, w / 2.0, w / 2.0 + 3, w / 2.0 - 5, kOutline);
}

void paintCoinPile(cairo_t* cr, int w, int h, int) {
    // Back stacks first, each coin seen slightly from above.
    struct Stack {
        double x, coins;
    };
    for (Stack s : {Stack{0.3, 5}, Stack{0.7, 4}, Stack{0.5, 7}}) {
        for (int i = 0; i < s.coins; ++i) {
            // Coins go from the bottom up, so a higher coin hides part of the one below. In the
            // 220 x 180 picture the seventh coin of the middle stack is centred at 180 - 28 - 6 *
            // 14 = 68. The steps are fixed pixels and don't follow a new picture size.
            double cx = w * s.x, cy = h - 28 - i * 14;
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, 1, 0.45);
            circle(cr, 0, 0, 40);
            // Cairo keeps the path across a restore but drops the scale, so the circle stays an
            // ellipse while its outline is drawn with an even width. The half height is 40 * 0.45
            // = 18, which the gradient bounds below repeat.
            cairo_restore(cr);
            fillInkV(cr, hex(0xffd95a), hex(0xe8900f), cy - 18, cy + 18);
        }
    }
    coin(cr, w * 0.2, h - 36, 30, kOutline);
    coin(cr, w * 0.82, h - 34, 26, kOutline);
}

void videoShape(cairo_t* cr, int w, int h, double outline) {
    // Half the outline is added to the margin, so the outer edge of the ink lies w * 0.05 from the
    // sides with the large and the small outline alike.
    const double o = outline / 2 + w * 0.05;
    roundedRect(cr, o, h * 0.18, w - 2 * o, h * 0.64, w * 0.16);
    fillInkV(cr, hex(0xff6b73), hex(0xd83045), 0, h, outline);
    polygon(cr, {{w * 0.42, h * 0.34}, {w * 0.68, h * 0.5}, {w * 0.42, h * 0.66}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillInk(cr, palette::white, kOutlineSmall);
}

void paintVideo(cairo_t* cr, int w, int h, int) {
    videoShape(cr, w, h, kOutline);
}

void lockShape(cairo_t* cr, int w, int h, double outline) {
    double bw = w * 0.68, bh = h * 0.46, bx = (w - bw) / 2, by = h * 0.44;
    cairo_new_path(cr);
    // From pi to 2 * pi is the upper half circle, since y points down. Its ends lie 2 pixels below
    // the top of the body, which is painted afterwards and hides the butt caps.
    cairo_arc(cr, w / 2.0, by + 2, w * 0.2, M_PI, 2 * M_PI);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    setSource(cr, palette::ink);
    setLineWidthPx(cr, w * 0.11 + 2 * outline);
    cairo_stroke_preserve(cr);
    setSource(cr, hex(0xb8c0d0));
    setLineWidthPx(cr, w * 0.11);
    cairo_stroke(cr);
    roundedRect(cr, bx, by, bw, bh, w * 0.1);
    fillInkV(cr, hex(0xffd75a), hex(0xf09a18), by, by + bh, outline);
    circle(cr, w / 2.0, by + bh * 0.42, w * 0.07);
    setSource(cr, palette::ink);
    cairo_fill(cr);
    roundedRect(cr, w / 2.0 - w * 0.03, by + bh * 0.45, w * 0.06, bh * 0.3, w * 0.03);
    cairo_fill(cr);
}

void paintLock(cairo_t* cr, int w, int h, int) {
    lockShape(cr, w, h, kOutline);
}

// The shop's small mode icons, with the small outline.
void paintSmallStars(cairo_t* cr, int w, int, int) {
    star(cr, w * 0.36, w * 0.42, w * 0.28, kOutlineSmall);
    star(cr, w * 0.64, w * 0.6, w * 0.3, kOutlineSmall);
}
void paintSmallVideo(cairo_t* cr, int w, int h, int) {
    videoShape(cr, w, h, kOutlineSmall);
}
void paintSmallLock(cairo_t* cr, int w, int h, int) {
    lockShape(cr, w, h, kOutlineSmall);
}

void paintClose(cairo_t* cr, int w, int, int) {
    badge(cr, w, palette::red);
    double a = w * 0.32, b = w * 0.68;
    glyph(cr, {{a, a}, {b, b}}, w * 0.12);
    glyph(cr, {{b, a}, {a, b}}, w * 0.12);
}

void paintBack(cairo_t* cr, int w, int, int) {
    badge(cr, w, palette::blue);
    // One polyline of three points, so the corner of the arrow is a join within a single stroke
    // and no ink line crosses it.
    glyph(cr, {{w * 0.56, w * 0.28}, {w * 0.34, w * 0.5}, {w * 0.56, w * 0.72}}, w * 0.12);
}

void paintPlus(cairo_t* cr, int w, int, int) {
    badge(cr, w, palette::green);
    glyph(cr, {{w * 0.5, w * 0.28}, {w * 0.5, w * 0.72}}, w * 0.13);
    glyph(cr, {{w * 0.28, w * 0.5}, {w * 0.72, w * 0.5}}, w * 0.13);
}

void paintCheck(cairo_t* cr, int w, int, int) {
    badge(cr, w, palette::green);
    glyph(cr, {{w * 0.3, w * 0.52}, {w * 0.45, w * 0.67}, {w * 0.72, w * 0.36}}, w * 0.12);
}

// The first-run guide's pointing hand, fingertip at the top left corner (the point it shows).
void paintGuideHand(cairo_t* cr, int w, int h, int) {
    cairo_save(cr);
    cairo_scale(cr, w / 100.0, h / 120.0);
    // These three calls turn the hand by -0.45 radians, about 26 degrees anticlockwise on screen,
    // round the point (50, 62). The fingertip, drawn at (45, 8), ends up near (22, 16). The scale
    // above lets the numbers be written for a 100 x 120 picture.
    cairo_translate(cr, 50, 62);
    cairo_rotate(cr, -0.45);
    cairo_translate(cr, -50, -62);
    cairo_new_path(cr);
    roundedRect(cr, 36, 8, 18, 62, 9);    // the pointing finger
    roundedRect(cr, 30, 52, 44, 52, 16);  // the palm and folded fingers
    roundedRect(cr, 18, 62, 20, 30, 10);  // the thumb
    // The finger, palm and thumb overlap within one path. The winding rule fills the overlaps,
    // where the even-odd rule would leave holes in them.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    shadow(cr, 4);
    fillInkV(cr, hex(0xffffff), hex(0xdfe4ef), 0, 110);
    for (double y : {64.0, 76.0, 88.0}) line(cr, {{56, y}, {70, y}}, palette::ink, 2.5, 0.5);
    cairo_restore(cr);
}

void paintSettings(cairo_t* cr, int w, int, int) {
    double c = w / 2.0;
    // With the even-odd rule the inner circle added below, lying inside the gear's outline,
    // becomes a hole instead of being filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_new_path(cr);
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        // Four points a tooth, 32 in all, 11.25 degrees apart and turned back by half a step.
        // Points 0 and 1 lie at -5.625 and 5.625 degrees on the outer radius and form a tooth
        // centred on 0; points 2 and 3, at 16.875 and 28.125, form the gap. The next tooth is
        // centred on 45 degrees.
        double a = i * 2 * M_PI / (teeth * 4) - M_PI / (teeth * 4);
        double r = (i % 4 < 2) ? w * 0.45 : w * 0.35;
        if (i == 0)
            cairo_move_to(cr, c + r * std::cos(a), c + r * std::sin(a));
        else
            cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
    }
    cairo_close_path(cr);
    circle(cr, c, c, w * 0.15);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillInkV(cr, hex(0xd6dcea), hex(0x8690aa), 0, w);
}

void paintShop(cairo_t* cr, int w, int h, int) {
    // A shop front: striped awning over a counter.
    Rgb wall = hex(0xfff3dc);
    roundedRect(cr, w * 0.16, h * 0.42, w * 0.68, h * 0.48, 8);
    fillInk(cr, wall);
    roundedRect(cr, w * 0.4, h * 0.58, w * 0.2, h * 0.32, 5);
    fillInk(cr, hex(0x5aa8ff), kOutlineSmall);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.16, h * 0.14);
    cairo_line_to(cr, w * 0.84, h * 0.14);
    cairo_line_to(cr, w * 0.94, h * 0.42);
    cairo_line_to(cr, w * 0.06, h * 0.42);
    cairo_close_path(cr);
    fillInk(cr, palette::red);
    for (int i = 0; i < 4; ++i) {
        // The awning's top edge is 0.68 wide, or four slots of 0.17. A stripe fills half a slot,
        // 0.085, and the 0.0425 offset centres it.
        double x0 = 0.16 + i * 0.17 + 0.0425, x1 = x0 + 0.085;
        // The lower corners move away from the middle in proportion to their distance from it, so
        // the stripes fan out with the awning. The first left corner goes from 0.2025 at the top
        // to 0.2025 - 0.2975 * 0.36 = 0.095 at the bottom, still inside the awning's own corner at
        // 0.06.
        polygon(cr, {{w * x0, h * 0.14},
                     {w * x1, h * 0.14},
                     {w * (x1 + (x1 - 0.5) * 0.36), h * 0.42},
                     {w * (x0 + (x0 - 0.5) * 0.36), h * 0.42}});
        setSource(cr, palette::white);
        cairo_fill(cr);
    }
    // The stripes have covered the inner half of the awning's outline at the top and bottom, so
    // the same shape is traced again and stroked last.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.16, h * 0.14);
    cairo_line_to(cr, w * 0.84, h * 0.14);
    cairo_line_to(cr, w * 0.94, h * 0.42);
    cairo_line_to(cr, w * 0.06, h * 0.42);
    cairo_close_path(cr);
    strokeInk(cr);
}

void paintPiggy(cairo_t* cr, int w, int h, int) {
    Rgb pink = hex(0xff9cc4);
    // Legs and ears behind the body.
    for (double x : {0.3, 0.62}) {
        roundedRect(cr, w * x, h * 0.62, w * 0.12, h * 0.26, 8);
        fillInk(cr, shade(pink, -0.12));
    }
    polygon(cr, {{w * 0.32, h * 0.3}, {w * 0.36, h * 0.1}, {w * 0.5, h * 0.26}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillInk(cr, shade(pink, -0.1));
    cairo_save(cr);
    cairo_translate(cr, w * 0.48, h * 0.5);
    cairo_scale(cr, w * 0.38, h * 0.3);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    fillInkV(cr, shade(pink, 0.3), shade(pink, -0.1), h * 0.2, h * 0.8);
    cairo_save(cr);
    // The snout is centred on the body's right end, 0.48 + 0.38 = 0.86 of the width, and painted
    // after it so that its whole outline shows.
    cairo_translate(cr, w * 0.86, h * 0.52);
    cairo_scale(cr, w * 0.08, h * 0.1);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    fillInk(cr, shade(pink, -0.05));
    for (double dy : {-0.035, 0.035}) {
        circle(cr, w * 0.86, h * (0.52 + dy), w * 0.015);
        setSource(cr, shade(pink, -0.5));
        cairo_fill(cr);
    }
    circle(cr, w * 0.66, h * 0.42, w * 0.03);
    setSource(cr, palette::ink);
    cairo_fill(cr);
    roundedRect(cr, w * 0.36, h * 0.27, w * 0.2, h * 0.05, 4);
    setSource(cr, shade(pink, -0.55));
    cairo_fill(cr);
    shineArc(cr, w * 0.48, h * 0.5, w * 0.3, 5, 0.5);
}

void giftBox(cairo_t* cr, int w, int h, Rgb box, Rgb ribbon) {
    double bx = w * 0.14, bw = w * 0.72, by = h * 0.42, bh = h * 0.5;
    // Bow loops behind the lid.
    for (double s : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, w * 0.5 + s * w * 0.14, h * 0.26);
        cairo_rotate(cr, s * 0.5);
        cairo_scale(cr, w * 0.15, h * 0.1);
        circle(cr, 0, 0, 1);
        cairo_restore(cr);
        fillInk(cr, ribbon);
    }
    roundedRect(cr, bx, by, bw, bh, 10);
    fillInkV(cr, shade(box, 0.15), shade(box, -0.2), by, by + bh);
    // The lid is wider than the box by 0.05 w on either side and ends at 0.46 of the height, over
    // the box's top edge at 0.42, so it must be painted after the box.
    roundedRect(cr, bx - w * 0.05, h * 0.3, bw + w * 0.1, h * 0.16, 10);
    fillInkV(cr, shade(box, 0.35), box, h * 0.3, h * 0.46);
    // The ribbon runs from the lid's top at 0.3 to the box's bottom at 0.42 + 0.5 = 0.92. The knot
    // then covers the place where it meets the loops, and the gloss lies over both lid and ribbon.
    cairo_rectangle(cr, w * 0.44, h * 0.3, w * 0.12, h * 0.62);
    fillInk(cr, ribbon, kOutlineSmall);
    circle(cr, w * 0.5, h * 0.28, w * 0.07);
    fillInk(cr, shade(ribbon, 0.1));
    glossBand(cr, bx - w * 0.05, h * 0.3, bw + w * 0.1, h * 0.16, 10, 0.4);
}

void paintGift(cairo_t* cr, int w, int h, int) {
    giftBox(cr, w, h, palette::purple, palette::gold);
}
void paintCaseBlue(cairo_t* cr, int w, int h, int) {
    giftBox(cr, w, h, hex(0x3d8ef0), hex(0xffd23f));
}
void paintCaseRed(cairo_t* cr, int w, int h, int) {
    giftBox(cr, w, h, hex(0xf0484e), hex(0xffd23f));
}

void paintDebug(cairo_t* cr, int w, int, int) {
    Rgb c = hex(0x7ad35a);
    for (int i = 0; i < 3; ++i) {
        double y = w * (0.42 + i * 0.14);
        // Two crossed lines make a pair of legs, with ends 6 pixels above and below y on both
        // sides. The body is painted over the crossings and spans 0.28 to 0.72 of the width, so
        // the legs show from there out to 0.16 and 0.84.
        line(cr, {{w * 0.16, y - 6}, {w * 0.84, y + 6}}, palette::ink, 5);
        line(cr, {{w * 0.84, y - 6}, {w * 0.16, y + 6}}, palette::ink, 5);
    }
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, w * 0.56);
    cairo_scale(cr, w * 0.22, w * 0.3);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    fillInkV(cr, shade(c, 0.25), shade(c, -0.2), w * 0.26, w * 0.86);
    circle(cr, w * 0.5, w * 0.24, w * 0.13);
    fillInk(cr, shade(c, -0.25));
    line(cr, {{w * 0.5, w * 0.34}, {w * 0.5, w * 0.84}}, palette::ink, 3);
}

void paintUfo(cairo_t* cr, int w, int h, int) {
    // Dome, then the saucer with its lights, then a soft beam glow underneath.
    cairo_pattern_t* beam = cairo_pattern_create_linear(0, h * 0.6, 0, h);
    // The beam fades from an alpha of 0.45 to 0 at the picture's bottom edge. It is painted first,
    // so the saucer covers its upper end at 0.66 of the height.
    cairo_pattern_add_color_stop_rgba(beam, 0, 0.55, 1, 0.85, 0.45);
    cairo_pattern_add_color_stop_rgba(beam, 1, 0.55, 1, 0.85, 0);
    polygon(cr, {{w * 0.38, h * 0.66}, {w * 0.62, h * 0.66}, {w * 0.74, double(h)}, {w * 0.26, double(h)}});
    cairo_set_source(cr, beam);
    cairo_fill(cr);
    cairo_pattern_destroy(beam);
    cairo_new_path(cr);
    cairo_arc(cr, w * 0.5, h * 0.44, w * 0.2, M_PI, 2 * M_PI);
    // Closes the half circle with a flat edge at 0.44 of the height, which the saucer, spanning
    // 0.33 to 0.67, later hides.
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(w * 0.3, h * 0.2, w * 0.7, h * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.8, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.25, 0.7, 0.9, 0.95);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    strokeInk(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, h * 0.5);
    cairo_scale(cr, w * 0.46, h * 0.17);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    fillInkV(cr, hex(0xd8def0), hex(0x7d88a8), h * 0.33, h * 0.67);
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, h * 0.58);
    cairo_scale(cr, w * 0.26, h * 0.08);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    fillInk(cr, hex(0x5a6585), kOutlineSmall);
    for (int i = 0; i < 5; ++i) {
        double x = w * (0.22 + i * 0.14);
        // A half sine bends the row of lights to follow the front of the saucer: y is about 0.519
        // of the height for the outer two and 0.56 for the middle one.
        double y = h * (0.5 + 0.06 * std::sin(M_PI * (i + 0.5) / 5));
        circle(cr, x, y, 7);
        fillInk(cr, i % 2 ? hex(0xffe066) : hex(0xff6fd0), kOutlineSmall);
    }
    shineArc(cr, w * 0.5, h * 0.44, w * 0.15, 5, 0.8);
}

void speaker(cairo_t* cr, int w) {
    polygon(cr, {{w * 0.2, w * 0.4},
                 {w * 0.34, w * 0.4},
                 {w * 0.52, w * 0.24},
                 {w * 0.52, w * 0.76},
                 {w * 0.34, w * 0.6},
                 {w * 0.2, w * 0.6}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillInk(cr, palette::white);
}

void paintSound(cairo_t* cr, int w, int, bool on) {
    badge(cr, w, on ? palette::blue : palette::ash);
    speaker(cr, w);
    if (on) {
        for (double r : {0.14, 0.26}) {
            cairo_new_path(cr);
            cairo_arc(cr, w * 0.52, w * 0.5, w * r, -0.8, 0.8);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            setSource(cr, palette::white);
            setLineWidthPx(cr, 7);
            cairo_stroke(cr);
        }
    } else {
        glyph(cr, {{w * 0.62, w * 0.4}, {w * 0.8, w * 0.6}}, 7);
        glyph(cr, {{w * 0.8, w * 0.4}, {w * 0.62, w * 0.6}}, 7);
    }
}

// PaintFn has no argument for a state, so the on and off pictures each need a function of their
// own that fixes the flag.
void paintSoundOn(cairo_t* cr, int w, int h, int) {
    paintSound(cr, w, h, true);
}
void paintSoundOff(cairo_t* cr, int w, int h, int) {
    paintSound(cr, w, h, false);
}

void paintVibration(cairo_t* cr, int w, bool on) {
    badge(cr, w, on ? palette::purple : palette::ash);
    roundedRect(cr, w * 0.36, w * 0.22, w * 0.28, w * 0.56, 8);
    fillInk(cr, palette::white);
    roundedRect(cr, w * 0.4, w * 0.3, w * 0.2, w * 0.36, 3);
    setSource(cr, on ? shade(palette::purple, 0.4) : shade(palette::ash, 0.2));
    cairo_fill(cr);
    if (on) {
        for (double s : {-1.0, 1.0}) {
            // The wavy lines start at 0.28 and 0.72 of the width, beside the phone's edges at 0.36
            // and 0.64, and s sends their kinks 6 pixels outwards on both sides.
            double x = w * 0.5 + s * w * 0.22;
            line(cr, {{x, w * 0.36}, {x + s * 6, w * 0.44}, {x, w * 0.52}, {x + s * 6, w * 0.6}},
                 palette::white, 5);
        }
    } else {
        glyph(cr, {{w * 0.24, w * 0.76}, {w * 0.76, w * 0.24}}, 7);
    }
}

void paintVibrationOn(cairo_t* cr, int w, int, int) {
    paintVibration(cr, w, true);
}
void paintVibrationOff(cairo_t* cr, int w, int, int) {
    paintVibration(cr, w, false);
}

}  // namespace

// Each key is a single path, so the painters ignore the index, and with sizeOf left null the
// listed size applies. Several painters also use fixed pixel lengths, such as the UFO's lights or
// the coin steps, so a new size here can mean adjusting those too.
std::vector<ArtFamily> iconArt() {
    return {{"res/common/accelerate.png", {100, 100}, paintAccelerate},
            {"res/common/merge.png", {100, 100}, paintMerge},
            {"res/common/coin.png", {96, 96}, paintCoin},
            {"res/common/coin_pile.png", {220, 180}, paintCoinPile},
            {"res/common/star.png", {96, 96}, paintStar},
            {"res/common/video.png", {110, 110}, paintVideo},
            {"res/common/lock.png", {100, 110}, paintLock},
            {"res/shop/small_stars.png", {64, 64}, paintSmallStars},
            {"res/shop/small_video.png", {64, 64}, paintSmallVideo},
            {"res/shop/small_lock.png", {56, 64}, paintSmallLock},
            {"res/common/close.png", {96, 96}, paintClose},
            {"res/common/back.png", {96, 96}, paintBack},
            {"res/common/plus.png", {80, 80}, paintPlus},
            {"res/common/check.png", {96, 96}, paintCheck},
            {"res/common/guide_hand.png", {100, 120}, paintGuideHand},
            {"res/common/settings.png", {110, 110}, paintSettings},
            {"res/common/shop.png", {110, 110}, paintShop},
            {"res/common/piggy.png", {160, 140}, paintPiggy},
            {"res/common/gift.png", {110, 110}, paintGift},
            {"res/common/debug.png", {96, 96}, paintDebug},
            {"res/gift/case_blue.png", {140, 140}, paintCaseBlue},
            {"res/gift/case_red.png", {140, 140}, paintCaseRed},
            {"res/gift/ufo.png", {240, 150}, paintUfo},
            {"res/set/sound_on.png", {110, 110}, paintSoundOn},
            {"res/set/sound_off.png", {110, 110}, paintSoundOff},
            {"res/set/vibration_on.png", {110, 110}, paintVibrationOn},
            {"res/set/vibration_off.png", {110, 110}, paintVibrationOff}};
}

}  // namespace sky::art
