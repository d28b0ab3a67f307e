// The warning band and the coin burst: the HUD's battle animations.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/ObstacleDeadCoin.h"
#include "battle/WarnLineAnimMgr.h"

namespace {

using skytest::BattleTest;

// Checks the timing and end state of two HUD animations, the warning band with its scrolling
// strips and the coins that fly from a dead obstacle. SetUp starts the game, puts four plain nodes
// into the running scene and hands them to the warning manager in place of the HUD's own. The
// tests start or stop an animation, let frames pass and read scale, position, opacity and
// visibility from the nodes.
class WarnLineTest : public BattleTest {
protected:
    void SetUp() override {
        launch();
        sky::Node* scene = sky::Director::instance().getRunningScene();
        // Fills the four members through their addresses; being in the running scene is what lets
        // their actions run.
        for (auto* n : {&band, &background, &strip1, &strip2}) {
            *n = sky::Node::create();
            scene->addChild(*n);
        }
        // The widths are set before setNode(), as the scroll distance and speed follow from them.
        strip1->setContentSize({1080.f, 56.f});
        strip2->setContentSize({1080.f, 56.f});
        WarnLineAnimMgr::getInstance()->setNode(band.get(), background.get(), strip1.get(), strip2.get());
    }
    sky::RefPtr<sky::Node> band, background, strip1, strip2;
};

TEST_F(WarnLineTest, TheBandGrowsInBeforeTheStripsScroll) {
    WarnLineAnimMgr* warn = WarnLineAnimMgr::getInstance();
    // One strip width in five seconds, 216 per second.
    EXPECT_FLOAT_EQ(warn->getStripSpeed(), 1080.f / 5.f);
    warn->showWarningAction();
    EXPECT_TRUE(band->isVisible() && background->isVisible() && strip1->isVisible() && strip2->isVisible());
    EXPECT_FLOAT_EQ(band->getScaleY(), 0.f);
    // The strips start side by side, the first a full width to the right of the second.
    EXPECT_FLOAT_EQ(strip1->getPositionX(), 1080.f);
    EXPECT_FLOAT_EQ(strip2->getPositionX(), 0.f);
    frames(11);  // 0.18 s
    EXPECT_FALSE(warn->isScrolling());
    EXPECT_FLOAT_EQ(strip1->getPositionX(), 1080.f);
    EXPECT_FLOAT_EQ(strip2->getPositionX(), 0.f);
    frames(19);  // 0.5 s
    EXPECT_TRUE(warn->isScrolling());
    EXPECT_FLOAT_EQ(band->getScaleY(), 1.f);
    EXPECT_GT(strip2->getPositionX(), 0.f);
    // The gap stays one width, so no hole opens between them.
    EXPECT_FLOAT_EQ(strip1->getPositionX() - strip2->getPositionX(), 1080.f) << "the strips move together";
    frames(60);
    EXPECT_LT(band->getOpacity(), 255) << "the band pulses";

    // Strip 1 runs off the right side first and comes back in behind strip 2.
    frames(60 * 4);
    // After 5.5 s in all, strip 1 has moved more than its width from 1080 and passed 2160, so it
    // has been put back on the left.
    EXPECT_LT(strip1->getPositionX(), strip2->getPositionX());
    EXPECT_LE(strip2->getPositionX(), 1080.f * 2.f);
}

TEST_F(WarnLineTest, StoppingHidesAndResetsAndAStartRestartsTheGrowIn) {
    WarnLineAnimMgr* warn = WarnLineAnimMgr::getInstance();
    warn->showWarningAction();
    seconds(0.5);
    warn->stopWarningAction();
    // Fails if even one of the four is still visible.
    EXPECT_FALSE(band->isVisible() || background->isVisible() || strip1->isVisible() || strip2->isVisible());
    EXPECT_EQ(band->getOpacity(), 0);
    EXPECT_EQ(band->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(band->isScheduled("schedule"));
    // Both strips rest one width to the left of where a start puts them, so the start has to place
    // them again.
    EXPECT_FLOAT_EQ(strip1->getPositionX(), 0.f);
    EXPECT_FLOAT_EQ(strip2->getPositionX(), -1080.f);

    seconds(0.3);
    warn->showWarningAction();
    EXPECT_FALSE(warn->isScrolling());
    EXPECT_FLOAT_EQ(band->getScaleY(), 0.f);
    EXPECT_EQ(band->getOpacity(), 255);
    frames(6);
    EXPECT_FLOAT_EQ(strip1->getPositionX(), 1080.f) << "still growing in";
}

TEST_F(WarnLineTest, TheCoinBurstFliesToItsTargetAndRemovesItself) {
    // The test's own reference keeps the burst and its coins readable after it has left the scene.
    sky::RefPtr<ObstacleDeadCoin> burst = sky::make<ObstacleDeadCoin>();
    ASSERT_TRUE(burst->init());
    EXPECT_FALSE(burst->isVisible());
    burst->setPosition(300.f, 800.f);
    sky::Director::instance().getRunningScene()->addChild(burst);
    burst->setTargetPos({400.f, 900.f});
    burst->play();
    EXPECT_TRUE(burst->isVisible());
    sky::Node* coin4 = burst->findDescendant("coin4");
    EXPECT_FLOAT_EQ(coin4->getScale(), ObstacleDeadCoin::COINBEGINSCALE);
    seconds(0.2);
    EXPECT_FLOAT_EQ(coin4->getScale(), ObstacleDeadCoin::COINENDSCALE);
    frames(1);
    EXPECT_NE(burst->getParent(), nullptr);
    seconds(0.5);
    EXPECT_EQ(burst->getParent(), nullptr) << "gone once the last coin arrived";
    const sky::Vec2 end = coin4->getParent()->convertToWorldSpace(coin4->getPosition());
    // The target is relative to the burst: 300 + 400 = 700 across, and 800 + 900 = 1700 up.
    EXPECT_NEAR(end.x, 700.f, 0.01f);
    EXPECT_NEAR(end.y, 1700.f, 0.01f);
}

}  // namespace
