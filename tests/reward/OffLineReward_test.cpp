// The offline reward through the running game: when the popup appears, what
// each of its ways pays, and how a launch and a return to the front end.
#include <gtest/gtest.h>

#include <ostream>

#include "LogCapture.h"
#include "OffLineGame.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "game/GameData.h"
#include "game/ViewMgr.h"
#include "platform/ADMgr.h"
#include "scene/Node.h"
#include "ui/Text.h"
#include "util/BigNum.h"

namespace {

using skytest::LogCapture;
using skytest::OffLineGame;

// Plays absences through the running game: a stamp is stored before the boot, or the game goes to
// the background and the clock is moved, and the popup is then looked for. Each way out of the
// popup is followed to its end in coins, stars, stamp and battle state. Expected sums come from
// the fixture's rate of 7 coins a minute, tripled by a video and doubled by stars. The
// parameterised groups cover the edges: the ten-minute threshold, the eight-hour cap, dates past
// 2038, damaged stamps and a second absence during an open offer. Clock, table and stored values
// have to be in place before boot().
struct AwayCase {
    const char* name;
    // Taken off the clock to make the stamp: 0 stamps the present moment, and a negative value
    // stamps a later one, as if the clock had been set back since.
    long seconds;
    bool popup;
    // Read only when a popup is expected.
    int paidMinutes;
};

// Found by GoogleTest through the namespace of its argument, so it has to stay beside the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const AwayCase& c, std::ostream* os) {
    *os << c.name << ", " << c.seconds << " s";
}

// The second base supplies GetParam(). Every case gets a fixture of its own, and with it a fresh
// stamp and boot.
class OffLineAway : public OffLineGame, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(OffLineAway, LaunchOffersThePricedMinutes) {
    const AwayCase& c = GetParam();
    awayFor(c.seconds);
    boot();
    const OffLIneRewarMgr* mgr = OffLIneRewarMgr::getInstance();
    if (!c.popup) {
        EXPECT_FALSE(onScreen(OffLineRewardView));
        EXPECT_EQ(game->data().gameState, Running) << "no reward due: the battle starts at once";
        EXPECT_EQ(analyticsCount("offline_gift"), 0);
        return;
    }
    ASSERT_TRUE(onScreen(OffLineRewardView));
    EXPECT_EQ(game->data().gameState, NotStarted) << "the battle waits for the popup";
    // The rate is cut to whole coins before it is multiplied: ten minutes at "7.9" pay 7 * 10 =
    // 70, not 79.
    const BigNum expected(kRate * c.paidMinutes);
    EXPECT_EQ(mgr->getReward().getValueStr(), expected.getValueStr());
    // Integer division drops the started minute, so 659 seconds count as 10 minutes, just like
    // 600.
    EXPECT_EQ(mgr->getOffLineSeconds() / 60, c.paidMinutes);
    auto* coinText = static_cast<sky::Text*>(part(OffLineRewardView, "coinText"));
    ASSERT_NE(coinText, nullptr);
    EXPECT_EQ(coinText->getString(), "$ " + BigNum::simpleToTwoStepsWithUnit(expected));
    // Fatal on purpose: with exactly one such event, the checks inside the loop below are sure to
    // run, and to run once.
    ASSERT_EQ(analyticsCount("offline_gift"), 1);
    for (const auto& e : platform->events)
        if (e.name == "offline_gift") {
            EXPECT_EQ(e.data["offline_time"], c.paidMinutes);
            EXPECT_EQ(e.data["bonus_num"], expected.getValueStr()) << "the amount at multiplier 1";
        }
}

