/*
 * Exercises the desktop platform's simulated videos, store and analytics, mostly through ADMgr and
 * PlatFormBridge as a game would. A test installs the platform with a chosen behaviour, makes a
 * request, steps game time with seconds() and then checks the events heard and the manager's
 * state. Installing has to come before the request, since that puts the platform behind the
 * bridge. Purchases are also checked through the last line of the analytics file. The option
 * readers, the analytics without a folder and the host thread are tested directly, without the
 * bridge.
 */
#include "platform/desktop/DesktopPlatForm.h"

#include <gtest/gtest.h>

#include <thread>

#include "../game/EventRecorder.h"
#include "DesktopFixture.h"
#include "LogCapture.h"
#include "event/GameEvent.h"
#include "platform/desktop/HostThread.h"
#include "platform/desktop/VideoOverlay.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {

using skytest::DesktopTest;
using skytest::EventRecorder;

// --- Options

TEST(DesktopServices, OptionValuesAreReadExactly) {
    // Matching is exact, so capitals and empty text are refused. In the refused rows Ready is
    // simply the value set before the call.
    const struct {
        const char* text;
        bool ok;
        AdsBehaviour ads;
    } adsCases[] = {{"ready", true, AdsBehaviour::Ready},  {"slow", true, AdsBehaviour::Slow},
                    {"none", true, AdsBehaviour::None},    {"fail", true, AdsBehaviour::Fail},
                    {"READY", false, AdsBehaviour::Ready}, {"sometimes", false, AdsBehaviour::Ready},
                    {"", false, AdsBehaviour::Ready}};
    for (const auto& c : adsCases) {
        AdsBehaviour ads = AdsBehaviour::Ready;
        EXPECT_EQ(readAdsBehaviour(c.text, &ads), c.ok) << c.text;
        EXPECT_EQ(ads, c.ads) << c.text;
    }
    // Carried from call to call on purpose: "fail" and "ok" must each change it, and the refused
    // "declined" must leave the Ok from before.
    StoreBehaviour store = StoreBehaviour::Ok;
    EXPECT_TRUE(readStoreBehaviour("fail", &store));
    EXPECT_EQ(store, StoreBehaviour::Fail);
    EXPECT_TRUE(readStoreBehaviour("ok", &store));
    EXPECT_EQ(store, StoreBehaviour::Ok);
    EXPECT_FALSE(readStoreBehaviour("declined", &store));
    EXPECT_EQ(store, StoreBehaviour::Ok);
}

// --- Videos

