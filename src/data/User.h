// The player's record: level, experience within the level, the highest
// unlocked turret level, the turrets on the board, coins, money-box savings and
// stars. Loaded once from the key-value store, with the defaults file for every
// key never written; every change is written at once and announced on the
// event bus so the screens refresh. GameMgr owns the game's one record.
//
// Stored forms: "level", "curExepressValue", "unLockTowerTopLevel" as integers;
// "coin", "saveMoney" as BigNum decimal text; "star" as decimal text (64 bits);
// "turrets" as SLOTS levels joined by ":" (0 = empty slot); "dragGuideDone" as 1
// once the player has put a turret on the front row (saves from before the
// first-run guide have no such key and count as done when the front row holds a
// turret).
//
// Damaged saves: a turret list of another length is padded with empty slots or
// cut to SLOTS, an entry that is not a level 0 to MAX_TURRET_LEVEL reads as an
// empty slot, and a number text with other characters than digits reads as 0.
// A level outside 1 to MAX_LEVEL, a negative experience, and a top level
// outside 1 to MAX_TURRET_LEVEL or below the highest turret on the board read
// as the nearest sound value; a star text beyond 64 bits, or a coin text beyond
// BigNum's capacity, as the largest amount. Each is reported once per load.
// Nothing is written back until a setter runs.
//
// Thread rule: game thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "util/BigNum.h"

class DefaultMgr;

namespace sky {
class KeyValueStore;
}

class User {
public:
    static constexpr int SLOTS = 15;       ///< board slots, front row first
    static constexpr int FRONT_SLOTS = 5;  ///< the firing slots, 0 to 4
    static constexpr int MAX_TURRET_LEVEL = 50;
    static constexpr int MAX_LEVEL = 50;  ///< player levels run from 1

    /// Empty: coins 0, no turrets; init() fills every field.
    User() = default;
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    /// Loads from the game's store and defaults.
    void init();
    /// Loads from the given store and defaults; both must outlive the record.
    void init(sky::KeyValueStore& store, const DefaultMgr& defaults);

    int getLevel() const { return m_level; }
    int getCurExepressValue() const { return m_curExepressValue; }
    int getUnLockTowerTopLevel() const { return m_unLockTowerTopLevel; }
    /// SLOTS entries after init, in slot order: 0 = empty, else the turret level.
    const std::vector<int>& getTurrets() const { return m_turrets; }
    const BigNum& getCoin() const { return m_coin; }
    const BigNum& getSaveMoney() const { return m_saveMoney; }
    int64_t getStarCount() const { return m_star; }
    /// Whether the player has once put a turret on the front row.
    bool isDragGuideDone() const { return m_dragGuideDone; }

    /// At start, once the level's threshold is known: a saved experience above
    /// it reads as the threshold (reported); nothing is written.
    void limitCurExepressValue(int threshold);

    void setLevel(int level);                        ///< then LevelChanged
    void setCurExepressValue(int exp);               ///< then ExpChanged
    void setUnLockTowerTopLevel(int level);          ///< no event
    /// `index` is a board slot, 0 to SLOTS - 1; no event.
    void setTurret(int index, int level);
    void setCoin(const BigNum& coin);            ///< then CoinChanged
    void setSaveMoney(const BigNum& saveMoney);  ///< then SaveMoneyChanged, sender this record
    void setStarCount(int64_t star);             ///< then StarChanged
    void setDragGuideDone();                     ///< no event

private:
    sky::KeyValueStore* m_store = nullptr;  // not owned
    int m_level = 0;
    int m_curExepressValue = 0;
    int m_unLockTowerTopLevel = 0;
    std::vector<int> m_turrets;
    BigNum m_coin;
    BigNum m_saveMoney;
    int64_t m_star = 0;
    bool m_dragGuideDone = false;
};
