// The back key on the play screen: a popup asks whether to leave; Leave ends
// the run through the host, as closing the window does; Stay or a second back
// closes it and the battle goes on.
#include <gtest/gtest.h>

#include "../progress/ProgressGame.h"
#include "data/TextData.h"
#include "game/GameData.h"
#include "game/ViewMgr.h"
#include "ui/Text.h"

namespace {

class LeaveGameTest : public skytest::ProgressGame {
protected:
    void pressBack() {
        game->backKey();
        game->stepSeconds(kPopupSettle);
    }
    bool running() const { return game->data().gameState == Running; }
};

TEST_F(LeaveGameTest, BackOnThePlayScreenAsksAndASecondBackCloses) {
    boot();
    ASSERT_EQ(game->topViewId(), TouchView);
    ASSERT_TRUE(running());

    pressBack();
    EXPECT_EQ(game->topViewId(), LeaveGameView);
    EXPECT_FALSE(running()) << "the question pauses the battle like every popup";
    auto* question = dynamic_cast<sky::Text*>(part(LeaveGameView, "questionText"));
    ASSERT_TRUE(question);
    EXPECT_EQ(question->getString(), "Leave the game?");

    pressBack();
    EXPECT_EQ(game->topViewId(), TouchView);
    EXPECT_TRUE(running());
    EXPECT_FALSE(game->quitRequested());
}

TEST_F(LeaveGameTest, StayGoesOnAndLeaveEndsTheRun) {
    struct Case {
        const char* button;
        bool quits;
    } const cases[] = {{"stayBtn", false}, {"leaveBtn", true}};
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        pressBack();
        ASSERT_EQ(game->topViewId(), LeaveGameView);
        ASSERT_TRUE(tapPart(LeaveGameView, c.button));
        game->stepSeconds(kPopupSettle);
        EXPECT_EQ(game->quitRequested(), c.quits);
        if (!c.quits) {
            EXPECT_EQ(game->topViewId(), TouchView);
            EXPECT_TRUE(running());
        }
    }
}

TEST_F(LeaveGameTest, BackWithAPopupOpenClosesThatPopupOnly) {
    boot();
    open(SetView);
    pressBack();
    EXPECT_EQ(game->topViewId(), TouchView) << "the settings closed; no question asked";
    EXPECT_FALSE(onScreen(LeaveGameView));
}

}  // namespace
