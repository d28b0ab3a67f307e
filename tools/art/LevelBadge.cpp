/*
 * Places and paints the level number of a turret picture without using a font. levelBadgeRect
 * works out the rectangle from the picture size and the digit count, and paintLevelBadge asks it
 * for that rectangle, so the painted badge and the reported place agree. It fills and rims the
 * pill, then moves, scales and strokes one digitPath after another. The size constants are shared
 * by both functions, so a change to them moves the rectangle and the digits together.
 */
#include "LevelBadge.h"

#include <cmath>
#include <string>

namespace sky::art {
namespace {

// Digit glyphs in a box 1 wide and 1.6 high (y down), as stroke paths with round caps.
void digitPath(cairo_t* cr, int d) {
    // Angles are in degrees and, with y down, grow clockwise from the right, so 270 is the top.
    // The 2, for example, sweeps from 200 to 380 over the top before its line runs down to the
    // left.
    auto arc = [&](double cx, double cy, double r, double a0, double a1) {
        cairo_arc(cr, cx, cy, r, a0 * M_PI / 180, a1 * M_PI / 180);
    };
    cairo_new_sub_path(cr);
    switch (d) {
        case 0:
            cairo_save(cr);
            cairo_translate(cr, 0.5, 0.8);
            cairo_scale(cr, 0.5, 0.8);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_close_path(cr);
            break;
        case 1:
            cairo_move_to(cr, 0.15, 0.35);
            cairo_line_to(cr, 0.6, 0);
            cairo_line_to(cr, 0.6, 1.6);
            break;
        case 2:
            arc(0.5, 0.5, 0.45, 200, 360 + 20);
            cairo_line_to(cr, 0.05, 1.6);
            cairo_line_to(cr, 1.0, 1.6);
            break;
        case 3:
            arc(0.5, 0.42, 0.42, 200, 360 + 90);
            cairo_new_sub_path(cr);
            arc(0.5, 1.14, 0.46, 270, 360 + 160);
            break;
        case 4:
            cairo_move_to(cr, 0.72, 1.6);
            cairo_line_to(cr, 0.72, 0);
            cairo_line_to(cr, 0.0, 1.1);
            cairo_line_to(cr, 1.0, 1.1);
            break;
        case 5:
            cairo_move_to(cr, 0.92, 0);
            cairo_line_to(cr, 0.18, 0);
            cairo_line_to(cr, 0.1, 0.72);
            arc(0.5, 1.1, 0.48, 235, 360 + 150);
            break;
        case 6:
            cairo_move_to(cr, 0.85, 0.05);
            cairo_curve_to(cr, 0.35, 0.1, 0.02, 0.55, 0.04, 1.1);
            cairo_new_sub_path(cr);
            arc(0.5, 1.12, 0.46, 0, 360);
            cairo_close_path(cr);
            break;
        case 7:
            cairo_move_to(cr, 0.0, 0);
            cairo_line_to(cr, 1.0, 0);
            cairo_line_to(cr, 0.35, 1.6);
            break;
        case 8:
            arc(0.5, 0.4, 0.38, 0, 360);
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            arc(0.5, 1.17, 0.43, 0, 360);
            cairo_close_path(cr);
            break;
        case 9:
            arc(0.5, 0.48, 0.46, 0, 360);
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 0.96, 0.5);
            cairo_curve_to(cr, 0.98, 1.05, 0.65, 1.5, 0.15, 1.55);
            break;
        default:
            break;
    }
}

constexpr double kDigitH = 26;  // picture pixels
constexpr double kDigitW = kDigitH / 1.6;
constexpr double kGap = 5;
constexpr double kPadX = 8, kPadY = 7;
constexpr double kStroke = 5.2;

}  // namespace

BadgeRect levelBadgeRect(int pictureSize, int level) {
    // Levels of 10 and more count as two digits, which is why the level must stay below 100. Level
    // 12 on a 160 pixel picture gives w = 32.5 + 5 + 16 + 5.2 = 58.7 and h = 45.2, hence a corner
    // at (98.3, 111.8).
    int digits = level >= 10 ? 2 : 1;
    double w = digits * kDigitW + (digits - 1) * kGap + 2 * kPadX + kStroke;
    double h = kDigitH + 2 * kPadY + kStroke;
    return {pictureSize - 3 - w, pictureSize - 3 - h, w, h};
}

void paintLevelBadge(cairo_t* cr, int pictureSize, int level) {
    BadgeRect r = levelBadgeRect(pictureSize, level);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // The pill: ink rim, navy face.
    double rad = r.h / 2;
    cairo_new_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, r.x + r.w - rad, r.y + rad, rad, -M_PI / 2, M_PI / 2);
    cairo_arc(cr, r.x + rad, r.y + rad, rad, M_PI / 2, 1.5 * M_PI);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.09, 0.11, 0.22);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1.0, 0.83, 0.23);
    // Half of this stroke, 1.25 pixels, lies outside the rectangle, within the 3 pixels left to
    // the picture's edge.
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The digits, white on the navy face.
    std::string text = std::to_string(level);
    double x = r.x + kPadX + kStroke / 2, y = r.y + kPadY + kStroke / 2;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (char c : text) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, kDigitW, kDigitH / 1.6);
        cairo_new_path(cr);
        digitPath(cr, c - '0');
        // Restoring before the stroke keeps kStroke in pixels; under the digit's scale of 16.25 it
        // would come out 16.25 times as wide. The path itself is kept.
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, kStroke);
        cairo_stroke(cr);
        x += kDigitW + kGap;
    }
    cairo_restore(cr);
}

}  // namespace sky::art
