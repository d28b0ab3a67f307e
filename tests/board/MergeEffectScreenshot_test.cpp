// An offscreen picture of the board right after a merge result was carried to
// the front row during its merge effect: it must stand there in plain sight,
// and the slot it left must be empty. Written into the build tree
// (SKY_SCREENSHOT_DIR) for a person to look at; skipped when SDL cannot make
// an offscreen target or no font is installed.
#include <gtest/gtest.h>

#include <string>

#include "BoardFixture.h"
#include "SceneShot.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

class MergeEffectShot : public skytest::BoardTest {
protected:
    void SetUp() override {
        const std::string why = shot.open(kWidth, kHeight);
        if (!why.empty()) GTEST_SKIP() << why;
        BoardTest::SetUp();
    }
    void TearDown() override { game.reset(); }

    skytest::SceneShot shot;
};

TEST_F(MergeEffectShot, AResultCarriedToTheFrontRowDuringItsEffect) {
    game->user().setUnLockTowerTopLevel(User::MAX_TURRET_LEVEL);
    setBoard({{7, 11}, {12, 11}, {9, 3}});
    drag(at(12), at(7));
    Turret* merged = slot(7)->getTurret();
    ASSERT_FALSE(merged->isVisible()) << "the effect is under way";
    drag(at(7), at(2));
    game->stepSeconds(1.5);
    ASSERT_EQ(slot(2)->getTurret(), merged);
    ASSERT_TRUE(merged->isVisible());
    ASSERT_TRUE(shot.save("merge_result_moved.png"));
}

}  // namespace
