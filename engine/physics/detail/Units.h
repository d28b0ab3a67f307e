// Conversions between the game's units (pixels, y up, degrees clockwise) and
// Box2D's (metres, radians counter-clockwise). Box2D is tuned for bodies of 0.1
// to 10 m; the game's bodies are 10 to 240 px, hence 100 px per metre.
#pragma once

#include <box2d/b2_math.h>

#include "base/Geometry.h"

namespace sky::detail {

constexpr float kPixelsPerMetre = 100.f;
constexpr float kRadiansPerDegree = 0.017453292519943295f;

inline float toMetres(float pixels) {
    return pixels / kPixelsPerMetre;
}
inline b2Vec2 toMetres(Vec2 p) {
    return {p.x / kPixelsPerMetre, p.y / kPixelsPerMetre};
}
inline float toPixels(float metres) {
    return metres * kPixelsPerMetre;
}
inline Vec2 toPixels(b2Vec2 m) {
    return {m.x * kPixelsPerMetre, m.y * kPixelsPerMetre};
}

/// Box2D angle (radians, counter-clockwise) of a node rotation. Zero stays +0 so
/// that a scene built through the wrapper and one built directly match bit for bit.
inline float toBox2DAngle(float degreesClockwise) {
    return degreesClockwise == 0.f ? 0.f : -degreesClockwise * kRadiansPerDegree;
}
inline float toDegreesClockwise(float radians) {
    return -radians / kRadiansPerDegree;
}

}  // namespace sky::detail
