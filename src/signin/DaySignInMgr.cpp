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
    return sky::KeyValueStore::shared().getInt(WEEKKEY, 0);
}

void DaySignInMgr::calculateSignInWeek() {
    m_lastDate = readLastDate();
    const Ko::DATE today = now();
    if (m_lastDate.year == 0 || Ko::DateUtils::datesIsAcrossWeek(m_lastDate, today)) {
        m_weekCount = 0;
        m_dayIndex = 1;
        return;
    }
    // A week holds seven claims at most; a larger stored count is damage.
    m_weekCount = std::clamp(getLastSignInWeek(), 0, DAYS);
    const bool claimedToday = Ko::DateUtils::datesCompare(m_lastDate, today) == 0;
    m_dayIndex = claimedToday ? std::max(m_weekCount, 1) : std::min(m_weekCount + 1, DAYS);
}

bool DaySignInMgr::isSignIn() const {
    if (m_lastDate.year == 0) return true;
    return Ko::DateUtils::datesCompare(m_lastDate, now()) < 0;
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
void DaySignInMgr::claim(int multiple) {
    if (!isSignIn()) return;
    m_chosenMul = multiple;
    signIn();
    m_weekCount = m_dayIndex;
    GameMgr::getInstance()->settleSignInReward();
}

void DaySignInMgr::setSignInDate() {
    m_lastDate = now();
    sky::KeyValueStore::shared().setString(DATEKEY, Ko::DateUtils::myDateToString(m_lastDate));
}

void DaySignInMgr::setSingInWeek() {
    sky::KeyValueStore::shared().setInt(WEEKKEY, m_dayIndex);
}

void DaySignInMgr::signIn() {
    setSignInDate();
    setSingInWeek();
}
