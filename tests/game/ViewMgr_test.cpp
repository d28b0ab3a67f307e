/*
 * Exercises the view stack behind the ViewMgr singleton: views go into a cache by id, come on
 * screen with addView, leave with remView and close through the back key. The tests that show
 * views register them first, call run(), and then read the stack, the parents and the enter and
 * exit counts to see what the manager did. Raw view pointers stay usable after a removal because
 * the cache still holds the view.
 */
#include "game/ViewMgr.h"

#include <gtest/gtest.h>

#include "GameFlowFixture.h"

namespace {

using skytest::GameFlowTest;
using skytest::TestPopup;
using skytest::TestView;

// Ids from the bottom of the stack to the top, so the last one is the view in front.
std::vector<int> stackIds() {
    std::vector<int> ids;
    for (const auto& v : ViewMgr::getInstance()->getViewStack()) ids.push_back(v->getTag());
    return ids;
}

TEST_F(GameFlowTest, AddingTheTopViewChangesNothing) {
    TestView* page = registerView<TestView>(ShopView, 20);
    run();
    ViewMgr* views = ViewMgr::getInstance();
    views->addView(ShopView);
    views->addView(ShopView);
    EXPECT_EQ(page->enters, 1);
    EXPECT_EQ(page->exits, 0);
    EXPECT_EQ(stackIds(), std::vector<int>{ShopView});
    EXPECT_EQ(page->getParent(), scene.get());
}

TEST_F(GameFlowTest, AddingALowerViewMovesItToTheTopAndEntersItAgain) {
    TestView* touch = registerView<TestView>(TouchView, 15);
    TestView* shop = registerView<TestView>(ShopView, 20);
    TestView* stars = registerView<TestView>(StarBuyView, 20);
    run();
    ViewMgr* views = ViewMgr::getInstance();
    views->addView(ShopView);
    views->addView(StarBuyView);
    // TouchView was never added here: run() puts it up when it is registered, which is why it lies
    // at the bottom.
    EXPECT_EQ(stackIds(), (std::vector<int>{TouchView, ShopView, StarBuyView}));

    views->addView(ShopView);
    EXPECT_EQ(stackIds(), (std::vector<int>{TouchView, StarBuyView, ShopView}));
    // Two enters are the first add and the return to the top; the one exit is from leaving its old
    // place between them.
    EXPECT_EQ(shop->enters, 2);
    EXPECT_EQ(shop->exits, 1);
    EXPECT_EQ(stars->enters, 1);
    EXPECT_EQ(touch->enters, 1);
    // Equal z-orders draw the later arrival above.
    EXPECT_EQ(scene->getChildren().back().get(), shop);
}

TEST_F(GameFlowTest, RemovingAViewTakesItOffScreenButKeepsIt) {
    TestView* shop = registerView<TestView>(ShopView, 20);
    run();
    ViewMgr* views = ViewMgr::getInstance();
    views->remView(ShopView);  // not on screen: nothing happens
    views->addView(ShopView);
    views->remView(ShopView);
    EXPECT_EQ(shop->exits, 1);
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_EQ(views->getTopView(), nullptr);
    EXPECT_EQ(views->getViewFromCache(ShopView), shop);
    EXPECT_EQ(shop->referenceCount(), 1u) << "only the cache holds it";
    views->addView(999);  // never registered: nothing to show
    EXPECT_EQ(views->getTopView(), nullptr);
}

TEST_F(GameFlowTest, TheFirstRegistrationOfAnIdWins) {
    TestView* first = registerView<TestView>(HudView, 10);
    sky::RefPtr<TestView> second = sky::make<TestView>(HudView, 10);
    ViewMgr::getInstance()->registeView(second.get());
    EXPECT_EQ(ViewMgr::getInstance()->getViewFromCache(HudView), first);
    EXPECT_EQ(ViewMgr::getInstance()->getViewFromCache(TouchView), nullptr);
}

TEST_F(GameFlowTest, BackKeyDoesWhatTheTopViewsCloseButtonDoes) {
    registerView<TestView>(TouchView, 15);
    TestView* shop = registerView<TestView>(ShopView, 20);
    shop->setBackAction([] { ViewMgr::getInstance()->remView(ShopView); });
    TestPopup* popup = registerView<TestPopup>(SetView, FromTop, &journal);
    popup->setBackAction([popup] { popup->close(); });
    registerView<TestPopup>(SignInView, FromTop, &journal);  // declares no back action
    run();
    ViewMgr* views = ViewMgr::getInstance();
    auto backKey = [this] {
        sky::Director::instance().queueBackKey();
        frames(1);
    };

    backKey();  // the play screen ignores it
    EXPECT_EQ(topId(), TouchView);

    views->addView(ShopView);
    views->addView(SetView);
    // The check after the wait shows that this key press is dropped, not kept until the animation
    // ends.
    backKey();  // mid-animation: ignored, as its buttons are
    seconds(0.5f);
    EXPECT_EQ(topId(), SetView);
    backKey();
    seconds(0.5f);
    EXPECT_EQ(topId(), ShopView);
    // The shop's action removes it at once, with no closing animation, so no wait is needed before
    // the next check.
    backKey();
    EXPECT_EQ(topId(), TouchView);

    views->addView(SignInView);
    seconds(0.5f);
    backKey();
    seconds(0.5f);
    EXPECT_EQ(topId(), SignInView);
}

}  // namespace
