#include "reward/OffLIneRewarMgr.h"

#include <optional>
#include <string>
#include <utility>

#include "base/Log.h"
#include "data/ConfigFile.h"
#include "data/User.h"
#include "game/GameMgr.h"
#include "platform/BIEvent.h"
#include "store/KeyValueStore.h"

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
    m_source = source;
    if (!isDistributeReward()) return false;
    calculateReward();
    m_chosenMul = CLOSEMUL;
    m_pending = true;
    return true;
}

// A stamp or a present that is not a real date pays nothing: the stretch
// cannot be measured, and guessing it would risk the whole eight hours.
bool OffLIneRewarMgr::isDistributeReward() {
    m_offLineSeconds = 0;
    const std::string text = sky::KeyValueStore::shared().getString(STOREKEY);
    if (text.empty()) return false;  // never stamped: the first launch
    const std::optional<Ko::DATE> stamp = Ko::DateUtils::readStoredDate(text);
    const Ko::DATE current = now();
    const std::optional<long long> away =
        stamp ? Ko::DateUtils::datesDiffSecond(*stamp, current) : std::nullopt;
    if (!away) {
        sky::logWarning("Offline reward: " +
                        (stamp ? "the clock reads " + Ko::DateUtils::myDateToString(current) + ", not a date"
                               : "the stored stamp \"" + text + "\" is damaged") +
                        "; this return pays nothing");
        return false;
    }
    m_offLineSeconds = *away;
    return m_offLineSeconds > MINSECONDS - 1;
}

void OffLIneRewarMgr::calculateReward() {
    lookUpPerMinuteReward();
    if (m_offLineSeconds < MINSECONDS) m_offLineSeconds = 0;
    if (m_offLineSeconds > MAXSECONDS) m_offLineSeconds = MAXSECONDS;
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
        m_perMinuteReward = BigNum(text.substr(0, text.find('.')));
        return;
    }
}

void OffLIneRewarMgr::userGetRewardByAD() {
    if (!m_pending) return;
    m_chosenMul = VIDEOMUL;
    GameMgr::getInstance()->settleOfflineReward();
    endOffer();
}

void OffLIneRewarMgr::userGetRewardByStar() {
    if (!m_pending) return;
    const User* user = GameMgr::getInstance()->getUser();
    if (!user || user->getStarCount() < STARCOST) return;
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
    if (m_pending) endOffer();  // closed without a paying choice
    if (m_source != OffLineRewardSource::Launch) return;
    if (!GameMgr::getInstance()->enterSingIn()) GameMgr::getInstance()->gameStart();
}
