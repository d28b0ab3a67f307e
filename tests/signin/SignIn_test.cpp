// The daily sign-in through the running game: when the popup opens, which day
// it offers, what each way of claiming pays, and how it hands over to play.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "LogCapture.h"
#include "SignInGame.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "game/GameData.h"
#include "game/NodeUtils.h"
#include "platform/ADMgr.h"
#include "scene/Sprite.h"
#include "signin/SignInDayNodeModel.h"
#include "signin/SignInLayer.h"
#include "ui/Text.h"

namespace {

using skytest::SignInGame;

// Plays the daily sign-in in a booted game and checks what the player sees, what is paid and what
// is stored. A test first sets the shared clock and the stored date and week, then calls boot(),
// which reads them and decides whether the popup opens. It then taps popup parts or calls the
// manager directly, and compares the star count, the store, the game state and the analytics with
// the small kStars table. Where a later day is played without a new boot, the clock moves first
// and calculateSignInWeek() works the calendar out again.
struct StartCase {
    const char* name;
    long nowDays;                      ///< days after Monday 20:00
    std::optional<long> lastHoursAgo;  ///< the last claim, hours before now; none: never claimed
    int week;                          ///< the stored claims of that claim's week
    int offeredDay;                    ///< 0: no popup
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of StartCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

// SignInGame already brings the GoogleTest base class, so only the parameter interface is added
// here. TestWithParam would bring that base a second time.
class SignInStart : public SignInGame, public ::testing::WithParamInterface<StartCase> {};

// Follows one start from the stored claim to running play. SundayIsTheSeventhDay, for example,
// starts on Sunday 20:00 with a claim from Saturday 20:00 and 6 stored claims, so days 1 to 6 are
// covered and day 7 pays kStars[6], 40 stars.
TEST_P(SignInStart, OffersTheWeeksNextDayAndPaysItOnce) {
    const StartCase& c = GetParam();
    // The clock moves before the last claim is stored, because lastHoursAgo counts back from the
    // moved time.
    clock += c.nowDays * kDay;
    if (c.lastHoursAgo) {
        // Hours instead of whole days let a case place the claim within the same day: 12 hours
        // before Monday 20:00 is Monday 08:00.
        stored(DaySignInMgr::DATEKEY,
               Ko::DateUtils::myDateToString(Ko::DateUtils::localDate(clock - *c.lastHoursAgo * 3600)));
        storedInt(DaySignInMgr::WEEKKEY, c.week);
    } else {
        neverClaimed();
    }
    boot();
    if (c.offeredDay == 0) {
        EXPECT_FALSE(popupUp());
        EXPECT_EQ(game->data().gameState, Running) << "no claim open: play starts at once";
        // The rest of the test taps the popup, so a case without one ends here.
        return;
    }
    ASSERT_TRUE(popupUp());
    EXPECT_EQ(game->data().gameState, NotStarted) << "play waits for the popup";
    EXPECT_EQ(DaySignInMgr::getInstance()->getDayIndex(), c.offeredDay);
    // Exactly the days before the offered one are covered: an offer of day 2 covers day 1 alone,
    // an offer of day 1 covers none.
    for (int day = 1; day <= 7; ++day) EXPECT_EQ(covered(day), day < c.offeredDay) << "day " << day;

    // Read after boot(), so the differences below hold nothing that was there before the claim.
    const int64_t stars = user().getStarCount();
    ASSERT_TRUE(tapPart(SignInView, "claimBtn"));
    // Days count from 1 and the table from 0, hence the minus one. The stars are checked before
    // stepSeconds() lets the check mark play out, so the payment does not wait for the animation.
    EXPECT_EQ(user().getStarCount(), stars + kStars[c.offeredDay - 1]);
    EXPECT_FALSE(enabled("claimBtn"));
    EXPECT_FALSE(enabled("watchVideoBtn")) << "the video must not pay the claimed day again";
    EXPECT_TRUE(covered(c.offeredDay));
    EXPECT_EQ(storedDate(), today());
    EXPECT_EQ(game->store().getInt(DaySignInMgr::WEEKKEY), c.offeredDay);

    // 2.2 seconds in all: 1.0 for the widening, 0.5 for the burst and 0.7 for what follows.
    game->stepSeconds(kClaimPlays);
    EXPECT_FALSE(popupUp()) << "the end of the check mark closes the popup";
    EXPECT_EQ(game->data().gameState, Running);
    // Checked a second time because the closing popup must not pay again.
    EXPECT_EQ(user().getStarCount(), stars + kStars[c.offeredDay - 1]);
    // The loop below would pass without checking anything if the event were missing, so the count
    // is asserted first.
    ASSERT_EQ(analyticsCount("coins_gotton"), 1);
    for (const auto& e : platform->events)
        if (e.name == "coins_gotton") {
            EXPECT_EQ(e.data["get_mode"], 1);
            EXPECT_EQ(e.data["num"], kStars[c.offeredDay - 1]);
        }
}

// The restart cases depend on the calendar week, not on the days passed. NextWeekRestarts claims
// on Saturday and starts on Monday, 48 hours later, and gets day 1, while
// TwoDaysLaterInTheSameWeek has the same 48 hours between Monday and Wednesday and gets day 2.
// ClockSetBackOpensNothing uses negative hours to put the claim a day after now.
INSTANTIATE_TEST_SUITE_P(Calendar, SignInStart,
                         ::testing::Values(StartCase{"FirstStartEver", 0, std::nullopt, 0, 1},
                                           StartCase{"TwoDaysLaterInTheSameWeek", 2, 48, 1, 2},
                                           StartCase{"NextWeekRestarts", 0, 48, 6, 1},
                                           StartCase{"SevenDaysAgoRestarts", 2, 7 * 24, 3, 1},
                                           StartCase{"SundayIsTheSeventhDay", 6, 24, 6, 7},
                                           StartCase{"SameDayNoPopup", 0, 3, 2, 0},
                                           // 08:00 here was 23:00 UTC on Sunday: the local day counts.
                                           StartCase{"SameLocalDayAcrossUtcMidnight", 0, 12, 1, 0},
                                           StartCase{"ClockSetBackOpensNothing", 0, -24, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// It is Wednesday with one claim from Monday, so day 2 is offered and the video pays 2 * 4 = 8
// stars. The reward signal then arrives again and the plain claim is tapped as well, and the count
// has to stay at 8 more.
TEST_F(SignInGame, VideoPaysTwiceOnceEvenIfTheRewardComesTwice) {
    clock += 2 * kDay;
    claimedDaysAgo(2, 1);
    boot();
    // With no video ready the same tap shows a tip and starts no video, as
    // NoVideoReadyShowsTheTipAndKeepsTheClaim checks.
    platform->ready = true;
    const int64_t stars = user().getStarCount();
    ASSERT_TRUE(tapPart(SignInView, "watchVideoBtn"));
    game->step();
    ASSERT_EQ(platform->shows, 1);
    // Plays the part of the platform reporting a video watched to its end.
    ADMgr::getInstance()->adPlayComplete();
    GameSubject::getInstance()->notify(nullptr, GameEvent::SignInAdDone, nullptr);  // a late duplicate
    EXPECT_EQ(user().getStarCount(), stars + 2 * kStars[1]);
    EXPECT_FALSE(enabled("claimBtn")) << "the plain claim must not pay the day again";
    // The tap is expected to land although the button is disabled, so its result says nothing
    // about a payment. The star count after it does.
    ASSERT_TRUE(tapPart(SignInView, "claimBtn"));
    game->stepSeconds(kClaimPlays);
    EXPECT_EQ(user().getStarCount(), stars + 2 * kStars[1]);
    EXPECT_FALSE(popupUp());
    EXPECT_EQ(game->data().gameState, Running);
    EXPECT_EQ(analyticsCount("coins_gotton"), 1);
}

// Calls the manager without the popup, so the disabled buttons cannot hide a second payment. Of
// the three claims the first pays 3 stars and the other two pay nothing.
TEST_F(SignInGame, TheManagerRefusesASecondClaimTheSameDay) {
    neverClaimed();
    boot();
    DaySignInMgr* mgr = DaySignInMgr::getInstance();
    const int64_t stars = user().getStarCount();
    mgr->userGetRewardByClaim();
    mgr->userGetRewardByAD();
    mgr->userGetRewardByClaim();
    EXPECT_EQ(user().getStarCount(), stars + kStars[0]);
    EXPECT_FALSE(mgr->isSignIn());
    // The refused video claim must not replace the multiplier of the claim that paid.
    EXPECT_EQ(mgr->getChosenMul(), DaySignInMgr::CLAIMMUL);
}

// A tap on the video button without a video must not use up the day: the popup stays, the stars
// stay, and the plain claim still pays its 3.
TEST_F(SignInGame, NoVideoReadyShowsTheTipAndKeepsTheClaim) {
    neverClaimed();
    boot();
    const int64_t stars = user().getStarCount();
    ASSERT_TRUE(tapPart(SignInView, "watchVideoBtn"));
    game->step(2);
    EXPECT_EQ(platform->shows, 0);
    // The tip is recognised by its running animation, not by its visibility.
    EXPECT_GT(part(SignInView, "tipBg")->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(popupUp());
    EXPECT_EQ(user().getStarCount(), stars);
    EXPECT_TRUE(enabled("claimBtn"));
    ASSERT_TRUE(tapPart(SignInView, "claimBtn"));
    EXPECT_EQ(user().getStarCount(), stars + kStars[0]);
}

// An aborted video leaves the day open. The popup closes and play starts, but neither stars nor a
// date are written, so isSignIn() stays true.
TEST_F(SignInGame, ClosingOrAFailedVideoPaysNothingAndAsksAgainNextStart) {
    neverClaimed();
    boot();
    platform->ready = true;
    const int64_t stars = user().getStarCount();
    ASSERT_TRUE(tapPart(SignInView, "watchVideoBtn"));
    game->step();
    ADMgr::getInstance()->adPlayError(3, "closed early");
    game->stepSeconds(kPopupSettle);
    EXPECT_FALSE(popupUp()) << "a video without reward closes the popup";
    EXPECT_EQ(game->data().gameState, Running);
    EXPECT_EQ(user().getStarCount(), stars);
    // The empty string is what neverClaimed() stored before the start.
    EXPECT_EQ(storedDate(), "") << "nothing stored: the popup opens at the next start";
    EXPECT_TRUE(DaySignInMgr::getInstance()->isSignIn());
}

// Closing is no claim: play begins, while the stars and the stored date remain as they were
// before.
TEST_F(SignInGame, CloseButtonStartsPlayWithoutAClaim) {
    neverClaimed();
    boot();
    const int64_t stars = user().getStarCount();
    ASSERT_TRUE(tapPart(SignInView, "closeBtn"));
    game->stepSeconds(kPopupSettle);
    EXPECT_FALSE(popupUp());
    EXPECT_EQ(game->data().gameState, Running);
    EXPECT_EQ(user().getStarCount(), stars);
    EXPECT_EQ(storedDate(), "");
}

// Both popups are due: the offline reward was last stored an hour ago and the sign-in was never
// claimed. Closing the first has to open the second, and play may begin only after that one is
// gone.
TEST_F(SignInGame, OfflineRewardFirstThenTheSignIn) {
    neverClaimed();
    stored(OffLIneRewarMgr::STOREKEY, Ko::DateUtils::myDateToString(Ko::DateUtils::localDate(clock - 3600)));
    boot();
    ASSERT_TRUE(onScreen(OffLineRewardView));
    EXPECT_FALSE(popupUp()) << "one popup at a time, the offline reward first";
    ASSERT_TRUE(tapPart(OffLineRewardView, "closeBtn"));
    game->stepSeconds(kPopupSettle);
    EXPECT_FALSE(onScreen(OffLineRewardView));
    ASSERT_TRUE(popupUp()) << "the sign-in follows the offline reward";
    // Closing the offline reward must not start play while the sign-in is still to come.
    EXPECT_EQ(game->data().gameState, NotStarted);
    // The sign-in popup has just opened, so it gets its own settling time before the tap.
    game->stepSeconds(kPopupSettle);
    ASSERT_TRUE(tapPart(SignInView, "claimBtn"));
    game->stepSeconds(kClaimPlays);
    EXPECT_FALSE(popupUp());
    EXPECT_EQ(game->data().gameState, Running);
}

// The counterpart of the test above: with today's claim stored there is no second popup, so
// closing the offline reward leads straight to play.
TEST_F(SignInGame, OfflineRewardAloneStartsPlayWhenTodayIsClaimed) {
    claimedDaysAgo(0, 1);
    stored(OffLIneRewarMgr::STOREKEY, Ko::DateUtils::myDateToString(Ko::DateUtils::localDate(clock - 3600)));
    boot();
    ASSERT_TRUE(tapPart(OffLineRewardView, "closeBtn"));
    game->stepSeconds(kPopupSettle);
    EXPECT_FALSE(popupUp());
    EXPECT_EQ(game->data().gameState, Running);
}

// Samples the animation at 0.5, 1.1 and 1.8 seconds after the tap. The widening ends at 1.0, the
// burst at 1.5 and the rest at 1.7, so the samples fall into the widening, the burst and the time
// just after the signal.
TEST_F(SignInGame, TheCheckMarkWidensThenBurstsThenTellsItIsDone) {
    neverClaimed();
    boot();
    struct Listener : VexObserver {
        // A count instead of a flag, so a signal sent twice would show.
        int done = 0;
        void onNotify(void*, int id, void*) override { done += id == GameEvent::SignInDone; }
    } listener;
    GameSubject::getInstance()->addObserver(GameEvent::SignInDone, &listener);
    ASSERT_TRUE(tapPart(SignInView, "claimBtn"));
    sky::Node* cell = part(SignInView, "day1");
    sky::Node* mark = NodeUtils::getNodeFromNode(cell, "checkMarGoup");
    sky::Node* burst = NodeUtils::getNodeFromNode(cell, "frameSp");
    // The cover spans the width the mark grows to, so it serves as the measure for the checks
    // below.
    const float full = NodeUtils::getNodeFromNode(cell, "swallTouch")->getContentSize().width;
    ASSERT_GT(full, 0.f);
    EXPECT_LT(mark->getContentSize().width, full / 4) << "the mark starts narrow";
    game->stepSeconds(0.5);
    EXPECT_GT(mark->getContentSize().width, full / 4);
    // Half way through the widening the mark should be near half the width; the bounds of a
    // quarter and three quarters leave room for frame timing.
    EXPECT_LT(mark->getContentSize().width, full * 3 / 4);
    EXPECT_FALSE(burst->isVisible());
    EXPECT_TRUE(part(SignInView, "topSwallowTouch")->isVisible()) << "the mark plays out untouched";
    game->stepSeconds(0.6);
    EXPECT_FLOAT_EQ(mark->getContentSize().width, full);
    EXPECT_TRUE(burst->isVisible());
    EXPECT_EQ(listener.done, 0);
    // This reaches 1.8 seconds, after the signal at 1.7 but before the 2.2 at which the popup
    // counts as closed, so the cell's nodes can still be read.
    game->stepSeconds(0.7);
    EXPECT_FALSE(burst->isVisible());
    EXPECT_EQ(listener.done, 1);
    // The listener lives on the stack, so the subject must let go of it before the test returns.
    GameSubject::getInstance()->removeObserver(GameEvent::SignInDone, &listener);
}

TEST_F(SignInGame, CellsShowTheirDayAndStars) {
    neverClaimed();
    boot();
    ASSERT_TRUE(popupUp());
    for (int day = 1; day <= 7; ++day) {
        sky::Node* cell = part(SignInView, "day" + std::to_string(day));
        ASSERT_NE(cell, nullptr);
        auto* dayText = NodeUtils::getTextFromNode(cell, "dayText");
        auto* mulText = NodeUtils::getTextFromNode(cell, "mulText");
        ASSERT_TRUE(dayText && mulText);
        EXPECT_EQ(dayText->getString(), "Day " + std::to_string(day));
        EXPECT_EQ(mulText->getString(), "x" + std::to_string(kStars[day - 1]));
        // The extra parentheses keep the macro from taking the commas inside the braces as
        // separators of its arguments.
        EXPECT_EQ(mulText->getTextColor(), (sky::Color3B{54, 94, 130}));
    }
    // A cast of a null pointer stays null, so the check on the next line still catches a missing
    // part.
    auto* adText = static_cast<sky::Text*>(part(SignInView, "adText"));
    ASSERT_NE(adText, nullptr);
    EXPECT_EQ(adText->getString(), "Claim x2");
}

// The popup opens a little before midnight and the claim comes after it: the
// claim pays the place of its own day in the week, and the next day goes on
// from there.
struct MidnightCase {
    const char* name;
    int openDay;    ///< the day the popup opens, 0 = Monday of the test's week
    // Counted from the same Monday as openDay, so -1 is the Sunday before it.
    int lastDay;    ///< the day of the last claim (negative: the week before)
    int lastWeek;   ///< the claims of that claim's week
    // May differ from the day offered at opening: SundayIntoMondayStartsTheWeek opens with 6
    // claims stored, yet after midnight it pays day 1 of the new week.
    int paidDay;    ///< the calendar day the claim after midnight pays
    int nextOffer;  ///< the day offered the day after the claim
};

void PrintTo(const MidnightCase& c, std::ostream* os) {
    *os << c.name;
}

class SignInAcrossMidnight : public SignInGame, public ::testing::WithParamInterface<MidnightCase> {};

// Stores the last claim, opens the popup 30 seconds before midnight and claims 30 seconds after
// it. SaturdayIntoSunday has 5 claims up to Friday, pays day 6 on Sunday, and the day after is a
// Monday that offers day 1.
TEST_P(SignInAcrossMidnight, PaysTheDayOfTheClaim) {
    const MidnightCase& c = GetParam();
    const time_t monday = clock;  // 20:00
    // The clock visits the day of the last claim first, so that claimedDaysAgo(0, ...) writes that
    // day, and moves on to the opening afterwards.
    clock = monday + c.lastDay * kDay;
    claimedDaysAgo(0, c.lastWeek);
    clock = monday + c.openDay * kDay + 4 * 3600 - 30;  // 23:59:30
    boot();
    ASSERT_TRUE(popupUp());
    clock += 60;  // 00:00:30 of the next day, the popup still up
    DaySignInMgr* mgr = DaySignInMgr::getInstance();
    // Asked after midnight and before the claim, so the answer has to follow the clock and not the
    // moment the popup opened.
    EXPECT_EQ(mgr->getDayToPay(), c.paidDay);
    const int64_t stars = user().getStarCount();
    ASSERT_TRUE(tapPart(SignInView, "claimBtn"));
    EXPECT_EQ(user().getStarCount(), stars + kStars[c.paidDay - 1]);
    EXPECT_EQ(storedDate(), today());
    EXPECT_EQ(game->store().getInt(DaySignInMgr::WEEKKEY), c.paidDay);
    // The claim brings the day index in line with the day paid, which the popup needs to mark the
    // right cell.
    EXPECT_EQ(mgr->getDayIndex(), c.paidDay);
    EXPECT_TRUE(covered(c.paidDay)) << "the cell of the paid day is marked";
    game->stepSeconds(kClaimPlays);

    clock += kDay;  // the next day, as the next start reads it
    mgr->calculateSignInWeek();
    ASSERT_TRUE(mgr->isSignIn());
    EXPECT_EQ(mgr->getDayIndex(), c.nextOffer);
    const int64_t before = user().getStarCount();
    mgr->userGetRewardByClaim();
    EXPECT_EQ(user().getStarCount(), before + kStars[c.nextOffer - 1]);
}

// The first seven cases open on each weekday in turn. The last one opens on Sunday with claims
// only up to Wednesday, to show that missed days do not carry over: Monday still pays day 1.
INSTANTIATE_TEST_SUITE_P(EveryDayOfTheWeek, SignInAcrossMidnight,
                         ::testing::Values(MidnightCase{"MondayIntoTuesday", 0, -1, 7, 1, 2},
                                           MidnightCase{"TuesdayIntoWednesday", 1, 0, 1, 2, 3},
                                           MidnightCase{"WednesdayIntoThursday", 2, 1, 2, 3, 4},
                                           MidnightCase{"ThursdayIntoFriday", 3, 2, 3, 4, 5},
                                           MidnightCase{"FridayIntoSaturday", 4, 3, 4, 5, 6},
                                           MidnightCase{"SaturdayIntoSunday", 5, 4, 5, 6, 1},
                                           MidnightCase{"SundayIntoMondayStartsTheWeek", 6, 5, 6, 1, 2},
                                           MidnightCase{"WeekEndAfterMissedDays", 6, 2, 3, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Monday is claimed through the popup, the following days through the manager. Day 8 is the next
// Monday and pays 3 stars again instead of going past the seven entries of the table.
TEST_F(SignInGame, SevenDaysOnAFakeClockPayEachDayOnceThenDayOne) {
    neverClaimed();
    boot();
    DaySignInMgr* mgr = DaySignInMgr::getInstance();
    ASSERT_TRUE(popupUp());
    int64_t stars = user().getStarCount();
    ASSERT_TRUE(tapPart(SignInView, "claimBtn"));
    EXPECT_EQ(user().getStarCount(), stars + kStars[0]) << "Monday pays day 1";
    RecordProperty(storedDate(), "1:" + std::to_string(user().getStarCount() - stars));
    game->stepSeconds(kClaimPlays);
    for (int day = 2; day <= 8; ++day) {
        clock += kDay;
        // Stands for a new start on that day, since the game keeps running through the loop.
        mgr->calculateSignInWeek();
        const int expected = day <= 7 ? day : 1;  // the next Monday starts again
        ASSERT_TRUE(mgr->isSignIn()) << "day " << day;
        EXPECT_EQ(mgr->getDayIndex(), expected);
        stars = user().getStarCount();
        mgr->userGetRewardByClaim();
        mgr->userGetRewardByAD();  // a second claim that day pays nothing
        EXPECT_EQ(user().getStarCount(), stars + kStars[expected - 1]) << "day " << day;
        EXPECT_EQ(game->store().getInt(DaySignInMgr::WEEKKEY), expected);
        // The run in the test's report: date, day paid, stars paid.
        RecordProperty(storedDate(),
                       std::to_string(expected) + ":" + std::to_string(user().getStarCount() - stars));
    }
}

// The stored claim lies three days ahead. The start reports it once, takes it as today's claim and
// keeps the count of 2, so Tuesday offers day 3 and pays 6 stars.
TEST_F(SignInGame, AStoredDateAfterTodayIsTakenAsTodaysClaim) {
    claimedDaysAgo(-3, 2);  // Thursday, seen on Monday: the clock was set forward once
    // Created before boot(), because the error is logged during the start.
    skytest::LogCapture log;
    boot();
    EXPECT_EQ(log.count(sky::LogLevel::Error), 1u);
    // Together with the total of one above, this shows that the single error is the one about the
    // date.
    EXPECT_EQ(log.count(sky::LogLevel::Error, "signInDateKey"), 1u);
    EXPECT_FALSE(popupUp()) << "today counts as claimed";
    // Left at Thursday, the date would still lie ahead on Tuesday, when the player should be able
    // to claim again.
    EXPECT_EQ(storedDate(), today()) << "the date comes back to today";
    EXPECT_EQ(game->data().gameState, Running);

    DaySignInMgr* mgr = DaySignInMgr::getInstance();
    clock += kDay;  // Tuesday
    mgr->calculateSignInWeek();
    ASSERT_TRUE(mgr->isSignIn()) << "the player can claim again the next day";
    EXPECT_EQ(mgr->getDayIndex(), 3) << "the calendar goes on from the stored claims";
    const int64_t stars = user().getStarCount();
    mgr->userGetRewardByClaim();
    EXPECT_EQ(user().getStarCount(), stars + kStars[2]);
    EXPECT_EQ(log.count(sky::LogLevel::Error), 1u) << "told once";
}

struct BadInput {
    const char* name;
    const char* config;      ///< "config/SignIn.json"
    const char* storedDate;  ///< "signInDateKey"
    // Matched as a part of the logged text, so it names the damaged source and not the full
    // wording.
    const char* message;     ///< part of the one error line
    // 0 where the star table is damaged, 5 where the table is good and only the date is not.
    int day5Stars;
};

void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.name;
}

class SignInBadInput : public SignInGame, public ::testing::WithParamInterface<BadInput> {};

// Damages either the star table or the stored date and expects one error line and a popup on day
// 1. The table written here takes the place of the one from SetUp(), so it must be set before
// boot().
TEST_P(SignInBadInput, ToldOnceAndSafe) {
    const BadInput& c = GetParam();
    config("SignIn.json", c.config);
    stored(DaySignInMgr::DATEKEY, c.storedDate);
    skytest::LogCapture log;
    boot();
    EXPECT_EQ(log.count(sky::LogLevel::Error), 1u);
    EXPECT_EQ(log.count(sky::LogLevel::Error, c.message), 1u);
    ASSERT_TRUE(popupUp()) << "the calendar still opens, from day 1";
    EXPECT_EQ(DaySignInMgr::getInstance()->getDayIndex(), 1);
    // Day 5 tells the cases apart: it is missing from the short table and negative in NegativeDay,
    // and both must read as 0, not as a negative reward.
    EXPECT_EQ(DaySignInMgr::getInstance()->getRewardCount(5), c.day5Stars);
    const int64_t stars = user().getStarCount();
    ASSERT_TRUE(tapPart(SignInView, "claimBtn"));
    // The tables differ from kStars, so the manager is asked what day 1 pays.
    EXPECT_EQ(user().getStarCount(), stars + DaySignInMgr::getInstance()->getRewardCount(1));
}

// The first four cases break the table and leave the date empty. The last two have a good table
// and a date that cannot be used: one has a letter in a number's place, the other is 30 February.
INSTANTIATE_TEST_SUITE_P(
    Edges, SignInBadInput,
    ::testing::Values(BadInput{"ShortTable", R"([{"star": 2}, {"star": 3}])", "", "SignIn.json", 0},
                      BadInput{"BrokenFile", R"([{"star": 2}, )", "", "SignIn.json", 0},
                      BadInput{"NotAList", R"({"star": 2})", "", "SignIn.json", 0},
                      BadInput{"NegativeDay",
                               R"([{"star": 1}, {"star": 1}, {"star": 1}, {"star": 1}, {"star": -9},
                                   {"star": 1}, {"star": 1}])",
                               "", "SignIn.json", 0},
                      BadInput{"DamagedDate",
                               R"([{"star": 1}, {"star": 1}, {"star": 1}, {"star": 1}, {"star": 5},
                                   {"star": 1}, {"star": 1}])",
                               "2026:1:5:x:0:0", "signInDateKey", 5},
                      BadInput{"ImpossibleDate",
                               R"([{"star": 1}, {"star": 1}, {"star": 1}, {"star": 1}, {"star": 5},
                                   {"star": 1}, {"star": 1}])",
                               "2026:2:30:10:0:0", "signInDateKey", 5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace skytest {

// The calendar as the player reads it: the day the Claim buttons pay is the golden, pulsing
// card; claimed days are grey and covered; later days stay plain.
struct CalendarCase {
    const char* name;
    long nowDays;  ///< days after Monday
    long lastDaysAgo;
    // Also the number of cells expected as claimed, since the cases stay within one week.
    int week;   ///< claims stored for the last claim's week
    int today;  ///< the day the claim pays
};

class SignInCalendar : public SignInGame, public ::testing::WithParamInterface<CalendarCase> {
protected:
    // A missing cell or sprite gives an empty name, so the comparison fails with a message instead
    // of a crash.
    std::string card(int day) const {
        sky::Node* cell = part(SignInView, "day" + std::to_string(day));
        auto* bg = cell ? NodeUtils::getSpriteFromNode(cell, "dayBg") : nullptr;
        return bg ? bg->getImage() : std::string();
    }
    // The seventh day has a wider card of its own: cardOf(3, "_today") gives
    // "res/sign_in/day_today.png" and cardOf(7, "_done") gives "res/sign_in/day_big_done.png".
    static std::string cardOf(int day, const char* variant) {
        return std::string("res/sign_in/day") + (day == 7 ? "_big" : "") + variant + ".png";
    }
    // The pulse is an action found by its tag; no such action means a null pointer and so false.
    // The cell must exist, so the popup has to be up.
    bool pulses(int day) const {
        return part(SignInView, "day" + std::to_string(day))
            ->getActionByTag(SignInDayNodeModel::TODAYPULSETAG);
    }
};

// Checks the look of the seven cards before the claim, then that of the paid card after it.
TEST_P(SignInCalendar, HighlightsTheDayTheClaimPays) {
    const CalendarCase& c = GetParam();
    clock += c.nowDays * kDay;
    claimedDaysAgo(c.lastDaysAgo, c.week);
    boot();
    ASSERT_TRUE(popupUp());
    ASSERT_EQ(DaySignInMgr::getInstance()->getDayIndex(), c.today);
    for (int day = 1; day <= DaySignInMgr::DAYS; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        if (day <= c.week) {
            EXPECT_EQ(card(day), cardOf(day, "_done"));
            EXPECT_TRUE(covered(day));
        } else if (day == c.today) {
            EXPECT_EQ(card(day), cardOf(day, "_today"));
            EXPECT_TRUE(pulses(day));
            EXPECT_FALSE(covered(day));
        } else {
            EXPECT_EQ(card(day), cardOf(day, ""));
            EXPECT_FALSE(pulses(day));
        }
    }
    // Claiming turns today's card into a claimed one.
    ASSERT_TRUE(tapPart(SignInView, "claimBtn"));
    // One frame passes before the card is looked at again.
    game->step();
    EXPECT_EQ(card(c.today), cardOf(c.today, "_done"));
    EXPECT_FALSE(pulses(c.today));
    EXPECT_TRUE(covered(c.today));
}

// AfterAGap starts on Friday with one claim from Tuesday and expects day 2: the place in the
// calendar counts claims, not weekdays.
INSTANTIATE_TEST_SUITE_P(Days, SignInCalendar,
                         ::testing::Values(CalendarCase{"Wednesday", 2, 1, 2, 3},
                                           CalendarCase{"Sunday", 6, 1, 6, 7},
                                           CalendarCase{"AfterAGap", 4, 3, 1, 2}),
                         [](const ::testing::TestParamInfo<CalendarCase>& info) { return info.param.name; });

}  // namespace skytest
