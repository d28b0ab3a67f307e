// The UFO and its popup: when it comes (and when it must wait), how it flies,
// that two taps open one popup, and what each answer pays: nothing for a
// close, the gift for 6 stars or a video, the star store for a player short of
// stars, and never twice.
#include <gtest/gtest.h>

#include "GiftGame.h"
#include "buff/BuffMgr.h"
#include "data/User.h"
#include "event/GameEvent.h"
#include "game/ViewMgr.h"
#include "scene/Director.h"

namespace {

using skytest::GiftGame;
using skytest::GiftTable;

// The two intervals lie far enough apart that the windows of expectNextUFOAfter cannot overlap: 4
// gives 3 to 4.05 seconds, 9 gives 8 to 9.05. A UFO timed with the wrong interval therefore fails
// the test.
constexpr int kUnclaimed = 4;
constexpr int kClaimed = 9;

class UFORewardTest : public GiftGame {
protected:
    /// No boxes; the UFO after kUnclaimed s, or kClaimed s after a claimed one.
    void bootUFO(float normal = 1.f) {
        GiftTable table;
        // With no boxes from the countdown, every box that paid() counts comes from the UFO's
        // gift.
        table.create = 0.f;
        table.normal = normal;
        table.ufoUnclaimed = kUnclaimed;
        table.ufoClaimed = kClaimed;
        bootGifts(table);
    }
    /// Waits for the UFO, taps it and lets its popup settle.
    void openUFO() {
        // At most 600 frames, ten seconds at 60 a second, which is one second past the longer
        // interval. A UFO already dropped by the test is taken without a step.
        for (int i = 0; i < 60 * (kClaimed + 1) && !ufo(); ++i) game->step();
        ASSERT_NE(ufo(), nullptr);
        tapUFO();
        game->stepSeconds(kPopupSettle);
        ASSERT_EQ(game->topViewId(), UFORewardView);
    }
    /// Seconds from now until the next UFO shows (at most `limit`).
    double secondsToNextUFO(double limit) {
        // Returns 0 when a UFO is already flying, and about `limit` when none came, so a caller
        // must choose a limit outside the range it accepts.
        double t = 0;
        while (!ufo() && t < limit) {
            game->step();
            t += 1.0 / 60.0;
        }
        return t;
    }
    /// The countdown restarts mid-tick: the next UFO comes within the last
    /// second of `interval` (the tick runs once a second since play started).
    void expectNextUFOAfter(int interval) {
        // The limit of 11 seconds lies above both windows, so a UFO that never comes fails the
        // upper bound. The 0.05 allows three frames.
        const double t = secondsToNextUFO(kClaimed + 2);
        EXPECT_GT(t, interval - 1.0);
        EXPECT_LE(t, interval + 0.05);
    }
    /// Whether the gift of `type` was paid: a coin buff, or four blue boxes.
    bool paid(int type) const {
        // Boxes without a free slot are owed, so landed and owed ones are added together. The sum
        // must be exactly four, so boxes left from an earlier gift would make a paid gift look
        // unpaid.
        if (type == GiftMgr::UFOGIFTCOIN) return BuffMgr::getIntance()->buffIsEffect(BuffMgr::COINBUFF) != nullptr;
        return boxes().size() + static_cast<size_t>(gifts().getPendingNormalGifts()) == 4u;
    }
    // Pairs of gift type and method, in the order sent. The tests below expect method 1 for a
    // video and 2 for stars.
    std::vector<std::pair<int, int>> ufoAnalytics() const {
        std::vector<std::pair<int, int>> sent;
        for (const auto& e : platform->events)
            if (e.name == "ufo_gift") sent.push_back({e.data["gift_type"].get<int>(), e.data["gift_method"].get<int>()});
        return sent;
    }
};

TEST_F(UFORewardTest, ItComesAfterTheIntervalFromAboveAndFliesEdgeToEdgeWithinTheHudsBand) {
    bootUFO();
    // Play started at the launch, kPopupSettle before boot() returned.
    EXPECT_NEAR(secondsToNextUFO(10) + kPopupSettle, kUnclaimed, 0.05);
    ASSERT_NE(ufo(), nullptr);
    const sky::Size screen = sky::Director::instance().getVisibleSize();
    EXPECT_EQ(ufo()->getState(), GiftUFOState::Idle);
    EXPECT_NEAR(ufo()->getPositionX(), screen.width / 2, 10.f) << "one frame into its first leg";
    EXPECT_GT(ufo()->getPositionY(), screen.height) << "starts above the top edge";
    // The countdown rests while a UFO is flying.
    EXPECT_FALSE(gifts().isUFOTimerOn());
    const float bottom = skytest::GameHarness::centreOf(game->findNode("ufoBtm")).y;
    const float top = skytest::GameHarness::centreOf(game->findNode("ufoTop")).y;
    ASSERT_LT(bottom, top);
    const float width = ufo()->getItemSize().width;
    for (int leg = 0; leg < 3; ++leg) {
        // Each leg ends one UFO width from the left or right edge. The target is read again on
        // every pass because a new leg brings its own target and duration.
        const sky::Vec2 target = ufo()->getTargetPosition();
        EXPECT_TRUE(target.x == width || target.x == screen.width - width) << target.x;
        EXPECT_GE(target.y, bottom);
        EXPECT_LE(target.y, top);
        EXPECT_GE(ufo()->getActionTime(), 3.f);
        EXPECT_LT(ufo()->getActionTime(), 8.f);
        // Three frames beyond the leg's end, so the next pass reads the following leg.
        game->stepSeconds(ufo()->getActionTime() + 0.05);
        ASSERT_NE(ufo(), nullptr) << "it flies until tapped";
    }
}

TEST_F(UFORewardTest, TwoTapsOpenOnePopup) {
    bootUFO();
    secondsToNextUFO(10);
    ASSERT_NE(ufo(), nullptr);
    // The point is taken once, before the first tap, because the UFO may be gone by the second and
    // ufo() would then be null.
    const sky::Vec2 where = skytest::GameHarness::centreOf(NodeUtils::getNodeFromNode(ufo(), "ufoBtn"));
    game->tap(where);
    game->tap(where);
    game->step(3);
    EXPECT_EQ(ufo(), nullptr) << "it left the HUD";
    int popups = 0;
    // The whole stack is counted, since a second popup underneath would not show in topViewId().
    for (const auto& view : game->views().getViewStack()) popups += view->getTag() == UFORewardView;
    EXPECT_EQ(popups, 1);
}

TEST_F(UFORewardTest, ClosingLosesTheGiftAndTheNextComesAfterTheUnclaimedInterval) {
    bootUFO();
    openUFO();
    const int64_t stars = user().getStarCount();
    ASSERT_TRUE(tapPart(UFORewardView, "closeBtn"));
    game->stepSeconds(kPopupSettle);
    EXPECT_FALSE(onScreen(UFORewardView));
    // The test does not ask which gift was drawn, so it rules out both.
    EXPECT_FALSE(paid(GiftMgr::UFOGIFTCOIN));
    EXPECT_FALSE(paid(GiftMgr::UFOGIFTBOXES));
    EXPECT_EQ(user().getStarCount(), stars);
    EXPECT_TRUE(ufoAnalytics().empty());
    expectNextUFOAfter(kUnclaimed);
}

TEST_F(UFORewardTest, ExactlySixStarsTakeTheGiftAndTheNextComesAfterTheClaimedInterval) {
    bootUFO();
    // Exactly the price, the smallest balance that must pay: 6 - 6 leaves 0.
    user().setStarCount(6);
    openUFO();
    // Read while the popup is open, to know afterwards which payment to look for.
    const int type = gifts().getUfoGiftType();
    ASSERT_TRUE(tapPart(UFORewardView, "buyStarBtn"));
    game->stepSeconds(kPopupSettle);
    EXPECT_FALSE(onScreen(UFORewardView));
    EXPECT_EQ(user().getStarCount(), 0);
    EXPECT_TRUE(paid(type));
    EXPECT_EQ(ufoAnalytics(), (std::vector<std::pair<int, int>>{{type, 2}}));
    EXPECT_EQ(analyticsCount("coins_used"), 1);
    expectNextUFOAfter(kClaimed);
}

TEST_F(UFORewardTest, FiveStarsOpenTheStarStoreAndTheSameGiftWaitsBehindIt) {
    bootUFO();
    // One star short of the price; the balance must come through the detour untouched.
    user().setStarCount(5);
    openUFO();
    const int type = gifts().getUfoGiftType();
    ASSERT_TRUE(tapPart(UFORewardView, "buyStarBtn"));
    game->stepSeconds(kPopupSettle);
    EXPECT_EQ(game->topViewId(), StarBuyView);
    EXPECT_FALSE(game->views().getViewFromCache(UFORewardView)->isVisible()) << "hidden behind the store";
    EXPECT_EQ(user().getStarCount(), 5);
    ASSERT_TRUE(tapPart(StarBuyView, "backBtn"));
    game->stepSeconds(kPopupSettle);
    EXPECT_EQ(game->topViewId(), UFORewardView);
    EXPECT_TRUE(game->views().getViewFromCache(UFORewardView)->isVisible());
    // Coming back from the store must not draw another gift.
    EXPECT_EQ(gifts().getUfoGiftType(), type);
    EXPECT_EQ(part(UFORewardView, "midGift")->isVisible(), type == GiftMgr::UFOGIFTBOXES);
    EXPECT_EQ(part(UFORewardView, "midCoin")->isVisible(), type == GiftMgr::UFOGIFTCOIN);
    // Stars bought meanwhile take it now.
    user().setStarCount(10);
    // The price is taken once: 10 - 6 leaves 4.
    ASSERT_TRUE(tapPart(UFORewardView, "buyStarBtn"));
    game->stepSeconds(kPopupSettle);
    EXPECT_EQ(user().getStarCount(), 4);
    EXPECT_TRUE(paid(type));
}

TEST_F(UFORewardTest, EachGiftIsPaidOnceForAVideoEvenIfTheRewardComesTwice) {
    bootUFO();
    // Indexed by gift type; the loop ends once types 1 and 2 have both come up, or after 12
    // rounds.
    bool seen[3] = {false, false, false};
    for (int round = 0; round < 12 && !(seen[1] && seen[2]); ++round) {
        // Clears the last round's coin buff and boxes, which would otherwise distort paid(): four
        // old boxes and four new ones make eight.
        BuffMgr::getIntance()->remBuff(BuffMgr::COINBUFF);
        clearBoard();
        if (round > 0) gifts().dropUFO();  // the next one at once
        openUFO();
        const int type = gifts().getUfoGiftType();
        ASSERT_TRUE(type == GiftMgr::UFOGIFTBOXES || type == GiftMgr::UFOGIFTCOIN) << type;
        seen[type] = true;
        EXPECT_EQ(part(UFORewardView, "midGift")->isVisible(), type == GiftMgr::UFOGIFTBOXES);
        EXPECT_EQ(part(UFORewardView, "midCoin")->isVisible(), type == GiftMgr::UFOGIFTCOIN);
        // Events pile up over the rounds, so the check below compares against the count before
        // this video.
        const size_t sent = ufoAnalytics().size();
        startVideo(UFORewardView, "buyVideoBtn");
        videoWatched();
        sendEvent(GameEvent::UFORewardAdDone);  // the reward reported a second time
        game->stepSeconds(kPopupSettle);
        EXPECT_FALSE(onScreen(UFORewardView));
        EXPECT_TRUE(paid(type));
        if (type == GiftMgr::UFOGIFTBOXES) {
            // No landing time is added before this count, and the emptied board has room for all
            // four, so none may be owed.
            EXPECT_EQ(boxes().size(), 4u) << "the boxes come at once";
        }
        ASSERT_EQ(ufoAnalytics().size(), sent + 1);
        EXPECT_EQ(ufoAnalytics().back(), std::make_pair(type, 1));
    }
    EXPECT_TRUE(seen[1] && seen[2]) << "both gifts come up";
}

TEST_F(UFORewardTest, AFailedVideoLosesTheGift) {
    bootUFO();
    openUFO();
    startVideo(UFORewardView, "buyVideoBtn");
    videoFailed();
    // The popup must close by itself after the failure; nothing taps its close button.
    game->stepSeconds(kPopupSettle);
    EXPECT_FALSE(onScreen(UFORewardView));
    EXPECT_FALSE(paid(GiftMgr::UFOGIFTCOIN));
    EXPECT_FALSE(paid(GiftMgr::UFOGIFTBOXES));
    EXPECT_TRUE(ufoAnalytics().empty());
}

TEST_F(UFORewardTest, NoUFOWhileARedBoxWaitsOnTheBoardButOneComesOnceItIsGone) {
    GiftTable table;
    // Every drop is red here, and boxes must come, so bootUFO() does not fit.
    table.normal = 0.f;
    table.boxTime = 1;
    table.ufoUnclaimed = 3;
    bootGifts(table);
    // Slot 5 is the one idle slot left open, as drops pass over the front slots 0 to 4. The first
    // red box fills it and no second can land.
    fillBoard(1, {0, 1, 2, 3, 4, 5});
    // Long enough for the three-second UFO countdown to run out twice while the red box waits.
    game->stepSeconds(6);
    ASSERT_TRUE(feet().includeHighGiftItem());
    EXPECT_EQ(ufo(), nullptr);
    EXPECT_TRUE(gifts().isUFOTimerOn()) << "re-armed";
    tapBox(boxAt(5));
    game->stepSeconds(kPopupSettle);
    // Closing the popup gives up the red box, which lifts the bar on the UFO.
    ASSERT_TRUE(tapPart(HighGiftOpenView, "closeBtn"));
    game->stepSeconds(kPopupSettle);
    slot(5)->addItem(TurretMgr::getInstance()->creaTurret(1).get(), false);  // no second red box
    // The countdown kept running in rounds of three seconds, so the wait is one round at most.
    // Without a UFO the result would be about 4 and fail.
    EXPECT_LE(secondsToNextUFO(4), 3.05);
    EXPECT_NE(ufo(), nullptr);
}

}  // namespace
