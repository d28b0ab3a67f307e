// The two label colours that many screens share.
#pragma once

#include "base/Color.h"

namespace GameColor {
constexpr sky::Color3B DarkBlue{54, 94, 130};
constexpr sky::Color3B Red{227, 78, 84};
}  // namespace GameColor
