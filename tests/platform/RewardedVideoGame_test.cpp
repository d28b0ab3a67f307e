// The whole game with the desktop platform: a requested video on the countdown
// overlay, watched to the end or closed early, and what analytics kept of it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../game/EventRecorder.h"
#include "GameHarness.h"
#include "data/User.h"
#include "event/GameEvent.h"
#include "platform/ADMgr.h"
#include "platform/PlatFormBridge.h"
#include "platform/desktop/DesktopPlatForm.h"

namespace {

using skytest::EventRecorder;
using skytest::GameHarness;

class RewardedVideoGame : public ::testing::Test {
protected:
    void SetUp() override {
        DesktopServices services;  // ready videos, the overlay, analytics in the harness's data folder
        PlatFormBridge::getInstance()->setPlatform(std::make_unique<DesktopPlatForm>(services));
        ASSERT_TRUE(game.launch());
        game.stepSeconds(SimulatedVideo::LOAD_SECONDS + 0.1);  // the game asked for a video when it started
        ASSERT_EQ(ADMgr::getInstance()->getState(), ADMgr::Ready);
    }
    void TearDown() override { PlatFormBridge::getInstance()->setPlatform(nullptr); }

    /// The analytics lines of the run, as (name, payload).
    std::vector<std::pair<std::string, MyJson>> analytics() const {
        std::ifstream in(game.dataDir() + "/analytics.jsonl");
        std::vector<std::pair<std::string, MyJson>> out;
        for (std::string line; std::getline(in, line);) {
            const MyJson j = MyJson::parse(line);
            out.emplace_back(j["name"], j["payload"]);
        }
        return out;
    }
    /// The names of the analytics lines about videos.
    std::vector<std::string> adLines() const {
        std::vector<std::string> names;
        for (const auto& [name, payload] : analytics())
            if (name.rfind("ad_", 0) == 0) names.push_back(name);
        return names;
    }
    MyJson lastShow() const {
        MyJson show;
        for (const auto& [name, payload] : analytics())
            if (name == "ad_show") show = payload;
        return show;
    }

    GameHarness game;
};

TEST_F(RewardedVideoGame, AVideoWatchedToTheEndPaysItsSourceAndLoadsTheNext) {
    EventRecorder heard({MoneyBoxAdDone, MoneyBoxAdFailed});
    ASSERT_TRUE(ADMgr::getInstance()->playAD(ADSource::MoneyBox));
    ASSERT_NE(game.findNode("videoOverlay"), nullptr);
    game.stepSeconds(SimulatedVideo::VIDEO_SECONDS + 0.1);
    EXPECT_EQ(game.findNode("videoOverlay"), nullptr);
    EXPECT_EQ(heard.ids(), (std::vector<int>{MoneyBoxAdDone}));
    EXPECT_EQ(ADMgr::getInstance()->getState(), ADMgr::Loading) << "the next video is on its way";

    // The scene's start asks for the first video; the launch then reports the start.
    ASSERT_GE(analytics().size(), 2u);
    EXPECT_EQ(analytics()[0].first, "ad_request");
    EXPECT_EQ(analytics()[1].first, "app_start");
    EXPECT_EQ(adLines(),
              (std::vector<std::string>{"ad_request", "ad_request_success", "ad_show", "ad_request"}));
    EXPECT_EQ(lastShow(), (MyJson{{"level", game.user().getLevel()}, {"ad_type", 2}, {"ad_trigger", 6}}));
}

TEST_F(RewardedVideoGame, AVideoClosedEarlyFailsItsSourceAndTheNextTapFindsAVideo) {
    EventRecorder heard({UFORewardAdDone, UFORewardAdFailed});
    ASSERT_TRUE(ADMgr::getInstance()->playAD(ADSource::UFOReward));
    game.stepSeconds(1.0);
    ASSERT_TRUE(game.tapNode("closeBtn"));
    game.step(2);
    EXPECT_EQ(game.findNode("videoOverlay"), nullptr);
    EXPECT_EQ(heard.ids(), (std::vector<int>{UFORewardAdFailed}));
    EXPECT_EQ(ADMgr::getInstance()->getState(), ADMgr::Loading) << "the next video is asked for at once";
    game.stepSeconds(SimulatedVideo::VIDEO_SECONDS);
    EXPECT_EQ(heard.ids(), (std::vector<int>{UFORewardAdFailed})) << "no late reward";

    // Five seconds later the player taps again: a video is there.
    EXPECT_TRUE(ADMgr::getInstance()->playAD(ADSource::UFOReward));
    EXPECT_EQ(adLines(), (std::vector<std::string>{"ad_request", "ad_request_success", "ad_show",
                                                   "ad_request", "ad_request_success", "ad_show"}));
    EXPECT_EQ(lastShow()["ad_trigger"], 2);
}

}  // namespace
