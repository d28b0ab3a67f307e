// The one look shared by every generated picture: ink outline, outline widths and palette.
// Pixel sizes are for the 1080-wide portrait design; the game scales pictures from there.
#pragma once

#include <algorithm>

namespace sky::art {

struct Rgb {
    double r, g, b;
};

constexpr Rgb hex(unsigned v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

/// Lightens towards white (f > 0) or darkens (f < 0), |f| <= 1. Darkening goes to a deep tone of
/// the same hue with a little ink in it, so that yellows turn amber rather than olive.
inline Rgb shade(Rgb c, double f) {
    double t = std::min(1.0, f >= 0 ? f : -f);
    Rgb to = f >= 0 ? Rgb{1, 1, 1}
                    : Rgb{c.r * 0.22 * 0.65 + 0.09 * 0.35, c.g * 0.22 * 0.65 + 0.10 * 0.35,
                          c.b * 0.22 * 0.65 + 0.20 * 0.35};
    return {c.r + (to.r - c.r) * t, c.g + (to.g - c.g) * t, c.b + (to.b - c.b) * t};
}

inline Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Outline widths in output pixels. Every sprite of a hundred pixels or more uses kOutline;
// small pieces (bullets, small icons, particles) use kOutlineSmall so that they do not look bolder.
constexpr double kOutline = 5.0;
constexpr double kOutlineSmall = 3.0;

namespace palette {
constexpr Rgb ink = hex(0x1f2340);  // every outline
constexpr Rgb white = hex(0xffffff);
constexpr Rgb paper = hex(0xf4f6fb);  // panels and rows
constexpr Rgb gold = hex(0xffc83d);
constexpr Rgb coin = hex(0xffb627);
constexpr Rgb starYellow = hex(0xffd43b);
constexpr Rgb red = hex(0xf0484e);
constexpr Rgb green = hex(0x4cc35a);
constexpr Rgb blue = hex(0x3d8ef0);
constexpr Rgb purple = hex(0x9a5cf0);
constexpr Rgb ash = hex(0xaab2c2);
constexpr Rgb slate = hex(0x454c60);
constexpr Rgb glass = hex(0x8fe3ff);
constexpr Rgb navy = hex(0x233066);   // bars and the night sky
constexpr Rgb label = hex(0x365e82);  // the dark-blue text colour screens use on paper
}  // namespace palette

/// The eight obstacle colour sets, index 1 to 8.
Rgb obstacleColour(int set);

}  // namespace sky::art
