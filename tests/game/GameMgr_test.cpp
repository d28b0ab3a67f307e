/*
 * Drives the game manager through its singleton and checks battle state, game overs, currencies,
 * multipliers, new turret levels and the no-video notice. Tests that need screens register test
 * views under the real ids before run(), which opens the touch layer and starts play. Results are
 * read back from state(), topId(), the user record, the shared key-value store and recorded
 * events. Popups and notices move with time, so the tests let seconds() pass before they look at
 * the outcome.
 */
#include "game/GameMgr.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "EventRecorder.h"
#include "GameFlowFixture.h"
#include "event/GameEvent.h"
#include "scene/Action.h"

namespace {

using skytest::EventRecorder;
using skytest::GameFlowTest;
using skytest::TestPopup;
using skytest::TestView;

TEST_F(GameFlowTest, PauseAndResumeFollowTheStateRules) {
    EXPECT_EQ(state(), NotStarted);
    GameMgr::getInstance()->pause();
    // Pausing before play has begun is ignored, so it cannot turn NotStarted into a state that
    // resume() would start from.
    EXPECT_EQ(state(), NotStarted);

    registerView<TestView>(TouchView, 15);
    run();  // opens the touch layer, then starts play: no popup is due
    EXPECT_EQ(topId(), TouchView);
    EXPECT_EQ(state(), Running);
    GameMgr::getInstance()->resume();
    EXPECT_EQ(state(), Running);
    GameMgr::getInstance()->pause();
    EXPECT_EQ(state(), Paused);
    // Pauses are not counted: two in a row are undone by the single resume below.
    GameMgr::getInstance()->pause();
    EXPECT_EQ(state(), Paused);
    GameMgr::getInstance()->resume();
    EXPECT_EQ(state(), Running);
}

TEST_F(GameFlowTest, ResumeNeedsTheTouchLayerOnTop) {
    registerView<TestView>(TouchView, 15);
    registerView<TestView>(ShopView, 20);
    TestPopup* popup = registerView<TestPopup>(SetView, FromTop, &journal);
    run();
    ViewMgr* views = ViewMgr::getInstance();

    // A popup over the play screen pauses; closing it resumes.
    views->addView(SetView);
    EXPECT_EQ(state(), Paused);
    // The waits give the popup time to open before close() and time to leave before the top view
    // is read.
    seconds(0.5f);
    popup->close();
    seconds(0.5f);
    EXPECT_EQ(topId(), TouchView);
    EXPECT_EQ(state(), Running);

    // The shop page pauses on entering; a popup closed over it leaves the battle paused.
    views->addView(ShopView);
    // The plain test view registered as ShopView does not pause by itself here, so the test does
    // it by hand.
    GameMgr::getInstance()->pause();
    views->addView(SetView);
    seconds(0.5f);
    popup->close();
    seconds(0.5f);
    EXPECT_EQ(topId(), ShopView);
    EXPECT_EQ(state(), Paused);
    // Removing the shop brings the touch layer back to the top, and the same resume() that would
    // have been refused before now works.
    views->remView(ShopView);
    GameMgr::getInstance()->resume();
    EXPECT_EQ(state(), Running);
}

TEST_F(GameFlowTest, EveryThirdGameOverFromLevelTwoOffersALevelDown) {
    // Static so that the lambda can reach it without a capture; it is cleared because it outlives
    // a run when the test is repeated in one process.
    static std::vector<bool> warnings;
    warnings.clear();
    EventRecorder events({GameEvent::WarningStateChanged});
    events.onData = [](int, void* data) { warnings.push_back(*static_cast<bool*>(data)); };
    registerView<TestView>(TouchView, 15);
    registerView<TestView>(LevelUpgradeTipView, 20);
    run();
    GameMgr* game = GameMgr::getInstance();
    GameData* data = GameData::getInstance();

    ASSERT_EQ(user().getLevel(), 1);
    // At level 1 the count climbs to 4, past the third game over, and no offer opens.
    for (int i = 0; i < 4; ++i) game->gameOver();
    EXPECT_EQ(data->gameOverCount, 4);
    EXPECT_EQ(topId(), TouchView);

    user().setLevel(2);
    // Starts the count afresh for level 2: game overs one and two open nothing, the third opens
    // the tip and puts the count back to 0.
    data->gameOverCount = 0;
    game->gameOver();
    game->gameOver();
    EXPECT_EQ(topId(), TouchView);
    game->gameOver();
    EXPECT_EQ(data->gameOverCount, 0);
    EXPECT_EQ(topId(), LevelUpgradeTipView);
    EXPECT_EQ(state(), Running) << "a game over leaves the battle as it is";

    game->gameWarn();
    // The 4 + 3 game overs sent false and the one warning sent true, in that order.
    EXPECT_EQ(warnings, (std::vector<bool>{false, false, false, false, false, false, false, true}));
}

TEST_F(GameFlowTest, CurrenciesNeverGoBelowZero) {
    GameMgr* game = GameMgr::getInstance();
    // A deduction larger than the balance empties it: 100 - 101 leaves 0. The 30-digit rows go
    // beyond 64 bits, and 1 taken from ...890 must leave ...889.
    const struct {
        const char* coins;
        const char* deduct;
        const char* left;
    } coinCases[] = {{"100", "30", "70"}, {"100", "100", "0"}, {"100", "101", "0"},
                     {"5", "123456789012345678901234567890", "0"}, {"123456789012345678901234567890", "1",
                                                                   "123456789012345678901234567889"}};
    for (const auto& c : coinCases) {
        game->debugSetCoin(BigNum(c.coins));
        game->deductCoin(BigNum(c.deduct));
        EXPECT_EQ(user().getCoin().getValueStr(), c.left) << c.coins << " - " << c.deduct;
    }
    const struct {
        int stars, deduct, left;
    } starCases[] = {{3, 5, 0}, {5, 5, 0}, {9, 4, 5}, {0, 1, 0}};
    for (const auto& c : starCases) {
        game->debugSetStar(c.stars);
        game->deductStar(c.deduct);
        EXPECT_EQ(user().getStarCount(), c.left) << c.stars << " - " << c.deduct;
    }
    // The last star case ended at 0, so these 7 are the whole count. The coins become 1 +
    // 99999999999999999999, a carry through all twenty digits.
    game->addStar(7);
    game->debugSetCoin(BigNum(1));
    game->addCoin(BigNum("99999999999999999999"));
    EXPECT_EQ(user().getStarCount(), 7);
    EXPECT_EQ(user().getCoin().getValueStr(), "100000000000000000000");
    EXPECT_EQ(sky::KeyValueStore::shared().getString("coin"), "100000000000000000000");
    // A count at the top of 64 bits stays there instead of wrapping negative.
    user().setStarCount(INT64_MAX - 1);
    // Only 1 of the 5 fits below the limit; the capped value must be the one that is saved too.
    game->addStar(5);
    EXPECT_EQ(user().getStarCount(), INT64_MAX);
    EXPECT_EQ(sky::KeyValueStore::shared().getString("star"), "9223372036854775807");
}

TEST_F(GameFlowTest, MultipliersScaleWithTwoDecimals) {
    GameMgr* game = GameMgr::getInstance();
    GameData* data = GameData::getInstance();
    EXPECT_EQ(game->calculateCoin(BigNum(1000)).getValueStr(), "1000");
    data->coinAddition = 5.f;  // the coin buff
    EXPECT_EQ(game->calculateCoin(BigNum(1000)).getValueStr(), "6000");
    data->attackAddition = 0.25f;
    EXPECT_EQ(game->calculateAttack(BigNum(1000)).getValueStr(), "1250");
    data->attackAddition = 0.005f;  // below one hundredth: no effect
    EXPECT_EQ(game->calculateAttack(BigNum(1000)).getValueStr(), "1000");
}

TEST_F(GameFlowTest, ANewTurretLevelIsRecordedAndAnnounced) {
    static int announced;
    announced = 0;
    EventRecorder events({GameEvent::TurretUnlockShow, GameEvent::ShopTurretContentChanged});
    // The handler runs for both events, so both must carry a pointer to an int; the value left at
    // the end is the one from the last event.
    events.onData = [](int, void* data) { announced = *static_cast<int*>(data); };
    registerView<TestView>(TouchView, 15);
    registerView<TestView>(TurretUpgradeView, 20);
    run();
    GameMgr::getInstance()->makeNewTurret(6);
    EXPECT_EQ(user().getUnLockTowerTopLevel(), 6);
    EXPECT_EQ(sky::KeyValueStore::shared().getInt("unLockTowerTopLevel"), 6);
    EXPECT_EQ(topId(), TurretUpgradeView);
    EXPECT_EQ(events.ids(), (std::vector<int>{GameEvent::TurretUnlockShow, GameEvent::ShopTurretContentChanged}));
    EXPECT_EQ(announced, 6);
}

TEST_F(GameFlowTest, TheNoVideoNoticeSlidesOutAndBackOnce) {
    run();
    sky::RefPtr<sky::Node> notice = sky::Node::create();
    scene->addChild(notice);
    notice->setPosition(100.f, 100.f);
    GameMgr* game = GameMgr::getInstance();
    // Timeline of the slide: at 0.5 s the notice is at the first target, at 1.4 s it still rests
    // there, and at 2.0 s it is back at the second one with no action left.
    game->adNotReadyAction(notice.get(), {100.f, 300.f}, {100.f, 100.f});
    seconds(0.5f);
    EXPECT_EQ(notice->getPosition(), sky::Vec2(100.f, 300.f));
    // If this call were taken, the notice would head for (500, 500) and two runs would pull at the
    // same node.
    game->adNotReadyAction(notice.get(), {500.f, 500.f}, {0.f, 0.f});  // in flight: ignored
    seconds(0.9f);
    EXPECT_EQ(notice->getPosition(), sky::Vec2(100.f, 300.f));
    seconds(0.6f);
    EXPECT_EQ(notice->getPosition(), sky::Vec2(100.f, 100.f));
    EXPECT_EQ(notice->getNumberOfRunningActions(), 0u);
}

}  // namespace
