#include "reward/OffLIneRewarMgr.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "base/Log.h"
#include "data/ConfigFile.h"
#include "data/User.h"
#include "game/GameMgr.h"
#include "platform/BIEvent.h"
#include "reward/OffLineStamp.h"
#include "store/KeyValueStore.h"
#include "store/StoreBatch.h"
#include "util/StringUtils.h"

OffLIneRewarMgr* OffLIneRewarMgr::getInstance() {
    static OffLIneRewarMgr* const instance = new OffLIneRewarMgr();
    return instance;
}

OffLIneRewarMgr::OffLIneRewarMgr() = default;

void OffLIneRewarMgr::init() {
    readConfigFile("OffLineReward.json", m_config);
}

void OffLIneRewarMgr::setClock(Clock clock) {
    m_clock = std::move(clock);
}

Ko::DATE OffLIneRewarMgr::now() const {
    return m_clock ? m_clock() : Ko::DateUtils::getSysCurTime();
}

void OffLIneRewarMgr::offLine() {
    sky::KeyValueStore::shared().setString(STOREKEY, Ko::DateUtils::myDateToString(now()));
}

bool OffLIneRewarMgr::onLine(OffLineRewardSource source) {
    if (m_pending) return extendOffer();
    m_source = source;
    if (!isDistributeReward()) return false;
    calculateReward();
    m_chosenMul = CLOSEMUL;
    m_pending = true;
    m_measuredUntil = now();
    return true;
}

// The player left again while the offer was up: the new absence joins the
// offer (each absence paid up to eight hours), so closing it loses nothing.
bool OffLIneRewarMgr::extendOffer() {
    Ko::DATE stamp;
    if (!readStamp(&stamp) || Ko::DateUtils::datesDiffSecond(m_measuredUntil, stamp).value_or(-1) < 0)
        return false;
    const Ko::DATE current = now();
    const long long away = std::clamp(Ko::DateUtils::datesDiffSecond(stamp, current).value_or(0), 0LL,
                                      static_cast<long long>(MAXSECONDS));
    m_measuredUntil = current;
    if (away == 0) return false;
    lookUpPerMinuteReward();
    m_offLineSeconds += away;
    m_reward = m_perMinuteReward * static_cast<float>(m_offLineSeconds / 60);
    return true;
}

bool OffLIneRewarMgr::readStamp(Ko::DATE* stamp) const {
    const std::string text = sky::KeyValueStore::shared().getString(STOREKEY);
    const char* damage = nullptr;
    switch (OffLineStamp::read(text, stamp)) {
        case OffLineStamp::Reading::Good:
            return true;
        case OffLineStamp::Reading::Missing:
            return false;  // never stamped: the first launch
        case OffLineStamp::Reading::NotADate:
            damage = "is not a date";
            break;
        case OffLineStamp::Reading::TooEarly:
            damage = "lies before the game's first start";
            break;
    }
    sky::logError(std::string("stored \"") + STOREKEY + "\" \"" + text + "\" " + damage +
                  "; no time away is counted");
    return false;
}

// A present that is not a real date (the C library could not say it) pays
// nothing: the stretch cannot be measured, and guessing it would risk the
// whole eight hours.
bool OffLIneRewarMgr::isDistributeReward() {
    m_offLineSeconds = 0;
    Ko::DATE stamp;
    if (!readStamp(&stamp)) return false;  // nothing to measure from: no absence
    const Ko::DATE current = now();
    const std::optional<long long> away = Ko::DateUtils::datesDiffSecond(stamp, current);
    if (!away) {
        sky::logError("the clock reads " + Ko::DateUtils::myDateToString(current) +
                      ", which is not a date; no time away is counted");
        return false;
    }
    m_offLineSeconds = *away;
    return m_offLineSeconds > MINSECONDS - 1;
}

void OffLIneRewarMgr::calculateReward() {
    lookUpPerMinuteReward();
    if (m_offLineSeconds < MINSECONDS) m_offLineSeconds = 0;
    if (m_offLineSeconds > MAXSECONDS) m_offLineSeconds = MAXSECONDS;
    // Only whole minutes count: 659 seconds pay 10 minutes, and 30000 are first cut to 28800,
    // which pays 480. The multiple is not included here.
    m_reward = m_perMinuteReward * static_cast<float>(m_offLineSeconds / 60);
}

// A level the table lacks keeps the last rate found, so a short table still pays.
void OffLIneRewarMgr::lookUpPerMinuteReward() {
    if (!m_config.IsArray()) return;
    const User* user = GameMgr::getInstance()->getUser();
    const int level = user ? user->getLevel() : 0;
    for (const rapidjson::Value& row : m_config.GetArray()) {
        if (!row.IsObject()) continue;
        const auto levelIt = row.FindMember("level");
        const auto rewardIt = row.FindMember("reward");
        if (levelIt == row.MemberEnd() || !levelIt->value.IsInt() || levelIt->value.GetInt() != level)
            continue;
        if (rewardIt == row.MemberEnd() || !rewardIt->value.IsString()) continue;
        const std::string text = rewardIt->value.GetString();
        m_perMinuteReward = BigNum(Ko::StringUtils::withoutLeadingZeros(text.substr(0, text.find('.'))));
        return;
    }
}

void OffLIneRewarMgr::userGetRewardByAD() {
    if (!m_pending) return;
    sky::StoreBatch batch(sky::KeyValueStore::shared());  // the coins with the new stamp
    m_chosenMul = VIDEOMUL;
    GameMgr::getInstance()->settleOfflineReward();
    endOffer();
}

void OffLIneRewarMgr::userGetRewardByStar() {
    if (!m_pending) return;
    const User* user = GameMgr::getInstance()->getUser();
    if (!user || user->getStarCount() < STARCOST) return;
    sky::StoreBatch batch(sky::KeyValueStore::shared());  // stars, coins and the new stamp
    m_chosenMul = STARMUL;
    GameMgr::getInstance()->deductStar(STARCOST);
    GameMgr::getInstance()->settleOfflineReward();
    BIEvent::usedStar(STARCONSUMEMODE, STARCOST);
    endOffer();
}

// A failed video lands here too while the popup stays open: the offer stands.
void OffLIneRewarMgr::userGetRewardByClose() {
    m_chosenMul = CLOSEMUL;
}

// The stamp moves to the present so that the stretch just offered is never
// measured again, whatever ends the run before the next background.
void OffLIneRewarMgr::endOffer() {
    m_pending = false;
    offLine();
}

void OffLIneRewarMgr::exitActionOver() {
    // A paying choice has already cleared m_pending and renewed the stamp, so this runs only for
    // an unpaid offer.
    if (m_pending) endOffer();  // closed without a paying choice
    if (m_source != OffLineRewardSource::Launch) return;
    // After a launch, gameStart() is called from here only if enterSingIn() returns false.
    if (!GameMgr::getInstance()->enterSingIn()) GameMgr::getInstance()->gameStart();
}
