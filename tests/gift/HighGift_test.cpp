// The high gift popup: closing forgoes the gift, a watched video rains four
// blue boxes into the idle row (those without a slot come as slots free up by
// moves, merges and sales), a failed or repeated video result pays nothing
// more, and without a video the tip shows.
#include <gtest/gtest.h>

#include "GiftGame.h"
#include "board/CellTurretMgr.h"
#include "event/GameEvent.h"
#include "game/ViewMgr.h"

namespace {

using skytest::GiftGame;
using skytest::GiftTable;

class HighGiftTest : public GiftGame {
protected:
    /// A red box dropped into slot `index` (the only empty idle slot) and tapped open.
    void openRedBox(int index) {
        game->stepSeconds(2 + kLanding);
        ASSERT_NE(boxAt(index), nullptr);
        ASSERT_EQ(boxAt(index)->getLevel(), GiftLevel::High);
        tapBox(boxAt(index));
        game->stepSeconds(kPopupSettle);
        ASSERT_EQ(game->topViewId(), HighGiftOpenView);
    }
    void bootRed() {
        GiftTable table;
        table.normal = 0.f;
        table.boxTime = 2;
        bootGifts(table);
    }
};

TEST_F(HighGiftTest, ClosingForgoesTheGiftAndTheNextBoxComesAfterTheInterval) {
    bootRed();
    openRedBox(5);
    ASSERT_TRUE(tapPart(HighGiftOpenView, "closeBtn"));
    game->stepSeconds(kPopupSettle);
    EXPECT_FALSE(onScreen(HighGiftOpenView));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(gifts().getPendingNormalGifts(), 0);
    EXPECT_EQ(highGiftResults(), std::vector<int>{1});
    EXPECT_TRUE(gifts().isBoxTimerOn());
    game->stepSeconds(2 + kLanding);
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(HighGiftTest, AWatchedVideoRainsFourBlueBoxesOnceEvenIfTheResultComesTwice) {
    bootRed();
    openRedBox(5);
    startVideo(HighGiftOpenView, "adBtn");
    EXPECT_EQ(platform->shows, 1);
    videoWatched();
    sendEvent(GameEvent::HighGiftAdDone);  // the reward reported a second time
    game->stepSeconds(kPopupSettle + kLanding);
    EXPECT_FALSE(onScreen(HighGiftOpenView));
    ASSERT_EQ(boxes().size(), 4u);
    for (int i : {5, 6, 7, 8}) {
        ASSERT_NE(boxAt(i), nullptr) << "slot " << i;
        EXPECT_EQ(boxAt(i)->getLevel(), GiftLevel::Normal);
        EXPECT_EQ(boxAt(i)->getState(), GiftState::Idle) << "landed once the battle went on";
    }
    EXPECT_EQ(gifts().getPendingNormalGifts(), 0);
    EXPECT_EQ(highGiftResults(), std::vector<int>{2});
}

TEST_F(HighGiftTest, AFailedVideoDropsNothing) {
    bootRed();
    openRedBox(5);
    startVideo(HighGiftOpenView, "adBtn");
    videoFailed();
    game->stepSeconds(kPopupSettle);
    EXPECT_FALSE(onScreen(HighGiftOpenView));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(highGiftResults(), std::vector<int>{1});
    sendEvent(GameEvent::HighGiftAdDone);  // a late reward after the close
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(highGiftResults(), std::vector<int>{1});
}

TEST_F(HighGiftTest, WithoutAVideoTheTipShowsAndThePopupStays) {
    bootRed();
    openRedBox(5);
    const sky::Vec2 rest = part(HighGiftOpenView, "tipBg")->getPosition();
    EXPECT_EQ(rest, part(HighGiftOpenView, "adBtn")->getPosition()) << "the tip rests behind the button";
    platform->ready = false;
    ASSERT_TRUE(tapPart(HighGiftOpenView, "adBtn"));
    game->stepSeconds(0.6);
    EXPECT_GT(part(HighGiftOpenView, "tipBg")->getPosition().y, rest.y) << "slid out above the button";
    EXPECT_EQ(game->topViewId(), HighGiftOpenView);
    EXPECT_TRUE(highGiftResults().empty());
}

TEST_F(HighGiftTest, BoxesWithoutASlotComeAsMovesMergesAndSalesFreeSlots) {
    bootRed();
    user().setUnLockTowerTopLevel(10);  // the merge below unlocks nothing
    fillBoard(2, {0, 1, 2, 3, 4, 5, 6});  // two idle slots free: one for the red box, one more
    slot(13)->remItem();
    slot(13)->addItem(TurretMgr::getInstance()->creaTurret(3).get(), false);
    openRedBox(5);
    startVideo(HighGiftOpenView, "adBtn");
    videoWatched();
    game->stepSeconds(kPopupSettle + kLanding);
    EXPECT_EQ(boxes().size(), 2u);
    EXPECT_EQ(gifts().getPendingNormalGifts(), 2);

    drag(14, 0);  // a move to the front frees an idle slot
    game->stepSeconds(kLanding);
    EXPECT_NE(boxAt(14), nullptr);
    EXPECT_EQ(turretLevelAt(0), 2);
    EXPECT_EQ(gifts().getPendingNormalGifts(), 1);

    drag(13, 0);  // a swap frees nothing
    EXPECT_EQ(gifts().getPendingNormalGifts(), 1);

    drag(12, 11);  // a merge frees the dragged turret's slot
    game->stepSeconds(kLanding);
    EXPECT_EQ(turretLevelAt(11), 3);
    EXPECT_NE(boxAt(12), nullptr);
    EXPECT_EQ(gifts().getPendingNormalGifts(), 0);

    // Sales free slots too; nothing is owed now, so nothing more comes.
    CellTurretMgr::getInstance()->cellTurret(slot(10));
    CellTurretMgr::getInstance()->cellSuccess();
    EXPECT_TRUE(slot(10)->isEmpty());
    EXPECT_EQ(boxes().size(), 4u);
}

// A second red box can drop while the first waits (blue boxes from a UFO gift,
// opened, start the countdown again): each popup answers for its own box.
TEST_F(HighGiftTest, TwoRedBoxesOnTheBoardEachPayTheirVideo) {
    bootRed();
    fillBoard(2, {5, 6, 7, 8, 9, 10, 11, 12});
    game->stepSeconds(2 + kLanding);
    gifts().startBoxGiftTimer();
    game->stepSeconds(2 + kLanding);
    for (int i : {5, 6}) {
        ASSERT_NE(boxAt(i), nullptr) << "slot " << i;
        ASSERT_EQ(boxAt(i)->getLevel(), GiftLevel::High);
    }
    for (int i : {5, 6}) {
        SCOPED_TRACE(i);
        tapBox(boxAt(i));
        game->stepSeconds(kPopupSettle);
        ASSERT_EQ(game->topViewId(), HighGiftOpenView);
        startVideo(HighGiftOpenView, "adBtn");
        videoWatched();
        game->stepSeconds(kPopupSettle + kLanding);
    }
    EXPECT_EQ(highGiftResults(), (std::vector<int>{2, 2}));
    EXPECT_EQ(boxes().size(), 8u);
    EXPECT_EQ(gifts().getPendingNormalGifts(), 0);
}

// Owed blue boxes wait for a freed slot; a drop of the countdown meanwhile is
// blue as well and leaves the debt as it was.
TEST_F(HighGiftTest, ADropWhileBoxesAreOwedIsBlueAndKeepsTheDebt) {
    bootRed();
    fillBoard(2, {5, 6});
    openRedBox(5);
    startVideo(HighGiftOpenView, "adBtn");
    videoWatched();
    game->stepSeconds(kPopupSettle + kLanding);
    ASSERT_EQ(gifts().getPendingNormalGifts(), 2);  // two slots took two of the four
    for (int i : {5, 6}) tapBox(boxAt(i));          // both open into turrets
    ASSERT_TRUE(boxes().empty());
    slot(6)->remItem();  // a slot that frees without the board asking for owed boxes
    gifts().dropBoxGift();
    ASSERT_NE(boxAt(6), nullptr);
    EXPECT_EQ(boxAt(6)->getLevel(), GiftLevel::Normal);
    EXPECT_EQ(gifts().getPendingNormalGifts(), 2);
}

TEST_F(HighGiftTest, ASaleLetsAnOwedBoxIntoTheFreedSlot) {
    bootRed();
    fillBoard(2, {0, 1, 2, 3, 4, 5});
    openRedBox(5);
    startVideo(HighGiftOpenView, "adBtn");
    videoWatched();
    game->stepSeconds(kPopupSettle);
    ASSERT_EQ(gifts().getPendingNormalGifts(), 3);
    CellTurretMgr::getInstance()->cellTurret(slot(9));
    CellTurretMgr::getInstance()->cellSuccess();
    EXPECT_NE(boxAt(9), nullptr);
    EXPECT_EQ(gifts().getPendingNormalGifts(), 2);
}

}  // namespace
