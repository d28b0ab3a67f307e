// Plain 2-D value types. Units are pixels of the design resolution unless a
// declaration says otherwise. The y axis points up (origin bottom-left), as the
// game's layouts and physics expect.
#pragma once

#include <cmath>

namespace sky {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(Vec2 o) const { return (*this - o).length(); }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    /// Unit vector in the same direction; the zero vector stays zero.
    Vec2 normalized() const {
        float len = length();
        return len > 0.f ? Vec2{x / len, y / len} : Vec2{};
    }
};

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

/// An axis-aligned rectangle given by its bottom-left corner and its size.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }
    /// Edges count as inside, so a touch on a button's border still hits it.
    constexpr bool contains(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool intersects(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    /// Smallest rectangle holding both.
    Rect unite(const Rect& o) const;
};

inline Rect Rect::unite(const Rect& o) const {
    float x0 = std::fmin(minX(), o.minX()), y0 = std::fmin(minY(), o.minY());
    float x1 = std::fmax(maxX(), o.maxX()), y1 = std::fmax(maxY(), o.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace sky
