// The daily sign-in: once per calendar day the player may claim the stars of
// the next day of a seven-day calendar, once, or twice over after a video.
// The count restarts with every new week (weeks start on Monday). Stars per
// day come from "config/SignIn.json"; the last claim date and the claims of
// its week live under "signInDateKey" and "signInWeekKey".
//
// One claim a day, whichever way: once a claim is stored the other way (and
// a repeated video reward) pays nothing more until the next day. The day a
// claim pays is worked out from the claim's own date, so a popup left open
// across midnight pays the new day. A stored date after today (the clock was
// once set forward) is taken as today's claim: reported once, stored as
// today, and the calendar goes on from it tomorrow.
//
// Times come from a replaceable clock (local wall time), so tests can travel.
//
// Thread rule: game thread only.
#pragma once

#include <functional>
#include <vector>

#include "util/DateUtils.h"

class DaySignInMgr {
public:
    static constexpr const char* DATEKEY = "signInDateKey";
    static constexpr const char* WEEKKEY = "signInWeekKey";
    static constexpr const char* REWARDKEY = "star";  ///< a day's stars in the configuration
    static constexpr int CLAIMMUL = 1;
    static constexpr int VIDEOMUL = 2;
    static constexpr int DAYS = 7;
    /// Stars' get mode of the sign-in in analytics.
    static constexpr int STARGETMODE = 1;

    using Clock = std::function<Ko::DATE()>;

    /// Created on first use, never destroyed.
    static DaySignInMgr* getInstance();

    DaySignInMgr(const DaySignInMgr&) = delete;
    DaySignInMgr& operator=(const DaySignInMgr&) = delete;

    /// Reads the stars of each day; once, from GameMgr::init. A missing or
    /// broken file, or one with fewer than seven good days, is reported once;
    /// the days it lacks pay 0.
    void init();
    /// Reads the stored claim and decides the day the next claim belongs to;
    /// at the end of GameMgr::init. A damaged stored date is reported once and
    /// reads as never claimed; a date after today (the clock was set forward
    /// once) is reported once and stored again as today's claim.
    void calculateSignInWeek();

    /// Whether a claim is open today: never claimed, or last claimed on an
    /// earlier day.
    bool isSignIn() const;
    /// The last claim date as read at start (or written since); the zero date
    /// when never claimed.
    const Ko::DATE& getLastSignInDate() const { return m_lastDate; }
    /// The stored claims of the last claim's week (0 by default).
    int getLastSignInWeek() const;
    /// Stars of `day` (1-based); 0 for a day the configuration lacks.
    int getRewardCount(int day) const;

    /// The plain claim: today's stars once. Nothing when no claim is open.
    void userGetRewardByClaim();
    /// The claim after a video: today's stars twice. Nothing when no claim is open.
    void userGetRewardByAD();

    /// Stores now as the last claim date.
    void setSignInDate();
    /// Stores the day index as the claims of this week.
    void setSingInWeek();
    /// Both.
    void signIn();

    /// The day (1..7) the next or current claim belongs to, as decided at start
    /// or by the last claim; a claim works it out again from its own date.
    int getDayIndex() const { return m_dayIndex; }
    /// The day (1..7) a claim made now would pay.
    int getDayToPay() const { return dayToPayOn(now()); }
    /// Claims made this week, today's included once it is made.
    int getWeekCount() const { return m_weekCount; }
    /// The multiple of the last claim, read by the settlement.
    int getChosenMul() const { return m_chosenMul; }
    const std::vector<int>& getDayRewards() const { return m_dayRewards; }

    /// Replaces the wall clock; an empty clock restores the system one.
    void setClock(Clock clock);
    Ko::DATE now() const;

private:
    DaySignInMgr() = default;

    void claim(int multiple);
    Ko::DATE readLastDate() const;
    bool isSignInOn(const Ko::DATE& day) const;
    /// Claims of the last claim's week that still count on `day` (0 in a new week).
    int weekCountOn(const Ko::DATE& day) const;
    int dayToPayOn(const Ko::DATE& day) const;
    void setSignInDateOn(const Ko::DATE& day);
    void signInOn(const Ko::DATE& day);

    Clock m_clock;
    std::vector<int> m_dayRewards;
    Ko::DATE m_lastDate;
    int m_dayIndex = 1;
    int m_weekCount = 0;
    int m_chosenMul = CLAIMMUL;
};
