// The headless bot meets the sign-in at the first start of a fresh save: it
// takes the free claim and plays on.
#include <gtest/gtest.h>

#include "Bot.h"
#include "SignInGame.h"
#include "game/GameData.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {

using skytest::SignInGame;

TEST_F(SignInGame, TheBotClaimsThePlainRewardAndPlaysOn) {
    neverClaimed();
    boot();
    ASSERT_TRUE(popupUp());
    const int64_t stars = user().getStarCount();
    skybot::Bot bot;
    sky::Director& director = sky::Director::instance();
    const float dt = static_cast<float>(director.getAnimationInterval());
    for (int frame = 0; frame < 6 * 60 && popupUp(); ++frame) {
        bot.beforeFrame(*director.getRunningScene(), ViewMgr::getInstance()->getTopView(), dt);
        game->step();
    }
    EXPECT_FALSE(popupUp());
    EXPECT_EQ(storedDate(), today()) << "claimed today";
    EXPECT_EQ(user().getStarCount(), stars + kStars[0]) << "the plain claim, not a video";
    EXPECT_EQ(platform->shows, 0);
    EXPECT_EQ(game->data().gameState, Running);
}

}  // namespace
