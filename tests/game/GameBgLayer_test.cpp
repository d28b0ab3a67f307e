// The endless backdrop: its two pictures keep overlapping through every wrap,
// and it scrolls while the battle is paused but not while the engine is.
#include "game/GameBgLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "GameHarness.h"
#include "game/GameMgr.h"
#include "game/ViewMgr.h"
#include "scene/Director.h"

namespace {

using skytest::GameHarness;

// Boots the whole game for each test and takes the backdrop from the view cache, so sizes and
// positions come from a real launch instead of a hand-built layer.
class BackdropTest : public ::testing::Test {
protected:
    // The fatal assertions matter: when one fails in SetUp, gtest skips the test body, so no test
    // goes on with a null bg.
    void SetUp() override {
        game = std::make_unique<GameHarness>();
        ASSERT_TRUE(game->launch());
        bg = static_cast<GameBgLayer*>(game->views().getViewFromCache(GameBgView));
        ASSERT_NE(bg, nullptr);
        H = sky::Director::instance().getVisibleSize().height;
    }
    float y(int which) const { return bg->getPicture(which)->getPositionY(); }

    std::unique_ptr<GameHarness> game;
    GameBgLayer* bg = nullptr;
    float H = 0.f;
};

TEST_F(BackdropTest, ThePicturesStartStackedWithTheirOverlap) {
    const float height = H * GameBgLayer::HEIGHTFACTOR;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(bg->getPicture(i)->getContentSize(), sky::Size(1080.f, height));
        EXPECT_EQ(bg->getPicture(i)->getPositionX(), 0.f);
    }
    EXPECT_FLOAT_EQ(y(0), -height * GameBgLayer::OVERLAP);
    EXPECT_FLOAT_EQ(y(1), bg->getTop());
    EXPECT_FLOAT_EQ(bg->getTop(), 3.78f * H);
    EXPECT_FLOAT_EQ(bg->getLimit(), -height);
    // The step is a share of the screen height: with H = 1920 a frame moves the pictures 1920 /
    // 1632, about 1.18 units.
    EXPECT_FLOAT_EQ(bg->getStep(), H / 1632.f);
}

TEST_F(BackdropTest, TheOverlapHoldsThroughEveryWrap) {
    const float gap = H * GameBgLayer::HEIGHTFACTOR * (1.f - GameBgLayer::OVERLAP);
    // A wrapping picture lands exactly on getTop() however far it ran past the limit, so the gap
    // can be off by up to one step.
    const float tolerance = bg->getStep() * 1.01f + 0.05f;  // one step, and float rounding over a long run
    int wraps = 0;
    for (int frame = 0; frame < 30000; ++frame) {
        const float before[2] = {y(0), y(1)};
        bg->update(1.f / 60.f);
        for (int i = 0; i < 2; ++i) {
            // Scrolling only lowers y, so a rise since the last frame means this picture has just
            // wrapped.
            if (y(i) > before[i]) {
                ++wraps;
                EXPECT_FLOAT_EQ(y(i), bg->getTop());
                EXPECT_EQ(bg->getPicture(i)->getLocalZOrder(), GameBgLayer::LOWERZORDER);
                EXPECT_EQ(bg->getPicture(1 - i)->getLocalZOrder(), GameBgLayer::UPPERZORDER);
            }
        }
        ASSERT_NEAR(std::abs(y(0) - y(1)), gap, tolerance) << "frame " << frame;
        // The lower picture must start at or below 0 and the upper one must end at or above H.
        // With the gap checked above, no strip between them stays bare.
        ASSERT_LE(std::min(y(0), y(1)), 0.f) << "the screen's bottom is covered";
        ASSERT_GE(std::max(y(0), y(1)) + H * GameBgLayer::HEIGHTFACTOR, H) << "its top is covered";
    }
    EXPECT_GE(wraps, 3);
}

TEST_F(BackdropTest, APictureThatReachesTheLimitExactlyWrapsThatFrame) {
    sky::Node* lower = bg->getPicture(0);
    const float start = bg->getLimit() + bg->getStep();
    ASSERT_EQ(start - bg->getStep(), bg->getLimit()) << "the test needs an exact step";
    lower->setPositionY(start);
    // A zero delta still moves the picture one full step, because the scroll counts updates and
    // not time. That puts it on the limit itself, the boundary case where the wrap must already
    // happen.
    bg->update(0.f);
    EXPECT_FLOAT_EQ(y(0), bg->getTop());
}

TEST_F(BackdropTest, ItScrollsThroughTheBattlesPauseButNotTheEngines) {
    game->step();
    const float start = y(0);
    GameMgr::getInstance()->pause();
    game->step(60);
    EXPECT_NEAR(start - y(0), 60 * bg->getStep(), 0.01f);

    const float paused = y(0);
    sky::Director::instance().pause();
    game->step(60);
    EXPECT_EQ(y(0), paused);
    // The director is a singleton, so its pause is lifted here and not left behind for the code
    // that runs next.
    sky::Director::instance().resume();
}

}  // namespace
