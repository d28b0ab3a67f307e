// The offline reward: coins for the time the game spent in the background or
// closed. offLine() stamps the moment the game leaves the front under
// "lastOffLine"; onLine() measures the time since and, from ten minutes on,
// prices it at the player's level (coins per minute from
// "config/OffLineReward.json", at most eight hours paid). The popup
// (OffLineRewardLayer, view 125) then lets the player take it three times over
// for a video, twice over for stars, or close.
//
// A reward is paid once: the choice that pays, or the popup closing unpaid,
// moves the stored stamp to the present, so a restart that skipped the background hook (a
// crash, a killed process) cannot pay the same stretch again. Leaving again
// while the offer is still up adds that absence to the open offer.
//
// A stamp that cannot be a real earlier visit (not a date, or before the
// year the game first ran) is reported once and reads as no absence.
//
// Times come from a replaceable clock (local wall time), so tests can travel.
//
// Thread rule: game thread only.
#pragma once

#include <rapidjson/document.h>

#include <functional>

#include "reward/OffLineRewardSource.h"
#include "util/BigNum.h"
#include "util/DateUtils.h"

class OffLIneRewarMgr {
public:
    static constexpr const char* STOREKEY = "lastOffLine";
    static constexpr int CLOSEMUL = 1;
    static constexpr int STARMUL = 2;
    static constexpr int VIDEOMUL = 3;
    static constexpr int STARCOST = 20;
    static constexpr int MINSECONDS = 600;    ///< ten minutes: anything shorter pays nothing
    static constexpr int MAXSECONDS = 28800;  ///< eight hours: the most that is paid
    /// Stars' consume mode of the offline reward in analytics.
    static constexpr int STARCONSUMEMODE = 5;

    using Clock = std::function<Ko::DATE()>;

    /// Created on first use, never destroyed.
    static OffLIneRewarMgr* getInstance();

    OffLIneRewarMgr(const OffLIneRewarMgr&) = delete;
    OffLIneRewarMgr& operator=(const OffLIneRewarMgr&) = delete;

    /// Reads the per-minute table; once, from GameMgr::init. A missing or bad
    /// file is reported once and leaves the rate at its last value (1 coin).
    void init();

    /// The application leaves the front: stamps the present.
    void offLine();
    /// Remembers `source`; true (reward computed) when the stamp lies ten
    /// minutes or more in the past. A missing or damaged stamp or a clock set
    /// back gives false. While an offer is open, a stamp written after it was
    /// made (the player left again) adds that absence to it and gives true;
    /// the source stays the offer's.
    bool onLine(OffLineRewardSource source);
    /// Measures the offline seconds from the stamp; true from ten minutes on.
    bool isDistributeReward();
    /// Clamps the offline seconds and prices them at the player's level.
    void calculateReward();

    /// The video was watched: pays the reward three times, once.
    void userGetRewardByAD();
    /// Pays the reward twice for the star cost, once; the caller checked the
    /// stars (too few deducts nothing and pays nothing).
    void userGetRewardByStar();
    /// The plain multiple, no coins; the offer stays open (a failed video
    /// leaves the popup up).
    void userGetRewardByClose();
    /// The popup has finished closing: ends an offer left unpaid; after a
    /// launch the game goes on to its start, after a return to the front the
    /// battle is already running.
    void exitActionOver();

    const BigNum& getReward() const { return m_reward; }
    const BigNum& getPerMinuteReward() const { return m_perMinuteReward; }
    int getChosenMul() const { return m_chosenMul; }
    /// Seconds away as the last check measured them, clamped by calculateReward.
    long getOffLineSeconds() const { return m_offLineSeconds; }
    OffLineRewardSource getSource() const { return m_source; }
    /// Whether a computed reward still waits for a paying choice.
    bool isRewardPending() const { return m_pending; }

    /// Replaces the wall clock; an empty clock restores the system one.
    void setClock(Clock clock);

private:
    OffLIneRewarMgr();

    Ko::DATE now() const;
    bool extendOffer();
    /// The stored stamp; false when there is none or it is damaged (reported).
    bool readStamp(Ko::DATE* stamp) const;
    void lookUpPerMinuteReward();
    void endOffer();

    rapidjson::Document m_config;
    Clock m_clock;
    long m_offLineSeconds = 0;
    BigNum m_perMinuteReward = BigNum(1);
    BigNum m_reward = BigNum(0);
    int m_chosenMul = CLOSEMUL;
    OffLineRewardSource m_source = OffLineRewardSource::Launch;
    bool m_pending = false;
    Ko::DATE m_measuredUntil;  // the open offer counts the time away up to here
};
