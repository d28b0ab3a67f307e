// An offscreen picture of the sale popup at rest over the play screen, with a
// level-12 turret on offer over the bin, written into the build tree
// (SKY_SCREENSHOT_DIR) for a person to look at. Skipped when SDL cannot make an
// offscreen target or no font is installed.
#include <gtest/gtest.h>

#include <string>

#include "BoardFixture.h"
#include "game/HudLayer.h"
#include "game/LayerLibrary.h"
#include "scene/Director.h"
#include "SceneShot.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

class CellTurretShot : public skytest::BoardTest {
protected:
    void SetUp() override {
        const std::string why = shot.open(kWidth, kHeight);
        if (!why.empty()) GTEST_SKIP() << why;
        BoardTest::SetUp();
    }
    void TearDown() override { game.reset(); }

    skytest::SceneShot shot;
};

TEST_F(CellTurretShot, SaleOfferOverThePlayScreen) {
    setBoard({{0, 12}, {6, 12}, {9, 3}});
    drag(at(6), skytest::GameHarness::centreOf(LayerLibrary::getHudLayer()->getGarbage()));
    game->stepSeconds(0.4);
    ASSERT_EQ(game->topViewId(), CellTurretView);
    ASSERT_TRUE(shot.save("cell_turret.png"));
    const sky::Color4B centre = shot.pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(int(centre.r) + centre.g + centre.b, 300) << "the light panel covers the centre";
}

}  // namespace
