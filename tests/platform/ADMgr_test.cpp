/*
 * Drives the ad manager through a platform that records its requests, and checks its state, its
 * current source, the events it sends and what reaches the host. One table sets up a start state,
 * performs one act and compares only what that act caused; another pins the events and trigger of
 * the sources. The remaining tests follow longer sequences such as refused plays, doubled rewards
 * and retries, whose waits pass only as the Director is stepped. The manager is a singleton, so
 * the tests count on the fixture to hand it over idle, with the platform's counters at zero.
 */
#include "platform/ADMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../game/EventRecorder.h"
#include "PlatformFixture.h"
#include "event/GameEvent.h"

namespace {

using skytest::EventRecorder;
using skytest::PlatformTest;

ADMgr* ads() {
    return ADMgr::getInstance();
}

// Every id the manager can send, 0 included (what a request without a source gets).
EventRecorder* newRecorder() {
    return new EventRecorder({0, AdLoaded, AdLoadFailed, MoneyBoxAdDone, MoneyBoxAdFailed, UFORewardAdDone,
                              UFORewardAdFailed, LevelUpgradeAdDone});
}

// One row: `arrange` reaches the start state, `act` is the step under test, and the rest is
// expected afterwards. The events and the two counts cover the act alone, so what `arrange` causes
// does not belong in them.
struct Transition {
    const char* name;
    std::function<void(skytest::RecordingPlatform&)> arrange;
    std::function<void(skytest::RecordingPlatform&)> act;
    int state;
    ADSource source;
    std::vector<int> events;  ///< sent by the act
    int loads;                ///< platform loads asked for by the act
    int shows;                ///< videos handed to the host by the act
};

void PrintTo(const Transition& t, std::ostream* os) {
    *os << t.name;
}

void loading(skytest::RecordingPlatform&) {
    ads()->loadAD();
}
// The manager's Ready state and the host's `ready` flag are separate: adLoadComplete() moves the
// first, and the flag has to be raised by hand.
void ready(skytest::RecordingPlatform& p) {
    ads()->loadAD();
    ads()->adLoadComplete();
    p.ready = true;
}
// Showing a video leaves the state at Ready and sets the source, which stays until a reward or a
// play error takes it.
void playing(skytest::RecordingPlatform& p) {
    ready(p);
    ads()->playAD(ADSource::MoneyBox);
}

// In ReadyRewardLoadsTheNext, `playing` has already cost one load and one show. The reward then
// sends MoneyBoxAdDone, clears the source and asks for one more load, so the row reads 1 load and
// 0 shows.
const Transition kTransitions[] = {
    {"IdleLoadStartsLoading", [](auto&) {}, loading, ADMgr::Loading, ADSource::None, {}, 1, 0},
    {"LoadingLoadAgainDoesNothing", loading, loading, ADMgr::Loading, ADSource::None, {}, 0, 0},
    {"IdlePlayWithoutVideoStartsLoading",
     [](auto&) {},
     [](auto&) { ads()->playAD(ADSource::MoneyBox); },
     ADMgr::Loading,
     ADSource::None,
     {},
     1,
     0},
    {"LoadingLoadCompleteIsReady",
     loading,
     [](auto&) { ads()->adLoadComplete(); },
     ADMgr::Ready,
     ADSource::None,
     {AdLoaded},
     0,
     0},
    {"IdlePlayWhileHostHasVideoShows",
     [](auto& p) { p.ready = true; },
     [](auto&) { ads()->playAD(ADSource::MoneyBox); },
     ADMgr::Ready,
     ADSource::MoneyBox,
     {},
     0,
     1},
    {"LoadingPlayWhileHostHasVideoShows",
     [](auto& p) {
         // adLoadComplete() never came, so only the host's own answer can allow this show; the
         // state jumps from Loading to Ready.
         loading(p);
         p.ready = true;
     },
     [](auto&) { ads()->playAD(ADSource::MoneyBox); },
     ADMgr::Ready,
     ADSource::MoneyBox,
     {},
     0,
     1},
    {"ReadyPlayDeniedByHostStillShows",
     [](auto& p) {
         // With the host's flag withdrawn, the manager's Ready state alone must be enough to show
         // the video.
         ready(p);
         p.ready = false;
     },
     [](auto&) { ads()->playAD(ADSource::MoneyBox); },
     ADMgr::Ready,
     ADSource::MoneyBox,
     {},
     0,
     1},
    {"LoadingLoadErrorIsIdle",
     loading,
     [](auto&) { ads()->adLoadError(3, "no fill"); },
     ADMgr::Idle,
     ADSource::None,
     {AdLoadFailed},
     0,
     0},
    {"ReadyLoadErrorIsIdle",
     ready,
     [](auto&) { ads()->adLoadError(3, "no fill"); },
     ADMgr::Idle,
     ADSource::None,
     {AdLoadFailed},
     0,
     0},
    {"ReadyRewardLoadsTheNext",
     playing,
     [](auto&) { ads()->adPlayComplete(); },
     ADMgr::Loading,
     ADSource::None,
     {MoneyBoxAdDone},
     1,
     0},
    {"ReadyPlayErrorLoadsTheNext",
     playing,
     [](auto&) { ads()->adPlayError(9, "closed"); },
     ADMgr::Loading,
     ADSource::None,
     {MoneyBoxAdFailed},
     1,
     0},
    {"LoadingPlayErrorKeepsTheLoad",
     loading,
     [](auto&) { ads()->adPlayError(9, "closed"); },
     ADMgr::Loading,
     ADSource::None,
     {0},
     0,
     0},
};

class ADMgrTransition : public PlatformTest, public ::testing::WithParamInterface<Transition> {};

TEST_P(ADMgrTransition, FollowsTheTable) {
    const Transition& t = GetParam();
    t.arrange(*platform);
    // The platform counts from the start of the test, so the totals after `arrange` are the
    // baseline. The recorder is also created after it, or the AdLoaded sent by `ready` would show
    // up among the act's events.
    const int loads = platform->loads;
    const int shows = platform->shows;
    std::unique_ptr<EventRecorder> heard(newRecorder());
    t.act(*platform);
    EXPECT_EQ(ads()->getState(), t.state);
    EXPECT_EQ(ads()->getSource(), t.source);
    EXPECT_EQ(heard->ids(), t.events);
    EXPECT_EQ(platform->loads - loads, t.loads);
    EXPECT_EQ(platform->shows - shows, t.shows);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(States, ADMgrTransition, ::testing::ValuesIn(kTransitions),
                         [](const ::testing::TestParamInfo<Transition>& info) { return info.param.name; });

// The source is a plain int so that rows can hold values outside the enum's range; a trigger of -1
// goes with the sources that have none.
struct SourceRow {
    int source;
    int success;
    int failure;
    int trigger;
};

// Every source, and values outside 1..12 that read like None.
const SourceRow kSources[] = {
    {1, 2005, 2010, -1}, {2, 2100, 2110, -1}, {3, 5010, 5015, -1}, {4, 6100, 6110, 8}, {5, 6055, 6060, 7},
    {6, 7500, 7510, -1}, {7, 8000, 8010, 6},  {8, 4510, 4520, 9},  {9, 6030, 6035, 1}, {10, 9000, 9010, -1},
    {11, 9500, 9550, 2}, {12, 2505, 2510, 5}, {0, 0, 0, -1},       {13, 0, 0, -1},     {-1, 0, 0, -1},
};

TEST_F(PlatformTest, EachSourceHasItsEventsAndTrigger) {
    for (const SourceRow& row : kSources) {
        SCOPED_TRACE(row.source);
        const ADSource source = static_cast<ADSource>(row.source);
        EXPECT_EQ(adSuccessEvent(source), row.success);
        EXPECT_EQ(adFailureEvent(source), row.failure);

        // A shown video names the trigger; its reward and its failure reach the source's events.
        platform->ready = true;
        platform->events.clear();
        ASSERT_TRUE(ads()->playAD(source));
        ASSERT_EQ(platform->events.size(), 1u);
        EXPECT_EQ(platform->events[0].name, "ad_show");
        EXPECT_EQ(platform->events[0].data["ad_trigger"], row.trigger);
        EXPECT_EQ(platform->events[0].data["ad_type"], ADMgr::ADTYPE);
        std::unique_ptr<EventRecorder> heard(new EventRecorder({row.success, row.failure}));
        // The results are dispatched directly because adPlayComplete() would clear the source, and
        // the failure after it would then go out as event 0. In the rows without events both ids
        // are 0, and {0, 0} means one send per dispatch.
        ads()->dispatchPlayADResult(true);
        ads()->dispatchPlayADResult(false);
        EXPECT_EQ(heard->ids(), (std::vector<int>{row.success, row.failure}));
        EXPECT_EQ(ads()->getState(), ADMgr::Ready) << "dispatching changes no state";
    }
}

TEST_F(PlatformTest, APlayWhileLoadingIsRefusedAndLoadsNothingMore) {
    ads()->loadAD();
    // Drops the ad_request recorded by loadAD(), so that the refused play's event is the only one
    // left.
    platform->events.clear();
    EXPECT_FALSE(ads()->playAD(ADSource::LevelUpgrade));
    EXPECT_EQ(ads()->getState(), ADMgr::Loading);
    EXPECT_EQ(ads()->getSource(), ADSource::None);
    EXPECT_EQ(platform->loads, 1);
    EXPECT_EQ(platform->shows, 0);
    ASSERT_EQ(platform->events.size(), 1u);
    EXPECT_EQ(platform->events[0].name, "ad_show_failed");
    // The report names the trigger of the source that asked, although getSource() stays None after
    // a refusal.
    EXPECT_EQ(platform->events[0].data,
              (MyJson{{"level", 0}, {"ad_type", 2}, {"ad_trigger", 8}, {"reason", 1}}));
}

// The first reward clears the source, so the second finds None and sends 0. Playing a video the
// host already had cost no load, which leaves exactly one load per reward.
TEST_F(PlatformTest, ARewardAfterTheRewardSendsEventZeroAndLoadsAgain) {
    platform->ready = true;
    ASSERT_TRUE(ads()->playAD(ADSource::UFOReward));
    std::unique_ptr<EventRecorder> heard(newRecorder());
    ads()->adPlayComplete();
    ads()->adPlayComplete();
    EXPECT_EQ(heard->ids(), (std::vector<int>{UFORewardAdDone, 0}));
    EXPECT_EQ(platform->loads, 2) << "each reward asks for the next video";
    EXPECT_EQ(ads()->getState(), ADMgr::Loading);
}

TEST_F(PlatformTest, ALoadErrorThenAPlayRequestsANewLoad) {
    ads()->loadAD();
    ads()->adLoadError(1001, "No fill");
    EXPECT_EQ(ads()->getLoadErrorCode(), 1001);
    EXPECT_EQ(ads()->getLoadErrorMessage(), "No fill");
    EXPECT_FALSE(ads()->playAD(ADSource::MoneyBox));
    // One load from loadAD() and one from the refused play. No frame is stepped here, so the timed
    // retry has no part in the count.
    EXPECT_EQ(platform->loads, 2);
    EXPECT_EQ(ads()->getState(), ADMgr::Loading);
    EXPECT_EQ(platform->eventNames(),
              (std::vector<std::string>{"ad_request", "ad_request_failed", "ad_request", "ad_show_failed"}));
}

// The manager holds a single source, and the second play overwrites the first; MoneyBox gets
// neither a reward nor a failure.
TEST_F(PlatformTest, TwoPlaysBeforeOneRewardRewardTheLaterSource) {
    platform->ready = true;
    ASSERT_TRUE(ads()->playAD(ADSource::MoneyBox));
    ASSERT_TRUE(ads()->playAD(ADSource::UFOReward));
    std::unique_ptr<EventRecorder> heard(newRecorder());
    ads()->adPlayComplete();
    EXPECT_EQ(heard->ids(), (std::vector<int>{UFORewardAdDone}));
}

TEST_F(PlatformTest, APlayErrorKeepsItsCodeAndMessage) {
    platform->ready = true;
    ASSERT_TRUE(ads()->playAD(ADSource::MoneyBox));
    ads()->adPlayError(5001, "Closed before the reward");
    EXPECT_EQ(ads()->getPlayErrorCode(), 5001);
    EXPECT_EQ(ads()->getPlayErrorMessage(), "Closed before the reward");
    EXPECT_EQ(platform->loads, 1) << "the next video is asked for at once";
    EXPECT_EQ(ads()->getState(), ADMgr::Loading);
}

// Seconds of game time in frames of 1/60 s.
void waitSeconds(double s) {
    // Adding 0.5 rounds to the nearest frame: 1.9 s is 114 frames even if the product comes out
    // slightly below 114.
    for (int i = static_cast<int>(s * 60 + 0.5); i > 0; --i) sky::Director::instance().step(1.f / 60.f);
}

TEST_F(PlatformTest, FailedLoadsAreRetriedWithAGrowingWaitUpToAMinute) {
    ads()->loadAD();
    // The wait doubles from 2 s to 32 s and then stops at 60 s instead of reaching 64 s. The last
    // 60 shows that it stays there.
    const double waits[] = {2, 4, 8, 16, 32, 60, 60};
    for (double wait : waits) {
        SCOPED_TRACE(wait);
        const int loads = platform->loads;
        ads()->adLoadError(1001, "No fill");
        EXPECT_EQ(ads()->getState(), ADMgr::Idle);
        // Brackets the retry: with a wait of 2 s nothing may happen in the first 1.9 s, and the
        // load must be asked for by 2.1 s.
        waitSeconds(wait - 0.1);
        EXPECT_EQ(platform->loads, loads) << "not before its time";
        waitSeconds(0.2);
        EXPECT_EQ(platform->loads, loads + 1);
        EXPECT_EQ(ads()->getState(), ADMgr::Loading);
    }
    ads()->adLoadComplete();
    ads()->adLoadError(1001, "No fill");  // a loaded video once more sets the wait back
    waitSeconds(2.1);
    // The first load, seven retries and this last one make 9. Had the wait not gone back to 2 s,
    // the count would still be 8.
    EXPECT_EQ(platform->loads, 9);
}

TEST_F(PlatformTest, ARetryFindingALoadUnderWayAsksForNoSecond) {
    ads()->loadAD();
    ads()->adLoadError(1001, "No fill");
    EXPECT_FALSE(ads()->playAD(ADSource::MoneyBox));  // the tap asks at once
    EXPECT_EQ(platform->loads, 2);
    // Runs past the 2 s at which the retry of the failed load falls due; it must find the play's
    // load under way and leave the count at 2.
    waitSeconds(2.5);
    EXPECT_EQ(platform->loads, 2);
    EXPECT_EQ(ads()->getState(), ADMgr::Loading);
}

}  // namespace
