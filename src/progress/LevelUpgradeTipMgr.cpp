/*
 * Answers two questions from other managers' data and stores nothing, so each call asks them anew.
 */
#include "progress/LevelUpgradeTipMgr.h"

#include <algorithm>

#include "battle/TurretMgr.h"
#include "progress/LevelMgr.h"

LevelUpgradeTipMgr* LevelUpgradeTipMgr::getInstance() {
    static LevelUpgradeTipMgr* const instance = new LevelUpgradeTipMgr();
    return instance;
}

BigNum LevelUpgradeTipMgr::getCurBattlePower() const {
    return TurretMgr::getInstance()->getAllTurretBattlePower();
}

BigNum LevelUpgradeTipMgr::getSuggestionBattlePower() const {
    LevelMgr* levels = LevelMgr::getInstance();
    // At the highest level the cap makes the result that level's own recommendation.
    const int next = std::min(levels->getCurLevel() + 1, LevelMgr::MAXLEVEL);
    return levels->getInfoByLevel(next).suggestionBattle;
}
