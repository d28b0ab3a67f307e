/*
 * Loads the player record from a key-value store and keeps the fields and the store in step
 * afterwards. Loading reads each key with its default, passes it through helpers that log and
 * repair damaged values, and writes nothing back. A setter changes the field, then the store, and
 * sends its event last if it has one, so a listener that reads the record finds the new value.
 * Setters take values as given, without the range repairs of loading, and need init to have set
 * m_store.
 */
#include "data/User.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "base/Assert.h"
#include "base/Log.h"
#include "data/DefaultMgr.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "store/KeyValueStore.h"
#include "util/StringUtils.h"

namespace {

// Existing saves are stored under these exact strings, odd spellings included. Changing one makes
// the stored value unfindable, and the default is read in its place.
const char* const kLevel = "level";
const char* const kExp = "curExepressValue";
const char* const kUnlock = "unLockTowerTopLevel";
const char* const kTurrets = "turrets";
const char* const kCoin = "coin";
const char* const kSaveMoney = "saveMoney";
const char* const kStar = "star";
const char* const kDragGuide = "dragGuideDone";

// A sign fails too, so "-5" does not pass. The length is not looked at: a text that passes can
// still be too large for its type, which the callers handle separately.
bool allDigits(const std::string& t) {
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// Empty texts are left alone: they come from a missing default, already reported.
std::string checkedNumber(const std::string& key, const std::string& text) {
    if (text.empty() || allDigits(text)) return text;
    sky::logError("saved " + key + " " + sky::quoteForLog(text) + " is not a whole number; it reads as 0");
    return "0";
}

// The board has exactly SLOTS slots; whatever the save holds must fit them.
std::vector<int> readTurrets(const std::string& text) {
    if (text.empty()) {
        sky::logError("no saved or default turret list: the board starts empty");
        return std::vector<int>(User::SLOTS, 0);
    }
    std::vector<std::string> pieces = Ko::StringUtils::split(text, ":");
    std::vector<int> turrets(User::SLOTS, 0);
    std::string unreadable;
    // Visits only positions that both lists have. With 3 pieces, slots 3 to 14 keep the 0 they
    // were filled with; with 17 pieces, the last two are never read.
    for (size_t i = 0; i < pieces.size() && i < turrets.size(); ++i) {
        // -1 stands for a piece that is not a number, so the one range test below rejects it along
        // with levels that are too high. Both "x" and "51" leave their slot at 0 and put its index
        // in the report.
        int level = allDigits(pieces[i]) ? Ko::StringUtils::str2int(pieces[i]) : -1;
        if (level >= 0 && level <= User::MAX_TURRET_LEVEL)
            turrets[i] = level;
        else
            unreadable += (unreadable.empty() ? "" : ", ") + std::to_string(i);
    }
    if (pieces.size() != turrets.size() || !unreadable.empty()) {
        std::string problem = "saved turrets \"" + text + "\":";
        if (pieces.size() != turrets.size())
            problem += " " + std::to_string(pieces.size()) + " entries for " + std::to_string(User::SLOTS) +
                       " slots (" + (pieces.size() < turrets.size() ? "padded with empty slots" : "cut") + ")";
        if (!unreadable.empty()) problem += " entries " + unreadable + " are not levels (read as empty)";
        sky::logError(problem);
    }
    return turrets;
}

// The event carries no value, so a listener has to read the new one from the record.
void send(void* sender, int id) { GameSubject::getInstance()->notify(sender, id, nullptr); }

// A saved integer outside its range reads as the nearest end, reported once.
int checkedRange(const char* key, int value, int low, int high, const std::string& why = std::string()) {
    // std::clamp needs low <= high. This holds for the top level, whose low end is the highest
    // turret, because readTurrets lets no level above MAX_TURRET_LEVEL through.
    const int sound = std::clamp(value, low, high);
    if (sound != value)
        sky::logError(std::string("saved ") + key + " " + std::to_string(value) + " is outside " +
                      std::to_string(low) + " to " + std::to_string(high) + why + "; it reads as " +
                      std::to_string(sound));
    return sound;
}

// Stars beyond 64 bits read as the largest count (string2long saturates).
int64_t checkedStars(const std::string& text) {
    const long long stars = Ko::StringUtils::string2long(text);
    // The largest count can also be a genuine save, so it is reported only when the digits after
    // any leading zeros differ from that number.
    if (stars == LLONG_MAX && text.substr(std::min(text.find_first_not_of('0'), text.size())) != "9223372036854775807")
        sky::logError(std::string("saved ") + kStar + " " + sky::quoteForLog(text, 30) +
                      " is more than a count can hold; it reads as the largest count");
    return stars;
}

// A number text too long for its type reads as the largest value it can hold.
// Leading zeros are dropped: the game never writes them, and kept they would
// make 00000005 coins compare above any price of up to four digits.
std::string checkedLength(const char* key, const std::string& text, size_t maxDigits) {
    const std::string value = Ko::StringUtils::withoutLeadingZeros(text);
    const size_t digits = value == "0" ? 0 : value.size();
    if (digits > maxDigits)
        sky::logError(std::string("saved ") + key + " has " + std::to_string(digits) +
                      " digits, more than it can hold; it reads as the largest amount");
    // The text goes on uncut even when it is too long; this function only drops zeros and reports.
    return value;
}

}  // namespace

void User::init() { init(sky::KeyValueStore::shared(), *DefaultMgr::getInstance()); }

void User::init(sky::KeyValueStore& store, const DefaultMgr& defaults) {
    m_store = &store;
    // Read before the top level, whose lower bound comes from this list. readTurrets returns SLOTS
    // entries on every path, so max_element has an element to point at and the front-row loop
    // below stays in range.
    m_turrets = readTurrets(store.getString(kTurrets, defaults.getTower()));
    // Every turret on the board was reached once, so the top is at least the highest of them.
    const int highest = std::max(1, *std::max_element(m_turrets.begin(), m_turrets.end()));
    // With turrets of level 3 and 7 on the board and a saved top level of 4, the range is 7 to 50
    // and the value reads as 7. On an empty board the range starts at 1.
    m_unLockTowerTopLevel = checkedRange(kUnlock, store.getInt(kUnlock, defaults.getUnLockTower()), highest,
                                         MAX_TURRET_LEVEL, highest > 1 ? " (a level " + std::to_string(highest) +
                                                                             " turret is on the board)"
                                                                       : std::string());
    m_level = checkedRange(kLevel, store.getInt(kLevel, defaults.getLevelDefault()), 1, MAX_LEVEL);
    m_curExepressValue = checkedRange(kExp, store.getInt(kExp, defaults.getExp()), 0, INT_MAX);
    const size_t bigDigits = static_cast<size_t>(BigNum::CAPACITY) * 4;
    // checkedNumber runs first, so checkedLength counts digits only: a saved "12a" has become "0"
    // before its length is measured.
    m_coin = BigNum(checkedLength(kCoin, checkedNumber(kCoin, store.getString(kCoin, defaults.getCoinDefault())),
                                  bigDigits));
    m_star = checkedStars(checkedNumber(kStar, store.getString(kStar, defaults.getStarDefault())));
    m_saveMoney = BigNum(checkedLength(
        kSaveMoney, checkedNumber(kSaveMoney, store.getString(kSaveMoney, defaults.getMoneyBox())), bigDigits));
    // A save from before the guide existed has turrets but no mark: a turret in front means the
    // player found the drag long ago.
    m_dragGuideDone = false;
    // Once the key exists it decides alone, whatever the board holds. Without it, the front row
    // counts only if a turret list was saved; otherwise m_turrets came from the defaults and says
    // nothing about what the player did.
    if (store.has(kDragGuide))
        m_dragGuideDone = store.getInt(kDragGuide) == 1;
    else if (store.has(kTurrets))
        for (int i = 0; i < FRONT_SLOTS; ++i) m_dragGuideDone = m_dragGuideDone || m_turrets[i] != 0;
}

// Changes only the field, so the store keeps the old number until setCurExepressValue runs. With a
// threshold of 100, a saved 130 reads as 100 and is logged, while 100 itself passes silently. A
// threshold of 0 or less sets no limit.
void User::limitCurExepressValue(int threshold) {
    if (threshold <= 0 || m_curExepressValue <= threshold) return;
    m_curExepressValue = checkedRange(kExp, m_curExepressValue, 0, threshold, " (the level's threshold)");
}

void User::setLevel(int level) {
    SKY_ASSERT(m_store, "User::init must run before the record changes");
    m_level = level;
    m_store->setInt(kLevel, level);
    send(nullptr, GameEvent::LevelChanged);
}

void User::setCurExepressValue(int exp) {
    SKY_ASSERT(m_store, "User::init must run before the record changes");
    m_curExepressValue = exp;
    m_store->setInt(kExp, exp);
    send(nullptr, GameEvent::ExpChanged);
}

void User::setUnLockTowerTopLevel(int level) {
    SKY_ASSERT(m_store, "User::init must run before the record changes");
    m_unLockTowerTopLevel = level;
    m_store->setInt(kUnlock, level);
}

// All slots share one key, so changing one rewrites the joined text of the whole board. The top
// level is not raised here: a turret above it needs its own setUnLockTowerTopLevel call.
void User::setTurret(int index, int level) {
    SKY_ASSERT(m_store, "User::init must run before the record changes");
    SKY_ASSERT(index >= 0 && index < static_cast<int>(m_turrets.size()), "turret slot index outside the board");
    m_turrets[index] = level;
    m_store->setString(kTurrets, Ko::StringUtils::intAry2string(m_turrets));
}

void User::setCoin(const BigNum& coin) {
    SKY_ASSERT(m_store, "User::init must run before the record changes");
    m_coin = coin;
    m_store->setString(kCoin, coin.getValueStr());
    send(nullptr, GameEvent::CoinChanged);
}

void User::setSaveMoney(const BigNum& saveMoney) {
    SKY_ASSERT(m_store, "User::init must run before the record changes");
    m_saveMoney = saveMoney;
    m_store->setString(kSaveMoney, saveMoney.getValueStr());
    send(this, GameEvent::SaveMoneyChanged);
}

void User::setDragGuideDone() {
    SKY_ASSERT(m_store, "User::init must run before the record changes");
    m_dragGuideDone = true;
    m_store->setInt(kDragGuide, 1);
}

void User::setStarCount(int64_t star) {
    SKY_ASSERT(m_store, "User::init must run before the record changes");
    m_star = star;
    char text[32];
    // The cast matches %lld on platforms where int64_t is a long. The longest value takes 21
    // bytes: a sign, 19 digits and the terminating null.
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(star));
    m_store->setString(kStar, text);
    send(nullptr, GameEvent::StarChanged);
}
