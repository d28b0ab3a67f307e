#include "game/DesignResolution.h"

#include <gtest/gtest.h>

namespace {

TEST(DesignResolution, FramesPickTheirLayoutFolder) {
    const struct {
        sky::Size frame;
        float designHeight;
        int index;
        const char* folder;
    } cases[] = {
        {{1080.f, 2400.f}, 2344.f, 0, "csb/2_16/"},  // 2.222 is within 0.1 of 2.170
        {{1080.f, 2160.f}, 1436.f, 2, "csb/1_33/"},  // 2.0 is more than 0.1 from both
        {{720.f, 1280.f}, 1920.f, 1, "csb/1_77/"},
        {{1080.f, 2344.f}, 2344.f, 0, "csb/2_16/"},
        {{1080.f, 1920.f}, 1920.f, 1, "csb/1_77/"},
        {{1080.f, 1436.f}, 1436.f, 2, "csb/1_33/"},
        {{1440.f, 3200.f}, 2344.f, 0, "csb/2_16/"},
        {{1536.f, 2048.f}, 1436.f, 2, "csb/1_33/"},  // a 4:3 tablet
        // Both ends of each band belong to it, to the pixel.
        {{1080.f, 2452.f}, 2344.f, 0, "csb/2_16/"},  // exactly 0.1 above 2344/1080
        {{1080.f, 2453.f}, 1436.f, 2, "csb/1_33/"},
        {{1080.f, 2236.f}, 2344.f, 0, "csb/2_16/"},  // exactly 0.1 below
        {{1080.f, 2235.f}, 1436.f, 2, "csb/1_33/"},
        {{1080.f, 2028.f}, 1920.f, 1, "csb/1_77/"},  // exactly 0.1 above 1920/1080
        {{1080.f, 2029.f}, 1436.f, 2, "csb/1_33/"},
        {{1080.f, 1812.f}, 1920.f, 1, "csb/1_77/"},  // exactly 0.1 below
        {{1080.f, 1811.f}, 1436.f, 2, "csb/1_33/"},
        {{540.f, 1226.f}, 2344.f, 0, "csb/2_16/"},  // the same edge at half the width
    };
    for (const auto& c : cases) {
        const ScreenClass s = chooseScreenClass(c.frame);
        EXPECT_EQ(s.designSize, sky::Size(1080.f, c.designHeight)) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(s.ratioIndex, c.index) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(s.layoutFolder, c.folder) << c.frame.width << "x" << c.frame.height;
    }
}

}  // namespace
