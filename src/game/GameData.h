// The global record of display and state data: which layout folder fits the
// screen, whether the battle runs, and the multipliers and flags that levels
// and buffs set for the battle to read. Plain fields; the writers and readers
// are named beside each.
//
// Thread rule: game thread only.
#pragma once

#include <map>
#include <string>

#include "util/BigNum.h"

/// The battle's state, held in GameData::gameState.
enum GameState : int {
    NotStarted = 0,  ///< after GameMgr::init, before the first gameStart
    Paused = 1,      ///< a popup or full page is in front
    Running = 2,
};

class GameData {
public:
    /// Created on first use, never destroyed.
    static GameData* getInstance();

    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    int gameOverCount = 0;           ///< GameMgr::gameOver
    float attackAddition = 0.f;      ///< the current level's attack bonus; read by GameMgr::calculateAttack
    float coinAddition = 0.f;        ///< 5 while the coin buff runs, else 0
    float speedUpFactor = 0.f;       ///< 1 while the speed-up buff runs (turret firing)
    float bulletSpeedFactor = 0.f;   ///< 1 while the speed-up buff runs (bullet launch)
    bool autoMergeOn = false;        ///< the auto-merge buff runs
    /// Images of a shop buy button by colour index 1 to 4.
    std::map<int, std::string> shopNormalImages, shopPressedImages, shopDisabledImages;
    BigNum maxAttack;                ///< the turret catalogue's highest attack (attack bars)
    int maxLaunchRate = 0;           ///< the turret catalogue's highest launch rate (speed bars)
    int gameState = NotStarted;      ///< a GameState
    int screenRatioIndex = 1;        ///< 0 tall (1080 x 2344), 1 normal (1080 x 1920), 2 wide (1080 x 1436)
    std::string layoutFolder = "csb/1_77/";  ///< chosen at launch; prefix of every layout path

private:
    GameData();
};
