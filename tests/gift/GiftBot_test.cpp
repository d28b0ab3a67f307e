// The bot and the gifts: it opens landed boxes (a blue one into a turret it
// can play with, a red one into its popup, which it closes), and it answers
// the UFO popup with the free way out.
#include <gtest/gtest.h>

#include <algorithm>

#include "../e2e/BotGame.h"
#include "board/TowerFootMgr.h"
#include "data/User.h"
#include "game/ViewMgr.h"
#include "gift/GiftBox.h"
#include "gift/GiftMgr.h"
#include "gift/GiftUFO.h"

namespace {

using skytest::BotGame;
using skytest::SaveSeed;

// A board without turrets and a purse without coins, so that the single level 1 turret counted in
// the first test can be put down to the blue box.
SaveSeed emptyBoard() {
    SaveSeed save;
    save.texts = {{"turrets", "0:0:0:0:0:0:0:0:0:0:0:0:0:0:0"}, {"coin", "0"}};
    return save;
}

// The comparison adds 1 for a gift box and 0 for a turret or a null item, since a failed cast and
// a cast of null both give null.
int giftCount() {
    int n = 0;
    for (const TowerFoot* foot : TowerFootMgr::getInstance()->getAllTowerFoot())
        n += dynamic_cast<const GiftBox*>(foot->getItem()) != nullptr;
    return n;
}

TEST(GiftBot, OpensLandedBoxesAndClosesTheHighGiftPopup) {
    BotGame game(emptyBoard());
    ASSERT_TRUE(game.launch());
    const std::vector<TowerFoot*>& slots = TowerFootMgr::getInstance()->getAllTowerFoot();
    // Placed by hand, so the test depends on neither the countdown nor its chances. The temporary
    // pointer is gone at the end of the statement, so the slot must hold a reference of its own.
    slots.at(5)->addItem(GiftBox::create(GiftLevel::Normal).get(), false);
    slots.at(6)->addItem(GiftBox::create(GiftLevel::High).get(), false);
    game.play(6.0);
    game.settle();

    EXPECT_EQ(giftCount(), 0);
    const std::vector<int> board = game.board();
    EXPECT_EQ(std::count(board.begin(), board.end(), 1), 1) << skytest::joinLevels(board);
    EXPECT_GE(game.bot().tally().popupAnswers, 1u);
    EXPECT_EQ(game.harness().topViewId(), TouchView);
    EXPECT_EQ(GiftMgr::getInstance()->getPendingNormalGifts(), 0) << "closed, not opened by a video";
    // Closing the popup without the video still has to start the countdown again, or no further
    // box would come.
    EXPECT_TRUE(GiftMgr::getInstance()->isBoxTimerOn());
}

TEST(GiftBot, ClosesTheUFOPopup) {
    BotGame game(emptyBoard());
    ASSERT_TRUE(game.launch());
    GiftMgr::getInstance()->dropUFO();
    game.harness().step();
    ASSERT_TRUE(game.harness().tapNode("ufoBtn"));
    game.harness().step(2);
    ASSERT_EQ(game.harness().topViewId(), UFORewardView);
    // Read before the bot plays, so that the equal count at the end shows its answer to the popup
    // cost no stars and earned none.
    const int64_t stars = game.harness().user().getStarCount();
    game.play(3.0);
    game.settle();

    EXPECT_EQ(game.harness().topViewId(), TouchView);
    EXPECT_FALSE(GiftMgr::getInstance()->isUFOOut());
    EXPECT_TRUE(GiftMgr::getInstance()->isUFOTimerOn());
    EXPECT_EQ(game.harness().user().getStarCount(), stars) << "the free way out";
}

}  // namespace
