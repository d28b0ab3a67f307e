// Colours as 8-bit channels. Nodes carry a Color3B tint and a separate opacity.
#pragma once

#include <cstdint>

namespace sky {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(Color3B o) const { return !(*this == o); }
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(Color4B o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(Color4B o) const { return !(*this == o); }
};

}  // namespace sky
