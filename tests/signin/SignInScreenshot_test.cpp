// Offscreen pictures of the sign-in popup over the play screen, for a person to
// look at (SKY_SCREENSHOT_DIR): at rest with three days signed, with the fourth
// day's check mark half revealed, and on day 3 with today's card marked. Skipped when SDL cannot make an
// offscreen target or no font is installed.
#include <gtest/gtest.h>

#include "SceneShot.h"
#include "SignInGame.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

class SignInShot : public skytest::SignInGame {
protected:
    void SetUp() override {
        SignInGame::SetUp();
        const std::string why = shot.open(kWidth, kHeight);
        if (!why.empty()) GTEST_SKIP() << why;
        frame = {float(kWidth), float(kHeight)};
    }

    skytest::SceneShot shot;
};

TEST_F(SignInShot, ThursdayWithThreeDaysSigned) {
    clock += 3 * kDay;
    claimedDaysAgo(1, 3);
    boot();
    ASSERT_TRUE(popupUp());
    ASSERT_TRUE(shot.save("sign_in.png"));
    EXPECT_TRUE(shot.isLight(kWidth / 2, kHeight / 2 - 40)) << "the light panel covers the centre";

    ASSERT_TRUE(tapPart(SignInView, "claimBtn"));
    game->stepSeconds(0.5);
    ASSERT_TRUE(shot.save("sign_in_claiming.png"));
    game->stepSeconds(0.6);
    ASSERT_TRUE(shot.save("sign_in_burst.png"));
    EXPECT_TRUE(popupUp()) << "the popup stays until the burst has played";
}

// Day 3 is today's claim: a golden, pulsing card between two grey claimed days and the plain
// days still to come.
TEST_F(SignInShot, WednesdayWithTwoDaysSigned) {
    clock += 2 * kDay;
    claimedDaysAgo(1, 2);
    boot();
    ASSERT_TRUE(popupUp());
    ASSERT_TRUE(shot.save("sign_in_day3.png"));
}

}  // namespace
