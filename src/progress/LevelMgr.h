// The player's level (1 to 50) and the experience within it, and the level
// table "config/Level.json" that decides what each level means: the
// experience threshold, the attack bonus, the obstacle set, the money box, the
// stars paid on arrival and the recommended battle power.
//
// Experience grows with kills up to the threshold and stops there; it never
// carries over. The player then levels up through the level popups, by plain
// claim (the row's stars once) or after a video (twice). A player who finds the
// battle too hard may go down a level after a video; no stars move then.
//
// Thread rule: game thread only.
#pragma once

#include <rapidjson/document.h>

#include <string>

#include "progress/LevelInfo.h"

class LevelMgr {
public:
    static constexpr int MINLEVEL = 1;
    static constexpr int MAXLEVEL = 50;
    /// Upgrade ways: the multiplier of the new level's star reward.
    static constexpr int WAY_CLAIM = 1;
    static constexpr int WAY_AD = 2;

    /// Created on first use (without a table), never destroyed.
    static LevelMgr* getInstance();

    LevelMgr(const LevelMgr&) = delete;
    LevelMgr& operator=(const LevelMgr&) = delete;

    /// Reads "config/Level.json" and applies the player's level; once, by
    /// GameMgr::init, after the player record, the obstacle generator and the
    /// turret catalogue. A missing or broken file is reported once and reads
    /// as a table without rows.
    void init();
    /// The same from a JSON text (tests and tools).
    void initFromText(const std::string& jsonText);
    /// Takes the row of the player's level as the current one (a level without
    /// a row keeps the previous values) and hands its attack bonus, obstacle set
    /// and money box on to the battle.
    void readConfig();

    /// Adds the experience of a kill, never beyond the threshold; a negative
    /// amount, or a bar already full, changes nothing and sends no event.
    void addExp(int amount);
    /// The bar is full: the player may level up (the popups also ask for a level below 50).
    bool isReadyToUpgrade() const;
    /// Experience / threshold for the HUD bar; 0 when the threshold is 0 (a row
    /// without "upgradeExp", or the last level).
    float getExpPercent() const;
    int getCurLevel() const;
    const LevelInfo& getCurInfo() const { return m_curInfo; }
    /// The first row of `level` in file order, or an empty record (always for a
    /// level outside 1 to 50).
    LevelInfo getInfoByLevel(int level) const;

    /// The way of the next upgrade; the level-up popup sets it just before upgrade().
    void userUpgradeByClaim() { m_upgradeWay = WAY_CLAIM; }
    void userUpgradeByAD() { m_upgradeWay = WAY_AD; }
    int getUpgradeWay() const { return m_upgradeWay; }

    /// One level up, experience 0, the new level's stars times the upgrade way;
    /// nothing at the highest level.
    void upgrade();
    /// One level down, experience 0, no stars; nothing at the lowest level.
    void demotion();
    /// The debug panel's direct setting: the level clamped into 0 to 50, experience 0.
    void debugSetLevel(int level);

private:
    LevelMgr() = default;

    rapidjson::Document m_doc;
    LevelInfo m_curInfo;
    int m_upgradeWay = WAY_CLAIM;
};
