/*
 * Holds the level table and a copy of the current level's row, while the level and the experience
 * themselves live in the player record. A level change writes the record first and then calls
 * readConfig(), which renews the copy and passes its values on to the battle. The experience
 * methods take their threshold from that copy, so a table has to be loaded before they mean
 * anything: until then the threshold is 0 and the bar counts as full.
 */
#include "progress/LevelMgr.h"

#include <algorithm>

#include "battle/ConfigRead.h"
#include "battle/ObstacleFac.h"
#include "data/ConfigFile.h"
#include "data/User.h"
#include "game/GameData.h"
#include "game/GameMgr.h"
#include "platform/BIEvent.h"
#include "reward/MoneyBoxMgr.h"
#include "store/KeyValueStore.h"
#include "store/StoreBatch.h"

using namespace battle_config;

namespace {
User& user() {
    return *GameMgr::getInstance()->getUser();
}

LevelInfo readRow(const rapidjson::Value& row) {
    LevelInfo info;
    info.id = readString(row, "id");
    info.level = readInt(row, "level");
    info.upgradeExp = readInt(row, "upgradeExp");
    info.attackAdition = readFloat(row, "attackAdition");
    info.obstacleId = readString(row, "obstacleId");
    info.moneyBoxId = readString(row, "moneyBoxId");
    info.rewardStar = readInt(row, "rewardStar");
    info.suggestionBattle = readBigNum(row, "suggestionBattle");
    return info;
}
}  // namespace

LevelMgr* LevelMgr::getInstance() {
    static LevelMgr* const instance = new LevelMgr();
    return instance;
}

void LevelMgr::init() {
    readConfigFile("Level.json", m_doc);
    readConfig();
    // Follows readConfig() because the limit is the threshold of the row just taken.
    user().limitCurExepressValue(m_curInfo.upgradeExp);
}

void LevelMgr::initFromText(const std::string& jsonText) {
    parseConfigText("level table", jsonText, m_doc);
    readConfig();
}

void LevelMgr::readConfig() {
    const LevelInfo row = getInfoByLevel(getCurLevel());
    // Level 0 doubles as the sign for "no row", so debugSetLevel(0) leaves the previous row in
    // force.
    if (row.level != 0) m_curInfo = row;
    GameData::getInstance()->attackAddition = m_curInfo.attackAdition;
    ObstacleFac::getIntance()->updateConfig(m_curInfo.obstacleId);
    MoneyBoxMgr::getIntance()->updateConfig(m_curInfo.moneyBoxId);
}

LevelInfo LevelMgr::getInfoByLevel(int level) const {
    // A document not loaded yet is a JSON null, and GetArray() requires an array.
    if (!m_doc.IsArray()) return LevelInfo();
    for (const rapidjson::Value& row : m_doc.GetArray())
        if (readInt(row, "level") == level) return readRow(row);
    return LevelInfo();
}

int LevelMgr::getCurLevel() const {
    return user().getLevel();
}

void LevelMgr::addExp(int amount) {
    if (amount < 0) return;
    const int threshold = m_curInfo.upgradeExp;
    const int current = user().getCurExepressValue();
    if (current >= threshold) return;
    // Summed in 64 bits: a huge amount must not wrap below the threshold.
    const long long sum = static_cast<long long>(current) + amount;
    // The smaller value never exceeds the threshold, so it fits an int again: 90 + 30 with a
    // threshold of 100 stores 100, and the other 20 are dropped.
    user().setCurExepressValue(static_cast<int>(std::min<long long>(sum, threshold)));
}

bool LevelMgr::isReadyToUpgrade() const {
    return user().getCurExepressValue() >= m_curInfo.upgradeExp;
}

float LevelMgr::getExpPercent() const {
    const int threshold = m_curInfo.upgradeExp;
    if (threshold <= 0) return 0.f;
    return static_cast<float>(user().getCurExepressValue()) / static_cast<float>(threshold);
}

// Does not ask isReadyToUpgrade(): checking the experience is left to the caller, and a second
// call raises a second level.
void LevelMgr::upgrade() {
    const int level = getCurLevel();
    if (level >= MAXLEVEL) return;
    sky::StoreBatch batch(sky::KeyValueStore::shared());  // level, experience and stars together
    user().setLevel(level + 1);
    user().setCurExepressValue(0);
    // At this moment the new level is stored but getCurInfo() still gives the old row, so the new
    // row has to be looked up by level.
    GameMgr::getInstance()->settleLevelUpReward();
    readConfig();
    BIEvent::levelUp();
}

void LevelMgr::demotion() {
    const int level = getCurLevel();
    if (level <= MINLEVEL) return;
    sky::StoreBatch batch(sky::KeyValueStore::shared());
    user().setLevel(level - 1);
    user().setCurExepressValue(0);
    readConfig();
    BIEvent::levelDown();
}

void LevelMgr::debugSetLevel(int level) {
    sky::StoreBatch batch(sky::KeyValueStore::shared());
    // 0 lies below MINLEVEL and is reachable only here among these methods; from there demotion()
    // does nothing and upgrade() leads to level 1.
    user().setLevel(std::clamp(level, 0, MAXLEVEL));
    user().setCurExepressValue(0);
    readConfig();
}
