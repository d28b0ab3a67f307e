// Offscreen pictures of the play screen, of two popups (the daily reward and
// the settings) and of the shop on every phone and tablet shape from 4:3 to 21:9, written
// into the build tree (SKY_SCREENSHOT_DIR/shape_<frame>_*.png) for a person to
// look at. Skipped when SDL cannot make an offscreen target or no font is installed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameHarness.h"
#include "SceneShot.h"
#include "game/ScreenFit.h"
#include "game/ViewMgr.h"
#include "scene/Director.h"

namespace {

using skytest::GameHarness;

struct Shape {
    int width, height;
    sky::SafeInsets insets;
};

std::string nameOf(const Shape& s) {
    std::string name = std::to_string(s.width) + "x" + std::to_string(s.height);
    if (s.insets.top > 0.f || s.insets.bottom > 0.f)
        name += "_insets" + std::to_string(int(s.insets.top)) + "_" + std::to_string(int(s.insets.bottom));
    return name;
}

void PrintTo(const Shape& s, std::ostream* os) {
    *os << nameOf(s);
}

class ScreenShapeShot : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        const std::string why = shot.open(GetParam().width, GetParam().height);
        if (!why.empty()) GTEST_SKIP() << why;
        GameHarness::Options options;
        options.frame = {float(GetParam().width), float(GetParam().height)};
        options.insets = GetParam().insets;
        game = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game->launch());
    }

    /// Saves the picture; returns the share of light pixels on the row through
    /// the middle of the safe area (the popups' panels are near white).
    float saveAndMeasure(const std::string& what) {
        EXPECT_TRUE(shot.save("shape_" + nameOf(GetParam()) + "_" + what + ".png"));
        const float scale = sky::Director::instance().getFrameScale();
        const int row = GetParam().height - 1 - int(ScreenFit::safeArea().midY() * scale);
        int light = 0;
        for (int x = 0; x < GetParam().width; ++x) light += shot.isLight(x, row) ? 1 : 0;
        return float(light) / float(GetParam().width);
    }

    skytest::SceneShot shot;
    std::unique_ptr<GameHarness> game;
};

TEST_P(ScreenShapeShot, ThePlayScreenAndTwoPopups) {
    game->stepSeconds(6.0);  // a few obstacles on their way down
    EXPECT_LT(saveAndMeasure("play"), 0.2f) << "the dark battle field fills the middle";

    game->views().addView(SignInView);
    game->stepSeconds(1.0);
    EXPECT_GT(saveAndMeasure("daily"), 0.3f) << "the light panel spans the middle";
    game->views().remView(SignInView);
    game->stepSeconds(0.5);

    game->views().addView(SetView);
    game->stepSeconds(1.0);
    EXPECT_GT(saveAndMeasure("settings"), 0.3f) << "the light panel spans the middle";
    game->views().remView(SetView);
    game->stepSeconds(0.5);

    game->views().addView(ShopView);
    game->stepSeconds(1.0);
    saveAndMeasure("shop");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeShot,
                         ::testing::Values(Shape{720, 1280, {}}, Shape{1080, 1920, {}}, Shape{1080, 2160, {}},
                                           Shape{1080, 2280, {}}, Shape{1080, 2340, {}},
                                           Shape{1080, 2400, {}}, Shape{1080, 2520, {}},
                                           Shape{1440, 3200, {}}, Shape{1200, 1920, {}},
                                           Shape{1536, 2048, {}}, Shape{1080, 1436, {}},
                                           Shape{1080, 2452, {}}, Shape{1080, 2400, {110.f, 63.f}}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return nameOf(info.param); });

}  // namespace
