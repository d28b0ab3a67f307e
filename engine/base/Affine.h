// A 2-D affine transform: | a c tx |
//                         | b d ty |
// applied to column vectors. Composition reads right to left: (P * C) maps a
// child's point through C first, then through its parent P.
#pragma once

#include "base/Geometry.h"

namespace sky {

struct Affine {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr Affine identity() { return {}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Applies only the linear part (for directions and sizes).
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// Axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const;

    constexpr Affine operator*(const Affine& m) const {
        return {a * m.a + c * m.b,        b * m.a + d * m.b,
                a * m.c + c * m.d,        b * m.c + d * m.d,
                a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    /// The inverse; a degenerate transform (zero scale) inverts to identity
    /// rather than to infinities, so hit tests on collapsed nodes simply miss.
    Affine inverse() const;
};

}  // namespace sky
