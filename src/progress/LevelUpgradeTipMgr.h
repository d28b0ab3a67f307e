// Compares the battle power of the turrets on the board with the power the
// level table recommends for the next level: the level tip popup and the HUD's
// level-up light read it.
//
// Thread rule: game thread only.
#pragma once

#include "util/BigNum.h"

class LevelUpgradeTipMgr {
public:
    /// Created on first use, never destroyed.
    static LevelUpgradeTipMgr* getInstance();

    LevelUpgradeTipMgr(const LevelUpgradeTipMgr&) = delete;
    LevelUpgradeTipMgr& operator=(const LevelUpgradeTipMgr&) = delete;

    /// The summed battle power of every turret on the board.
    BigNum getCurBattlePower() const;
    /// "suggestionBattle" of the next level, capped at the highest level.
    BigNum getSuggestionBattlePower() const;

private:
    LevelUpgradeTipMgr() = default;
};
