/*
 * Holds the box's amount in memory and writes it through to the player record, with setSaved as
 * the one path for changes after init. init loads the entries that updateConfig searches for the
 * capacity, so it has to run first. save fills the box up to that capacity, and a finished video
 * reaches extract through onNotify.
 */
#include "reward/MoneyBoxMgr.h"

#include <vector>

#include "base/Assert.h"
#include "base/Log.h"
#include "battle/ConfigRead.h"
#include "data/ConfigFile.h"
#include "data/User.h"
#include "event/GameEvent.h"
#include "game/GameMgr.h"
#include "event/GameSubject.h"
#include "platform/BIEvent.h"
#include "platform/SoundMgr.h"
#include "store/KeyValueStore.h"
#include "store/StoreBatch.h"

namespace {
const char* const kConfigFile = "MoneyBox.json";

User& user() {
    User* record = GameMgr::getInstance()->getUser();
    SKY_ASSERT(record, "the money box is used before GameMgr::init made the player record");
    return *record;
}

// rapidjson requires an object for FindMember and an existing member for operator[], so this test
// must pass before updateConfig indexes a row.
bool isText(const rapidjson::Value& row, const std::string& key) {
    if (!row.IsObject()) return false;
    const auto it = row.FindMember(key.c_str());
    return it != row.MemberEnd() && it->value.IsString();
}
}  // namespace

MoneyBoxMgr* MoneyBoxMgr::getIntance() {
    static MoneyBoxMgr* const instance = new MoneyBoxMgr();
    return instance;
}

void MoneyBoxMgr::init() {
    m_saved = user().getSaveMoney();
    if (readConfigFile(kConfigFile, m_config)) checkConfig();
    GameSubject::getInstance()->addObserver(GameEvent::MoneyBoxAdDone, this);
}

void MoneyBoxMgr::checkConfig() const {
    if (!m_config.IsArray()) {
        sky::logError(std::string("config/") + kConfigFile + ": not a list of entries; the money box holds nothing");
        return;
    }
    int index = 0;
    for (const rapidjson::Value& row : m_config.GetArray()) {
        if (!isText(row, m_idKey) || !isText(row, m_limitKey))
            sky::logError(std::string("config/") + kConfigFile + ": entry " + std::to_string(index) +
                          " lacks a text \"id\" or \"limit\"; ignored");
        ++index;
    }
}

void MoneyBoxMgr::updateConfig(const std::string& id) {
    if (!m_config.IsArray()) return;
    for (const rapidjson::Value& row : m_config.GetArray()) {
        if (!isText(row, m_idKey) || !isText(row, m_limitKey)) continue;
        const rapidjson::Value& rowId = row[m_idKey.c_str()];
        // The first usable entry with the id wins; a later duplicate is never reached.
        if (std::string(rowId.GetString(), rowId.GetStringLength()) != id) continue;
        m_limit = battle_config::readBigNum(row, m_limitKey.c_str());
        return;
    }
}

void MoneyBoxMgr::save(const BigNum& amount) {
    // Also true when the capacity shrank: a box holding 500 under a limit of 300 keeps its 500 and
    // is not cut down.
    if (!(m_limit > m_saved)) return;  // full
    if (!(amount > 0)) return;         // nothing to add: no store write, no event
    BigNum sum = m_saved + amount;
    // With a limit of 1000 and 900 saved, adding 250 stores 1000 and the other 150 are dropped.
    if (sum > m_limit) sum = m_limit;
    setSaved(sum);
}

void MoneyBoxMgr::extract() {
    {
        sky::StoreBatch batch(sky::KeyValueStore::shared());  // the coins and the emptied box together
        // The coins must be added first, because setSaved overwrites the m_saved that is being
        // paid.
        GameMgr::getInstance()->addCoin(m_saved);
        setSaved(BigNum(0));
    }
    BIEvent::extractCoin();
    SoundMgr::playGetMoneyFromBox();
}

void MoneyBoxMgr::clear() {
    setSaved(BigNum(0));
}

float MoneyBoxMgr::getCurProgress() const {
    const std::vector<long long> pair = BigNum::twoBigNumsToLongLongNums(m_saved, m_limit);
    // A pair of 300 and 1200 gives 0.25; an empty box or a capacity of 0 gives 0 before any
    // division.
    if (pair.size() < 2 || pair[1] <= 0 || pair[0] <= 0) return 0.f;
    return static_cast<float>(static_cast<double>(pair[0]) / static_cast<double>(pair[1]));
}

void MoneyBoxMgr::setSaved(const BigNum& amount) {
    // m_saved changes before the record does, because setSaveMoney announces the change and the
    // popup then reads getSaved.
    m_saved = amount;
    user().setSaveMoney(m_saved);
}

void MoneyBoxMgr::onNotify(void*, int id, void*) {
    if (id == GameEvent::MoneyBoxAdDone) extract();
}
