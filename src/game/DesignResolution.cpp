/*
 * Picks the screen class by comparing height/width ratios: a 1080 x 2400 frame gives 2.22, within
 * 0.1 of the tall class's 2.17, so it gets the tall layouts.
 */
#include "game/DesignResolution.h"

sky::Size designSize{1080.f, 1920.f};

ScreenClass chooseScreenClass(sky::Size frame) {
    const ScreenClass tested[] = {{{1080.f, 2344.f}, 0, "csb/2_16/"}, {{1080.f, 1920.f}, 1, "csb/1_77/"}};
    const float ratio = frame.height / frame.width;
    for (const ScreenClass& c : tested) {
        const float r = c.designSize.height / c.designSize.width;
        if (r - 0.1f <= ratio && ratio <= r + 0.1f) return c;
    }
    return {{1080.f, 1436.f}, 2, "csb/1_33/"};
}
