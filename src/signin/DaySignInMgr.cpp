#include "signin/DaySignInMgr.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <string>
#include <utility>

#include "base/Log.h"
#include "data/ConfigFile.h"
#include "game/GameMgr.h"
#include "signin/SignInRecord.h"
#include "store/KeyValueStore.h"
#include "store/StoreBatch.h"

DaySignInMgr* DaySignInMgr::getInstance() {
    static DaySignInMgr* const instance = new DaySignInMgr();
    return instance;
}

void DaySignInMgr::init() {
    rapidjson::Document config;
    readConfigFile("SignIn.json", config);  // an unreadable file is reported there
    std::string problem;
    m_dayRewards = SignInRecord::readDayRewards(config, DAYS, &problem);
    if (!problem.empty()) sky::logError("config/SignIn.json " + problem);
}

void DaySignInMgr::setClock(Clock clock) {
    m_clock = std::move(clock);
}

Ko::DATE DaySignInMgr::now() const {
    return m_clock ? m_clock() : Ko::DateUtils::getSysCurTime();
}

Ko::DATE DaySignInMgr::readLastDate() const {
    const std::string text = sky::KeyValueStore::shared().getString(DATEKEY);
    bool damaged = false;
    const Ko::DATE date = SignInRecord::readClaimDate(text, &damaged);
    if (damaged)
        sky::logError(std::string("stored \"") + DATEKEY + "\" " + sky::quoteForLog(text) +
                      " is not a date; the sign-in starts as never claimed");
    return date;
}

int DaySignInMgr::getLastSignInWeek() const {
    const int week = sky::KeyValueStore::shared().getInt(WEEKKEY, 0);
    if (week >= 0 && week <= DAYS) return week;
    const int sound = std::clamp(week, 0, DAYS);
    sky::logError(std::string("saved \"") + WEEKKEY + "\" " + std::to_string(week) + " is outside 0 to " +
                  std::to_string(DAYS) + "; it reads as " + std::to_string(sound));
    return sound;
}

void DaySignInMgr::calculateSignInWeek() {
    m_lastDate = readLastDate();
    const Ko::DATE today = now();
    if (m_lastDate.year != 0 && Ko::DateUtils::datesCompare(m_lastDate, today) > 0) {
        // The clock was once set forward: the calendar goes on as if that claim
        // were today's, and the stored date comes back to today so tomorrow opens.
        sky::logError(std::string("stored \"") + DATEKEY + "\" \"" +
                      Ko::DateUtils::myDateToString(m_lastDate) +
                      "\" lies after today; it is taken as today's claim");
        m_lastDate = today;
        sky::KeyValueStore::shared().setString(DATEKEY, Ko::DateUtils::myDateToString(m_lastDate));
    }
    m_weekCount = weekCountOn(today);
    m_dayIndex = dayToPayOn(today);
}

int DaySignInMgr::weekCountOn(const Ko::DATE& day) const {
    if (m_lastDate.year == 0 || Ko::DateUtils::datesIsAcrossWeek(m_lastDate, day)) return 0;
    // A week holds seven claims at most; a larger stored count is damage.
    return std::clamp(getLastSignInWeek(), 0, DAYS);
}

int DaySignInMgr::dayToPayOn(const Ko::DATE& day) const {
    const int claims = weekCountOn(day);
    const bool claimedThatDay = m_lastDate.year != 0 && Ko::DateUtils::datesCompare(m_lastDate, day) == 0;
    return claimedThatDay ? std::max(claims, 1) : std::min(claims + 1, DAYS);
}

bool DaySignInMgr::isSignIn() const {
    return isSignInOn(now());
}

bool DaySignInMgr::isSignInOn(const Ko::DATE& day) const {
    if (m_lastDate.year == 0) return true;
    return Ko::DateUtils::datesCompare(m_lastDate, day) < 0;
}

int DaySignInMgr::getRewardCount(int day) const {
    if (day < 1 || day > static_cast<int>(m_dayRewards.size())) return 0;
    return m_dayRewards[static_cast<size_t>(day - 1)];
}

void DaySignInMgr::userGetRewardByClaim() {
    claim(CLAIMMUL);
}

void DaySignInMgr::userGetRewardByAD() {
    claim(VIDEOMUL);
}

// The stored date closes the day before the stars are paid, so nothing that
// the payment sets off can claim again.
// The day is worked out again from the claim's own date: a popup opened
// before midnight and answered after it pays the new day's place in the week.
void DaySignInMgr::claim(int multiple) {
    const Ko::DATE today = now();
    if (!isSignInOn(today)) return;
    sky::StoreBatch batch(sky::KeyValueStore::shared());  // date, week and stars together
    m_chosenMul = multiple;
    m_dayIndex = dayToPayOn(today);
    signInOn(today);
    m_weekCount = m_dayIndex;
    GameMgr::getInstance()->settleSignInReward();
}

void DaySignInMgr::setSignInDate() {
    setSignInDateOn(now());
}

void DaySignInMgr::setSignInDateOn(const Ko::DATE& day) {
    m_lastDate = day;
    sky::KeyValueStore::shared().setString(DATEKEY, Ko::DateUtils::myDateToString(m_lastDate));
}

void DaySignInMgr::setSingInWeek() {
    sky::KeyValueStore::shared().setInt(WEEKKEY, m_dayIndex);
}

void DaySignInMgr::signIn() {
    signInOn(now());
}

void DaySignInMgr::signInOn(const Ko::DATE& day) {
    setSignInDateOn(day);
    setSingInWeek();
}
