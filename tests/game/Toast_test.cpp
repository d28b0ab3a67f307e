/*
 * Steps a launched game by frames to check when a toast fades and removes itself, and when a popup
 * accepts taps and the back key. The toast joins the running scene as it is created, so a scene
 * must exist first. The popup is opened through the view manager and reacts only between its
 * moves.
 */
#include "game/Toast.h"

#include <gtest/gtest.h>

#include "GameHarness.h"
#include "SamplePopup.h"
#include "game/LayerLibrary.h"
#include "game/NodeUtils.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/Text.h"

namespace {

using skytest::GameHarness;
using skytest::SamplePopup;

// 0.2 s in, 1 s shown, 0.2 s out: 84 frames at 60 per second, then it is gone.
TEST(Toast, ShowsItsTextForOnePointFourSecondsThenLeaves) {
    GameHarness game;
    ASSERT_TRUE(game.launch());
    Toast* toast = Toast::create();
    ASSERT_NE(toast, nullptr);
    // Holds the toast after it leaves the scene, so its parent and reference count can still be
    // read.
    sky::RefPtr<Toast> watch(toast);
    toast->setText("No More Parking Space");

    sky::Scene* scene = sky::Director::instance().getRunningScene();
    EXPECT_EQ(toast->getParent(), scene);
    EXPECT_EQ(toast->getLocalZOrder(), 100);
    const sky::Size visible = sky::Director::instance().getVisibleSize();
    EXPECT_EQ(toast->getPosition(), sky::Vec2(visible.width / 2.f, visible.height / 2.f));
    sky::Text* text = NodeUtils::getTextFromNode(toast, "desText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "No More Parking Space");
    EXPECT_EQ(toast->getOpacity(), 0);

    game.step(12);
    EXPECT_EQ(toast->getOpacity(), 255);
    game.step(60);
    EXPECT_EQ(toast->getOpacity(), 255);
    // This reaches frame 12 + 60 + 11 = 83, where the toast is partly faded but still attached;
    // frame 84 removes it.
    game.step(11);
    EXPECT_EQ(toast->getParent(), scene);
    EXPECT_LT(toast->getOpacity(), 255);
    game.step(1);
    EXPECT_EQ(toast->getParent(), nullptr);
    EXPECT_EQ(watch->referenceCount(), 1u) << "nothing but this test holds it now";
}

TEST(Toast, NeedsARunningScene) {
    sky::Director::instance().reset();
    EXPECT_EQ(Toast::create(), nullptr);
}

// The sample popup on its real layout, driven through the touch pipeline.
TEST(SamplePopup, ItsCloseButtonAndTheBackKeyWorkOnlyAtRest) {
    GameHarness game;
    ASSERT_TRUE(game.launch());
    SamplePopup* popup = LayerLibrary::addLayer<SamplePopup>();
    ASSERT_NE(popup, nullptr);

    game.views().addView(SamplePopup::ID);
    EXPECT_EQ(game.data().gameState, Paused);
    game.step(12);  // the button is on screen, still sliding down
    const sky::Vec2 button = GameHarness::centreOf(game.findNode("closeBtn"));
    // Makes sure a tap that does nothing was blocked, not merely aimed above the screen.
    ASSERT_LT(button.y, sky::Director::instance().getVisibleSize().height);
    game.tap(button);  // the swallowing layout is in the way
    EXPECT_EQ(popup->closes, 0);
    game.backKey();
    EXPECT_EQ(popup->closes, 0);
    // With the 0.2 s already stepped, this passes the 0.3 s the slide takes.
    game.stepSeconds(0.15);

    ASSERT_TRUE(game.tapNode("closeBtn"));
    EXPECT_EQ(popup->closes, 1);
    game.stepSeconds(0.35);
    EXPECT_EQ(game.topViewId(), TouchView) << "back to the play screen";
    EXPECT_EQ(popup->getParent(), nullptr);

    // The same popup object is opened again, so its counter goes on from 1 to 2.
    game.views().addView(SamplePopup::ID);
    game.stepSeconds(0.35);
    game.backKey();
    EXPECT_EQ(popup->closes, 2);
    game.stepSeconds(0.35);
    EXPECT_EQ(popup->getParent(), nullptr);
}

}  // namespace
