// The battle as the game runs it: obstacles fall, the front row shoots them,
// rewards come in, and an obstacle at the bottom line starts the wave again.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "EventCounter.h"
#include "battle/BattleStats.h"
#include "data/User.h"
#include "event/GameEvent.h"
#include "game/GameData.h"
#include "game/NodeUtils.h"
#include "game/Toast.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/Text.h"

namespace {

using skytest::BattleTest;

// The text of the toast over the field, or "" when none shows.
std::string noticeOnScreen() {
    for (const sky::RefPtr<sky::Node>& child : sky::Director::instance().getRunningScene()->getChildren())
        if (dynamic_cast<Toast*>(child.get()))
            if (const sky::Text* text = NodeUtils::getTextFromNode(child.get(), "desText"))
                return text->getString();
    return "";
}
using skytest::EventCounter;

TEST_F(BattleTest, TheFrontRowShootsFallingObstaclesForCoinsAndExperience) {
    writeSave("turrets", "5:0:0:0:5:0:0:0:0:0:0:0:0:0:0");
    launch();
    ASSERT_EQ(TurretMgr::getInstance()->getActiveTurrets().size(), 2u);
    const BigNum coins = game->user().getCoin();
    seconds(40.0);
    const BattleStats& stats = BattleStats::get();
    EXPECT_GE(stats.kills, 8u) << stats.summary();
    EXPECT_EQ(stats.gameOvers, 0u) << stats.summary();
    EXPECT_GT(game->user().getCoin(), coins);
    EXPECT_GT(game->user().getCurExepressValue(), 0);
    EXPECT_EQ(game->store().getString("coin"), game->user().getCoin().getValueStr())
        << "every reward is saved";
}

TEST_F(BattleTest, AnObstacleAtTheBottomLineClearsTheFieldAndTheWaveStartsAgain) {
    launch();  // the default board has no turret in front
    size_t fieldAtGameOver = 99;
    EventCounter warnings(GameEvent::WarningStateChanged, [&](void* d) {
        if (!*static_cast<bool*>(d))
            fieldAtGameOver = ObstacleMgr::getIntance()->getWaitingObstacles().size() +
                              ObstacleMgr::getIntance()->getBattleObstacles().size();
    });
    int frame = 0;
    while (GameData::getInstance()->gameOverCount == 0 && frame++ < 60 * 40) frames(1);
    ASSERT_EQ(GameData::getInstance()->gameOverCount, 1);
    EXPECT_EQ(fieldAtGameOver, 0u);
    EXPECT_GE(warnings.count, 2) << "the warning line first, then the game over";
    EXPECT_EQ(noticeOnScreen(), "Wave lost") << "the player is told what happened";
    const BigNum coins = game->user().getCoin();
    seconds(1.5);
    EXPECT_FALSE(ObstacleMgr::getIntance()->getWaitingObstacles().empty()) << "the next tick spawns at once";
    EXPECT_EQ(game->user().getCoin(), coins) << "cleared obstacles pay nothing";
    EXPECT_EQ(noticeOnScreen(), "") << "the notice is short";
}

}  // namespace
