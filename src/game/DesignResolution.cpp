#include "game/DesignResolution.h"

#include <cmath>
#include <cstdint>

sky::Size designSize{1080.f, 1920.f};

ScreenClass chooseScreenClass(sky::Size frame) {
    const ScreenClass tested[] = {{{1080.f, 2344.f}, 0, "csb/2_16/"}, {{1080.f, 1920.f}, 1, "csb/1_77/"}};
    // |h/w - H/W| <= 1/10, multiplied out by 10·w·W so that it holds exactly
    // (whole pixels): floats put a frame just at the limit, 1080x2452, outside.
    const int64_t w = std::llround(frame.width), h = std::llround(frame.height);
    for (const ScreenClass& c : tested) {
        const int64_t dw = std::llround(c.designSize.width), dh = std::llround(c.designSize.height);
        if (std::llabs(10 * (h * dw - dh * w)) <= w * dw) return c;
    }
    return {{1080.f, 1436.f}, 2, "csb/1_33/"};
}
