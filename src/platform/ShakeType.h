// Haptic feedback patterns. The values are the pattern codes the platform
// receives unchanged: the short system vibrations "peek", "pop" and "nope".
#pragma once

enum ShakeType : int {
    ShakePeek = 1519,
    ShakePop = 1520,
    ShakeNope = 1521,
};
