/*
 * Gives chooseScreenClass a table of frame sizes and checks the design size, ratio index and
 * layout folder chosen for each. Only the height-to-width ratio matters: 1080x2400 and 1440x3200
 * are both 2.222 and get the same answer.
 */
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
    };
    for (const auto& c : cases) {
        const ScreenClass s = chooseScreenClass(c.frame);
        // The design width stays 1080 whatever the frame: 720x1280 has ratio 1.778 and gets
        // 1080x1920.
        EXPECT_EQ(s.designSize, sky::Size(1080.f, c.designHeight)) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(s.ratioIndex, c.index) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(s.layoutFolder, c.folder) << c.frame.width << "x" << c.frame.height;
    }
}

}  // namespace