struct LoadCase {
    const char* name;
    AdsBehaviour ads;
    float readyAfter;  ///< seconds; 0 = never ready
    // Tells Fail from None, as both have a `readyAfter` of 0.
    bool fails;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

// The times come from SimulatedVideo, so the waits follow its constants. The test still needs a
// load to take longer than 0.9 s, because it checks for Loading at that point.
const LoadCase kLoads[] = {
    {"Ready", AdsBehaviour::Ready, SimulatedVideo::LOAD_SECONDS, false},
    {"Slow", AdsBehaviour::Slow, SimulatedVideo::SLOW_LOAD_SECONDS, false},
    {"None", AdsBehaviour::None, 0.f, false},
    {"Fail", AdsBehaviour::Fail, 0.f, true},
};

class DesktopLoad : public DesktopTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(DesktopLoad, AnswersInGameTime) {
    const LoadCase& c = GetParam();
    install(c.ads);
    EventRecorder heard({AdLoaded, AdLoadFailed});
    ads()->loadAD();
    seconds(0.9f);
    EXPECT_EQ(ads()->getState(), ADMgr::Loading);
    // Completes the wait begun above: a load that succeeds is checked 0.1 s after it is due, a
    // failing one at 1.1 s in all, and one that never answers at 9.9 s.
    seconds(c.readyAfter > 0.f ? c.readyAfter - 0.9f + 0.1f : c.fails ? 0.2f : 9.f);
    if (c.readyAfter > 0.f) {
        EXPECT_EQ(heard.ids(), (std::vector<int>{AdLoaded}));
        EXPECT_EQ(ads()->getState(), ADMgr::Ready);
    } else if (c.fails) {
        EXPECT_EQ(heard.ids(), (std::vector<int>{AdLoadFailed}));
        EXPECT_EQ(ads()->getState(), ADMgr::Idle);
        EXPECT_EQ(ads()->getLoadErrorCode(), SimulatedVideo::NO_FILL);
        EXPECT_EQ(ads()->getLoadErrorMessage(), "No fill");
        // The failure came at most 0.2 s ago, so this wait reaches the retry but ends no more than
        // 0.2 s after it, before the second attempt can fail as well.
        seconds(ADMgr::FIRSTRETRY);
        EXPECT_EQ(ads()->getState(), ADMgr::Loading) << "the failed load is tried again";
    } else {
        EXPECT_TRUE(heard.ids().empty());
        EXPECT_EQ(ads()->getState(), ADMgr::Loading);
        EXPECT_FALSE(ads()->playAD(ADSource::MoneyBox));
    }
}

INSTANTIATE_TEST_SUITE_P(Behaviours, DesktopLoad, ::testing::ValuesIn(kLoads),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

TEST_F(DesktopTest, AHeadlessVideoPaysAfterItsSecondsAndTheNextOneLoads) {
    DesktopPlatForm* desktop = install(AdsBehaviour::Ready);
    ads()->loadAD();
    seconds(1.1f);
    EventRecorder heard({MoneyBoxAdDone, MoneyBoxAdFailed});
    ASSERT_TRUE(ads()->playAD(ADSource::MoneyBox));
    EXPECT_TRUE(desktop->video().isPlaying());
    EXPECT_FALSE(desktop->adIsReady()) << "a shown video is used up";
    // install() leaves the overlay off unless asked, so the video runs on time alone and adds no
    // node to the scene.
    EXPECT_EQ(sky::Director::instance().getRunningScene()->findDescendant("videoOverlay"), nullptr);
    // Stops 0.1 s short of the video's end, and the next wait goes 0.1 s past it, so the reward
    // must fall between the two checks.
    seconds(SimulatedVideo::VIDEO_SECONDS - 0.1f);
    EXPECT_TRUE(heard.ids().empty());
    seconds(0.2f);
    EXPECT_EQ(heard.ids(), (std::vector<int>{MoneyBoxAdDone}));
    EXPECT_EQ(ads()->getState(), ADMgr::Loading);
    seconds(1.1f);
    EXPECT_EQ(ads()->getState(), ADMgr::Ready);
}

class OverlayTest : public DesktopTest {
protected:
    // Returns null when the play is refused or no overlay is found. The pointer is not owning: a
    // test that needs the overlay after it leaves the scene must hold its own reference.
    VideoOverlay* startVideo(ADSource source) {
        install(AdsBehaviour::Ready, StoreBehaviour::Ok, true);
        ads()->loadAD();
        seconds(1.1f);
        if (!ads()->playAD(source)) return nullptr;
        return dynamic_cast<VideoOverlay*>(
            sky::Director::instance().getRunningScene()->findDescendant("videoOverlay"));
    }
    static std::string countdown(VideoOverlay* overlay) {
        return static_cast<sky::Text*>(overlay->findDescendant("countdown"))->getString();
    }
    static sky::Vec2 centre(const sky::Node* node) {
        const sky::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    }
};

TEST_F(OverlayTest, WatchedToTheEndPaysTheSource) {
    EventRecorder heard({UFORewardAdDone, UFORewardAdFailed});
    VideoOverlay* overlay = startVideo(ADSource::UFOReward);
    ASSERT_NE(overlay, nullptr);
    // Keeps the overlay alive once the finished video takes it out of the scene, so that its
    // parent can still be read below.
    sky::RefPtr<VideoOverlay> watch(overlay);
    EXPECT_EQ(overlay->getLocalZOrder(), VideoOverlay::ZORDER);
    EXPECT_EQ(countdown(overlay), "Reward in 5 s");
    seconds(2.f);
    EXPECT_EQ(countdown(overlay), "Reward in 3 s");
    // Together with the 2 s before, this makes 5.1 s, just past the 5 s the countdown started
    // from.
    seconds(3.1f);
    EXPECT_EQ(overlay->getParent(), nullptr);
    EXPECT_EQ(heard.ids(), (std::vector<int>{UFORewardAdDone}));
    EXPECT_EQ(ads()->getState(), ADMgr::Loading);
}

TEST_F(OverlayTest, ClosedEarlyFailsTheSourceAndSwallowsTouchesMeanwhile) {
    // A button of the game under the overlay, where the player will tap.
    sky::RefPtr<sky::Button> below = sky::Button::create();
    // Covers the whole visible area from its lower left corner, so a tap that gets past the
    // overlay is bound to count as a click.
    below->setContentSize(sky::Director::instance().getVisibleSize());
    below->setAnchorPoint({0.f, 0.f});
    int clicks = 0;
    below->setClickListener([&clicks](sky::Widget*) { ++clicks; });
    sky::Director::instance().getRunningScene()->addChild(below);

    EventRecorder heard({UFORewardAdDone, UFORewardAdFailed});
    VideoOverlay* overlay = startVideo(ADSource::UFOReward);
    ASSERT_NE(overlay, nullptr);
    tap({100.f, 100.f});
    EXPECT_EQ(clicks, 0);
    tap(centre(overlay->getCloseButton()));
    // The tap steps a single frame; the extra time lets the result travel back to the manager and
    // on to the source's event.
    seconds(0.1f);
    EXPECT_EQ(heard.ids(), (std::vector<int>{UFORewardAdFailed}));
    EXPECT_EQ(ads()->getState(), ADMgr::Loading) << "the next video is asked for at once";
    EXPECT_EQ(ads()->getPlayErrorCode(), SimulatedVideo::CLOSED_EARLY);
    EXPECT_EQ(sky::Director::instance().getRunningScene()->findDescendant("videoOverlay"), nullptr);
    // Waits a full video length, because a countdown still running after the close would pay out
    // within it.
    seconds(SimulatedVideo::VIDEO_SECONDS);
    EXPECT_EQ(heard.ids(), (std::vector<int>{UFORewardAdFailed})) << "no reward after closing";
    tap({100.f, 100.f});
    EXPECT_EQ(clicks, 1) << "the game takes touches again";
}

// --- Store

class StoreTest : public DesktopTest {
protected:
    // Installs a new platform on each call, so one test can buy under different behaviours. The
    // products are registered before paying, and the wait covers two requests, the payment and a
    // 0.2 s margin.
    void buy(StoreBehaviour behaviour, const std::string& product) {
        install(AdsBehaviour::Ready, behaviour);
        PlatFormBridge::getInstance()->initProductIds({"stars_100", "stars_500"});
        PlatFormBridge::getInstance()->pay(product, 1);
        seconds(SimulatedStore::REQUEST_SECONDS * 2 + SimulatedStore::PAY_SECONDS + 0.2f);
    }
    // Created with the fixture and so listening before buy() runs, which lets it catch IapPaying
    // as well as the outcome.
    EventRecorder heard{IapPayComplete, IapPayFailed, IapPaying};
};

TEST_F(StoreTest, APurchaseCompletesWithAFreshOrder) {
    buy(StoreBehaviour::Ok, "stars_500");
    EXPECT_EQ(heard.ids(), (std::vector<int>{IapPaying, IapPayComplete}));
    const std::vector<std::string> lines = analyticsLines();
    ASSERT_FALSE(lines.empty());
    const MyJson result = MyJson::parse(lines.back());
    EXPECT_EQ(result["name"], "iap_result");
    EXPECT_EQ(result["payload"]["result"], true);
    // Searching backwards from position 0 can only match at the start, so this checks the prefix
    // and leaves the rest of the order id open.
    EXPECT_EQ(result["payload"]["orderid"].get<std::string>().rfind("SIM-", 0), 0u);
}

TEST_F(StoreTest, ADeclinedOrUnknownPurchaseFails) {
    // The two failures differ in cause: the first product is registered but the store declines it,
    // the second is missing from the list given to initProductIds().
    const struct {
        StoreBehaviour behaviour;
        const char* product;
        int code;
    } cases[] = {{StoreBehaviour::Fail, "stars_100", SimulatedStore::DECLINED},
                 {StoreBehaviour::Ok, "stars_999", SimulatedStore::UNKNOWN_PRODUCT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        // The recorder lives as long as the test, so the first purchase's events would otherwise
        // be counted with the second's.
        heard.heard.clear();
        buy(c.behaviour, c.product);
        EXPECT_EQ(heard.ids(), (std::vector<int>{IapPaying, IapPayFailed}));
        const MyJson result = MyJson::parse(analyticsLines().back());
        EXPECT_EQ(result["payload"]["err_code"], c.code);
    }
}

// --- Analytics and the host thread

TEST_F(DesktopTest, AnalyticsAreOneObjectPerLine) {
    DesktopPlatForm* desktop = install(AdsBehaviour::Ready);
    desktop->bi("app_start", MyJson{{"time", "2024:1:2:3:4:5"}});
    // The byte 0xFF never occurs in valid UTF-8, so this text cannot be written as it stands.
    desktop->bi("iap_click", MyJson{{"level", 3}, {"iap_id", "bad \xff text"}});
    const std::vector<std::string> lines = analyticsLines();
    ASSERT_EQ(lines.size(), 2u);
    // Compared as raw text because the order of the keys matters here. The outer time is a number
    // added to the line, while the payload keeps its own "time" string.
    EXPECT_EQ(lines[0].rfind("{\"name\":\"app_start\",\"time\":", 0), 0u) << lines[0];
    const MyJson first = MyJson::parse(lines[0]);
    EXPECT_TRUE(first["time"].is_number_integer());
    EXPECT_EQ(first["payload"], (MyJson{{"time", "2024:1:2:3:4:5"}}));
    EXPECT_EQ(MyJson::parse(lines[1])["payload"]["level"], 3) << "broken text is replaced, the line kept";
    EXPECT_EQ(desktop->analytics().path(), dir.path() + "/analytics.jsonl");
}

TEST_F(DesktopTest, AnalyticsWithoutAFolderAreDroppedWithOneMessage) {
    // Set up before the platform so that no message is missed; two dropped events must give one
    // error, not two.
    skytest::LogCapture log;
    DesktopPlatForm desktop{DesktopServices{}};  // no folder, no host
    desktop.bi("app_start", MyJson::object());
    desktop.bi("app_start", MyJson::object());
    EXPECT_EQ(log.count(sky::LogLevel::Error, "analytics"), 1u);
}

TEST(HostThread, RunsEachCallOnItsOwnThreadBeforeReturning) {
    HostThread host;
    // Neither variable is locked or atomic: reading them here relies on call() returning only
    // after the function has run on the other thread.
    std::thread::id ran;
    int calls = 0;
    for (int i = 0; i < 3; ++i)
        host.call([&] {
            ran = std::this_thread::get_id();
            ++calls;
        });
    EXPECT_EQ(calls, 3);
    EXPECT_NE(ran, std::this_thread::get_id());
}

}  // namespace