// 599 and 600 seconds stand on both sides of the ten-minute threshold. Thirty hours are 1800
// minutes but are paid as 480, the same 3360 coins as eight hours.
INSTANTIATE_TEST_SUITE_P(Edges, OffLineAway,
                         ::testing::Values(AwayCase{"NeverStamped", 0, false, 0},
                                           AwayCase{"JustUnderTenMinutes", 599, false, 0},
                                           AwayCase{"TenMinutes", 600, true, 10},
                                           AwayCase{"WholeMinutesOnly", 659, true, 10},
                                           AwayCase{"EightHours", 28800, true, 480},
                                           AwayCase{"ThirtyHoursIsCapped", 30 * 3600, true, 480},
                                           AwayCase{"ClockSetBack", -5 * 3600, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here no stamp is stored at all, unlike the case above that stamps the present moment. Missing
// data must read as an absence of 0 seconds.
TEST_F(OffLineGame, NeverStampedBootsWithoutPopup) {
    boot();
    EXPECT_FALSE(onScreen(OffLineRewardView));
    EXPECT_EQ(OffLIneRewarMgr::getInstance()->getOffLineSeconds(), 0);
}

// Neither a neighbouring level's row nor zero may stand in for the missing one. An hour is 60
// minutes at one coin each, so 60 and not 60000.
TEST_F(OffLineGame, ATableWithoutThePlayersLevelKeepsThePreviousRate) {
    config("OffLineReward.json", R"([{"level": 2, "reward": "1000"}])");
    awayFor(3600);
    boot();
    ASSERT_TRUE(onScreen(OffLineRewardView));
    EXPECT_EQ(OffLIneRewarMgr::getInstance()->getReward().getValueStr(), "60") << "one coin a minute";
}

TEST_F(OffLineGame, CloseStartsTheBattleAndPaysNothing) {
    awayFor(3600);
    boot();
    const BigNum coins = user().getCoin();
    ASSERT_TRUE(tapPart(OffLineRewardView, "closeBtn"));
    // The popup needs time to leave, so whether it is gone and whether the battle has started are
    // looked at only after that.
    game->stepSeconds(kPopupSettle);
    EXPECT_FALSE(onScreen(OffLineRewardView));
    EXPECT_EQ(user().getCoin().getValueStr(), coins.getValueStr());
    EXPECT_EQ(game->data().gameState, Running) << "after a launch the closed popup starts the game";
    EXPECT_EQ(stamp(), nowText()) << "the stretch offered is not offered again";
}

TEST_F(OffLineGame, VideoPaysThreeTimesOnce) {
    awayFor(3600);
    boot();
    platform->ready = true;
    const BigNum coins = user().getCoin();
    ASSERT_TRUE(tapPart(OffLineRewardView, "adBtn"));
    game->step();
    ASSERT_EQ(platform->shows, 1);
    ADMgr::getInstance()->adPlayComplete();
    GameSubject::getInstance()->notify(nullptr, GameEvent::OffLineRewardAdDone, nullptr);  // a late duplicate
    // No step lies between the two reports, so the second arrives before the popup has had a frame
    // to close. The reward's own state has to stop it: 7 * 60 * 3 = 1260 coins are due once, not
    // 2520.
    game->stepSeconds(kPopupSettle);
    EXPECT_EQ(user().getCoin().getValueStr(), (coins + BigNum(kRate * 60 * 3)).getValueStr());
    EXPECT_FALSE(onScreen(OffLineRewardView));
    EXPECT_EQ(game->data().gameState, Running);
    EXPECT_EQ(stamp(), nowText());
}

TEST_F(OffLineGame, VideoNotReadyShowsTheTipAndKeepsTheOffer) {
    awayFor(3600);
    boot();
    const BigNum coins = user().getCoin();
    ASSERT_TRUE(tapPart(OffLineRewardView, "adBtn"));
    // Two frames are enough for the tip to start and too few for it to finish, so its action must
    // still be running when it is checked.
    game->step(2);
    EXPECT_EQ(platform->shows, 0);
    EXPECT_GT(part(OffLineRewardView, "tipBg")->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(onScreen(OffLineRewardView));
    EXPECT_EQ(user().getCoin().getValueStr(), coins.getValueStr());
}

TEST_F(OffLineGame, FailedVideoLeavesThePopupAndStarsStillPay) {
    stored("star", "25");
    awayFor(3600);
    boot();
    platform->ready = true;
    const BigNum coins = user().getCoin();
    ASSERT_TRUE(tapPart(OffLineRewardView, "adBtn"));
    game->step();
    ADMgr::getInstance()->adPlayError(1, "closed");
    game->stepSeconds(kPopupSettle);
    ASSERT_TRUE(onScreen(OffLineRewardView));
    // The tap on the video had chosen a multiplier. A failure must put it back to CLOSEMUL and
    // leave the offer open, so that another way can still be taken.
    EXPECT_EQ(OffLIneRewarMgr::getInstance()->getChosenMul(), OffLIneRewarMgr::CLOSEMUL);
    EXPECT_EQ(user().getCoin().getValueStr(), coins.getValueStr());
    ASSERT_TRUE(tapPart(OffLineRewardView, "starBtn"));
    game->stepSeconds(kPopupSettle);
    // The stars pay double: 7 * 60 * 2 = 840 coins for 20 of the 25 stars, which leaves 5.
    EXPECT_EQ(user().getCoin().getValueStr(), (coins + BigNum(kRate * 60 * 2)).getValueStr());
    EXPECT_EQ(user().getStarCount(), 5);
}

// The smallest balance that is enough: 20 stars go down to 0 and bring 840 coins. The second call
// goes straight to the manager, past the popup, so the manager itself must refuse to pay again;
// one coins_used event shows that it did.
TEST_F(OffLineGame, ExactlyTheStarCostPaysTwiceOnce) {
    stored("star", "20");
    awayFor(3600);
    boot();
    const BigNum coins = user().getCoin();
    ASSERT_TRUE(tapPart(OffLineRewardView, "starBtn"));
    game->step();
    OffLIneRewarMgr::getInstance()->userGetRewardByStar();  // a second press reaching the rule
    game->stepSeconds(kPopupSettle);
    EXPECT_EQ(user().getStarCount(), 0);
    EXPECT_EQ(user().getCoin().getValueStr(), (coins + BigNum(kRate * 60 * 2)).getValueStr());
    EXPECT_EQ(analyticsCount("coins_used"), 1);
    EXPECT_FALSE(onScreen(OffLineRewardView));
    EXPECT_EQ(game->data().gameState, Running);
}

// One star short of the price. The popup must be hidden, not closed: the offer stays pending,
// nothing is spent, and the player can come back to it from the store.
TEST_F(OffLineGame, TooFewStarsOpenTheStarStoreOverTheHiddenPopup) {
    stored("star", "19");
    awayFor(3600);
    boot();
    const BigNum coins = user().getCoin();
    ASSERT_TRUE(tapPart(OffLineRewardView, "starBtn"));
    game->stepSeconds(kPopupSettle);
    EXPECT_TRUE(onScreen(StarBuyView));
    EXPECT_EQ(user().getStarCount(), 19);
    EXPECT_EQ(user().getCoin().getValueStr(), coins.getValueStr());
    ViewBase* popup = ViewMgr::getInstance()->getViewFromCache(OffLineRewardView);
    EXPECT_FALSE(popup->isVisible());
    // Stands in for the store's closing by sending its announcement directly. The store itself is
    // not closed here, so only the popup's visibility is checked afterwards.
    GameSubject::getInstance()->notify(nullptr, GameEvent::FullPageClosed, nullptr);
    EXPECT_TRUE(popup->isVisible()) << "the store closing shows the offer again";
    EXPECT_TRUE(OffLIneRewarMgr::getInstance()->isRewardPending());
}

TEST_F(OffLineGame, ForegroundAfterAnHourOffersAndCloseLeavesTheBattleRunning) {
    boot();
    ASSERT_EQ(game->data().gameState, Running);
    game->enterBackground();
    EXPECT_EQ(stamp(), nowText());
    // The clock moves between the two calls: going to the background writes the stamp at the old
    // time, and the return measures against the new one.
    clock += 3600;
    game->enterForeground();
    game->stepSeconds(kPopupSettle);
    ASSERT_TRUE(onScreen(OffLineRewardView));
    // The source decides how the offer ends. After a launch the battle has yet to start, while
    // here it was already running, is paused under the popup and has to go on when that closes.
    EXPECT_EQ(OffLIneRewarMgr::getInstance()->getSource(), OffLineRewardSource::Foreground);
    EXPECT_EQ(OffLIneRewarMgr::getInstance()->getReward().getValueStr(), BigNum(kRate * 60).getValueStr());
    EXPECT_EQ(game->data().gameState, Paused) << "the popup holds the running battle";
    ASSERT_TRUE(tapPart(OffLineRewardView, "closeBtn"));
    game->stepSeconds(kPopupSettle);
    EXPECT_FALSE(onScreen(OffLineRewardView));
    EXPECT_EQ(game->data().gameState, Running);
    EXPECT_EQ(game->topViewId(), TouchView);
}

TEST_F(OffLineGame, ShortOrBackwardAbsencesInFrontPayNothing) {
    boot();
    // Both absences run in one game. Each round writes a new stamp first, so the second is
    // measured from the clock the first has moved, giving 599 seconds and then a negative stretch.
    for (long away : {599L, -7200L}) {
        game->enterBackground();
        clock += away;
        game->enterForeground();
        game->stepSeconds(kPopupSettle);
        EXPECT_FALSE(onScreen(OffLineRewardView)) << away << " s away";
        EXPECT_EQ(game->data().gameState, Running);
    }
}

// The return comes while the launch's popup is still up. It must not stack a second popup, and the
// source must stay Launch, or closing would try to resume a battle that never started.
TEST_F(OffLineGame, ReturningWhileThePopupIsOpenKeepsOneCopy) {
    awayFor(3600);
    boot();
    game->enterBackground();
    clock += 3600;
    game->enterForeground();
    game->stepSeconds(kPopupSettle);
    int copies = 0;
    for (const auto& view : ViewMgr::getInstance()->getViewStack())
        copies += view->getTag() == OffLineRewardView;
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(OffLIneRewarMgr::getInstance()->getSource(), OffLineRewardSource::Launch)
        << "the open offer still ends in the start of the game";
}

TEST_F(OffLineGame, AfterPayingARestartWithoutBackgroundOffersNothingMore) {
    awayFor(3600);
    boot();
    ASSERT_TRUE(tapPart(OffLineRewardView, "closeBtn"));
    game->stepSeconds(kPopupSettle);
    // Closing wrote a new stamp, so only these 300 seconds count, which is under the threshold.
    // With the old stamp it would be 3900 seconds and the same hour would be offered twice.
    clock += 300;
    EXPECT_FALSE(OffLIneRewarMgr::getInstance()->onLine(OffLineRewardSource::Launch));
}

// Stamps from a phone whose clock runs past 2038, where a 32-bit time_t ends:
// the real stretch is paid, never the capped eight hours by mistake.
struct StampCase {
    const char* name;
    // Year, month, day, hour, minute and second, separated by colons and without leading zeros.
    const char* stamp;
    Ko::DATE now;
    int paidMinutes;  ///< 0: no popup
};

void PrintTo(const StampCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.stamp << "\"";
}

// Fills the date field by field, so no time_t takes part and years past 2038 do not depend on its
// width.
Ko::DATE at(int year, int month, int day, int hour, int minute) {
    Ko::DATE d;
    d.year = year;
    d.month = month;
    d.day = day;
    d.hour = hour;
    d.minute = minute;
    return d;
}

class OffLineStamp : public OffLineGame, public ::testing::WithParamInterface<StampCase> {};

TEST_P(OffLineStamp, PaysTheRealStretchOrNothing) {
    const StampCase& c = GetParam();
    const Ko::DATE now = c.now;
    // Replaces the clock the fixture installed. The date is captured by value, and the fixture's
    // own clock member plays no part in these cases.
    OffLIneRewarMgr::getInstance()->setClock([now] { return now; });
    stored(OffLIneRewarMgr::STOREKEY, c.stamp);
    LogCapture log;
    boot();
    EXPECT_EQ(onScreen(OffLineRewardView), c.paidMinutes > 0);
    if (c.paidMinutes > 0) {
        EXPECT_EQ(OffLIneRewarMgr::getInstance()->getOffLineSeconds() / 60, c.paidMinutes);
    }
    // A stamp later than the clock is still a valid date. It pays nothing, but it must not be
    // reported as damaged.
    EXPECT_EQ(log.count(sky::LogLevel::Error), 0u);
}

// The second case starts before and ends after the last second a signed 32-bit time_t can hold,
// and must give the plain 4 hours, 240 minutes. In the third the clock is behind the stamp, so the
// stretch is negative and nothing is offered.
INSTANTIATE_TEST_SUITE_P(
    Dates, OffLineStamp,
    ::testing::Values(StampCase{"After2038", "2039:6:1:12:0:0", at(2039, 6, 1, 12, 30), 30},
                      StampCase{"AcrossThe2038End", "2038:1:19:1:0:0", at(2038, 1, 19, 5, 0), 240},
                      StampCase{"StampAfter2038ClockBefore", "2040:1:1:0:0:0", at(2026, 1, 1, 12, 0), 0},
                      StampCase{"FarFuture", "9999:12:31:23:0:0", at(9999, 12, 31, 23, 45), 45}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored stamp is a good one, an hour old, so the missing popup and the single error can come
// only from the unreadable clock.
TEST_F(OffLineGame, AClockThatReadsNoDatePaysNothingAndSaysSo) {
    awayFor(3600);
    OffLIneRewarMgr::getInstance()->setClock([] { return Ko::DATE(); });  // localtime failed
    LogCapture log;
    boot();
    EXPECT_FALSE(onScreen(OffLineRewardView));
    EXPECT_EQ(log.count(sky::LogLevel::Error, "the clock reads"), 1u);
}

// The player leaves again while the offer of the first absence is still up.
struct SecondAbsenceCase {
    const char* name;
    long first;       ///< seconds of the absence before the launch
    long second;      ///< seconds of the absence while the popup is up
    int paidMinutes;  ///< of the offer when the player takes it
};

void PrintTo(const SecondAbsenceCase& c, std::ostream* os) {
    *os << c.name;
}

class OffLineSecondAbsence : public OffLineGame, public ::testing::WithParamInterface<SecondAbsenceCase> {};

TEST_P(OffLineSecondAbsence, JoinsTheOpenOffer) {
    const SecondAbsenceCase& c = GetParam();
    awayFor(c.first);
    boot();
    ASSERT_TRUE(onScreen(OffLineRewardView));
    // Lets the game run for a while with the offer open, so the second absence begins in the
    // middle of play and not in the frame of the launch.
    game->step(30);
    game->enterBackground();
    clock += c.second;
    game->enterForeground();
    game->stepSeconds(kPopupSettle);
    int copies = 0;
    for (const auto& view : ViewMgr::getInstance()->getViewStack())
        copies += view->getTag() == OffLineRewardView;
    EXPECT_EQ(copies, 1) << "one popup, grown";
    const BigNum offer(kRate * c.paidMinutes);
    // The offer grows by the new absence: 60 + 30 minutes at 7 coins make 630. The amount shown
    // has to be refreshed too, as the popup was already open with the old one.
    EXPECT_EQ(OffLIneRewarMgr::getInstance()->getReward().getValueStr(), offer.getValueStr());
    auto* coinText = static_cast<sky::Text*>(part(OffLineRewardView, "coinText"));
    ASSERT_NE(coinText, nullptr);
    EXPECT_EQ(coinText->getString(), "$ " + BigNum::simpleToTwoStepsWithUnit(offer));

    game->enterForeground();  // a return without a new absence adds nothing
    // The second return has no background before it, so the same absence must not be added twice;
    // the first case would otherwise grow from 90 to 120 minutes.
    EXPECT_EQ(OffLIneRewarMgr::getInstance()->getReward().getValueStr(), offer.getValueStr());

    platform->ready = true;
    const BigNum coins = user().getCoin();
    ASSERT_TRUE(tapPart(OffLineRewardView, "adBtn"));
    game->step();
    ADMgr::getInstance()->adPlayComplete();
    game->stepSeconds(kPopupSettle);
    // The video triples the joined offer, not just the first part: 630 * 3 = 1890 coins in the
    // first case.
    EXPECT_EQ(user().getCoin().getValueStr(), (coins + offer * 3.f).getValueStr());
    EXPECT_FALSE(onScreen(OffLineRewardView));
    EXPECT_EQ(game->data().gameState, Running) << "the launch's offer still ends in play";
    EXPECT_EQ(stamp(), nowText());
}

// Five more minutes would be too short for an offer of their own but still join an open one: 60 +
// 5 = 65. The cap applies to each absence before the sum, so thirty hours add 480 and the total of
// 540 may exceed the eight hours.
INSTANTIATE_TEST_SUITE_P(WhileThePopupIsUp, OffLineSecondAbsence,
                         ::testing::Values(SecondAbsenceCase{"HalfAnHourMore", 3600, 1800, 90},
                                           SecondAbsenceCase{"FiveMinutesMoreStillCount", 3600, 300, 65},
                                           SecondAbsenceCase{"EachAbsenceCappedOnItsOwn", 3600, 30 * 3600,
                                                             60 + 480}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stamps that cannot be an earlier visit: told once, no absence, no popup.
struct DamagedStampCase {
    const char* name;
    const char* stamp;
};

void PrintTo(const DamagedStampCase& c, std::ostream* os) {
    *os << c.name;
}

class OffLineDamagedStamp : public OffLineGame, public ::testing::WithParamInterface<DamagedStampCase> {};

TEST_P(OffLineDamagedStamp, ReadsAsNoAbsence) {
    stored(OffLIneRewarMgr::STOREKEY, GetParam().stamp);
    skytest::LogCapture log;
    boot();
    // The two counts belong together: one error in all, and that one names the stamp's key. A
    // second message about anything else would fail the first check.
    EXPECT_EQ(log.count(sky::LogLevel::Error), 1u);
    EXPECT_EQ(log.count(sky::LogLevel::Error, "lastOffLine"), 1u);
    EXPECT_FALSE(onScreen(OffLineRewardView));
    EXPECT_EQ(OffLIneRewarMgr::getInstance()->getOffLineSeconds(), 0);
    EXPECT_EQ(game->data().gameState, Running);
    // A damaged stamp must not block the reward for good. Going to the background overwrites it,
    // and an hour later the offer appears as usual.
    game->enterBackground();
    EXPECT_EQ(stamp(), nowText()) << "the next background writes a good stamp";
    clock += 3600;
    game->enterForeground();
    EXPECT_TRUE(onScreen(OffLineRewardView)) << "and the next absence is paid";
}

// Some pieces are not numbers or are missing, others are numbers that form no date: month 13, or
// February 29 in 2025, which is not a leap year. "1:1:1:0:0:0" and the 2023 stamp are real dates,
// but too early to be accepted.
INSTANTIATE_TEST_SUITE_P(Edges, OffLineDamagedStamp,
                         ::testing::Values(DamagedStampCase{"YearOne", "1:1:1:0:0:0"},
                                           DamagedStampCase{"BeforeTheFirstStart", "2023:12:31:23:0:0"},
                                           DamagedStampCase{"NotANumber", "2025:12:x:10:0:0"},
                                           DamagedStampCase{"NoSuchMonth", "2025:13:1:10:0:0"},
                                           DamagedStampCase{"NoSuchDay", "2025:2:29:10:0:0"},
                                           DamagedStampCase{"PastTheCalendar", "38438:4:1:4:2:0"},
                                           DamagedStampCase{"TooFewPieces", "2025:12:31"},
                                           DamagedStampCase{"Garbage", "yesterday"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
