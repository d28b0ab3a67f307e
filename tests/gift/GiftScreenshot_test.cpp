// Offscreen pictures at 1080x1920 for a person to look at (SKY_SCREENSHOT_DIR):
// the board with a blue and a red box in the idle row and the UFO flying, the
// high gift popup, and the UFO popup with each gift. Skipped when SDL cannot
// make an offscreen target or no font is installed.
#include <gtest/gtest.h>

#include <string>

#include "GiftGame.h"
#include "SceneShot.h"
#include "game/ViewMgr.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

class GiftShot : public skytest::GiftGame {
protected:
    void SetUp() override {
        const std::string why = shot.open(kWidth, kHeight);
        if (!why.empty()) GTEST_SKIP() << why;
        frame = {float(kWidth), float(kHeight)};
        skytest::GiftTable table;
        table.create = 0.f;  // the test places its own boxes
        bootGifts(table);
        fillBoard(3, {6, 9, 11, 14});
    }
    GiftBox* place(int index, GiftLevel level) {
        sky::RefPtr<GiftBox> box = GiftBox::create(level);
        slot(index)->addItem(box.get(), false);
        return box.get();
    }

    skytest::SceneShot shot;
};

TEST_F(GiftShot, BoardWithBothBoxesAndTheUFO) {
    gifts().dropUFO();  // first: a red box on the board keeps the UFO away
    place(6, GiftLevel::Normal);
    place(11, GiftLevel::High);
    game->step();
    ASSERT_NE(ufo(), nullptr);
    game->stepSeconds(ufo()->getActionTime() + 1.0);  // down from the top edge, into its band
    ASSERT_TRUE(shot.save("gift_board.png"));
    EXPECT_EQ(boxAt(6)->getState(), GiftState::Idle);
    EXPECT_EQ(boxAt(11)->getState(), GiftState::Idle);
}

TEST_F(GiftShot, HighGiftPopup) {
    GiftBox* box = place(11, GiftLevel::High);
    game->stepSeconds(kLanding);
    tapBox(box);
    game->stepSeconds(kPopupSettle);
    ASSERT_EQ(game->topViewId(), HighGiftOpenView);
    ASSERT_TRUE(shot.save("gift_high_popup.png"));
    EXPECT_TRUE(shot.isLight(kWidth / 2, kHeight / 2 + 100)) << "the light panel covers the centre";
}

TEST_F(GiftShot, UFOPopupWithEachGift) {
    bool saved[3] = {false, false, false};
    for (int round = 0; round < 12 && !(saved[1] && saved[2]); ++round) {
        gifts().dropUFO();
        game->step();
        tapUFO();
        game->stepSeconds(kPopupSettle);
        ASSERT_EQ(game->topViewId(), UFORewardView);
        const int type = gifts().getUfoGiftType();
        if (!saved[type]) {
            ASSERT_TRUE(shot.save(type == GiftMgr::UFOGIFTBOXES ? "gift_ufo_popup_boxes.png" : "gift_ufo_popup_coin.png"));
            EXPECT_TRUE(shot.isLight(kWidth / 2, kHeight / 2 + 100));
            saved[type] = true;
        }
        ASSERT_TRUE(tapPart(UFORewardView, "closeBtn"));
        game->stepSeconds(kPopupSettle);
    }
    EXPECT_TRUE(saved[1] && saved[2]);
}

}  // namespace
