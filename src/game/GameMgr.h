// The game controller: builds the managers in their fixed order, opens the
// first screens, starts, pauses and resumes the battle, and owns the player's
// currencies and their multiplier formulas. Every other part reaches the
// player record through it.
//
// Battle state (GameData::gameState): NotStarted after init, Running after
// gameStart; pause() goes Running -> Paused; resume() goes Paused -> Running
// only while the touch layer (view 115) is the top view, so a popup closed
// over an open full page leaves the battle paused.
//
// Thread rule: game thread only.
#pragma once

#include <memory>
#include <string>

#include "base/Geometry.h"
#include "util/BigNum.h"

namespace sky {
class Node;
}
struct ObstacleInfo;
class User;

class GameMgr {
public:
    /// Created on first use, never destroyed.
    static GameMgr* getInstance();

    GameMgr(const GameMgr&) = delete;
    GameMgr& operator=(const GameMgr&) = delete;

    /// Builds every manager and layer; once, before the scene exists.
    void init();
    /// Opens the base layers and the first screen; when the game scene enters.
    void start();
    /// Starts the battle (again after a popup chain, too).
    void gameStart();
    /// Opens the daily sign-in popup (view 130) when a claim is open today;
    /// whether it opened.
    bool enterSingIn();
    /// Puts the saved turrets back on their board slots.
    void backingOut();
    void pause();
    void resume();
    /// The application goes to the background: keeps what must outlive the process.
    void offLine();
    /// The application is in front again.
    void onLine();

    /// A merge produced a turret level above the unlocked top level.
    void makeNewTurret(int level);
    /// An obstacle crossed the bottom line: every third time at level 2 or
    /// more, the player is offered to go down a level.
    void gameOver();
    /// An obstacle touched the warning line.
    void gameWarn();

    void addCoin(const BigNum& x);
    /// Never below 0; callers test affordability first.
    void deductCoin(const BigNum& x);
    void addStar(int n);
    /// Never below 0.
    void deductStar(int n);

    /// x times (1 + the coin-buff addition).
    BigNum calculateCoin(const BigNum& x) const;
    /// x times (1 + the level's attack addition + the owned strength privilege).
    BigNum calculateAttack(const BigNum& x) const;
    /// A turret's coin price as charged: x times (1 - the owned discount privilege).
    BigNum calculatePriceCoin(const BigNum& x) const;
    /// A destroyed obstacle pays: its experience, its coins times (1 + the
    /// coin-buff addition), and a star for a star obstacle.
    void settleObstacleReward(const ObstacleInfo& info);
    /// Coins += the offline reward times the multiplier the player chose.
    void settleOfflineReward();
    /// Stars += today's sign-in stars times the multiple the player chose.
    void settleSignInReward();
    /// The level-up pays the new level's stars times the upgrade way (1 claimed,
    /// 2 after a video); called once the level has changed.
    void settleLevelUpReward();

    /// Starts a store purchase of one `productId`; the result comes as event
    /// IapPayComplete or IapPayFailed.
    void iapPurchase(const std::string& productId);

    /// The "no video ready" notice: slides `node` to `first` (0.5 s), waits 1 s,
    /// slides it back to `second` (0.5 s). Ignored while the node is moving.
    void adNotReadyAction(sky::Node* node, sky::Vec2 first, sky::Vec2 second);

    /// The debug panel's direct settings.
    void debugSetCoin(const BigNum& coin);
    void debugSetStar(int star);
    /// Through the level manager: clamped into 0 to 50, experience 0.
    void debugSetLevel(int level);

    /// The host asks the game to exit; the game keeps nothing to close.
    void exit() {}

    /// The player record, null before init.
    User* getUser() const { return m_user.get(); }

private:
    GameMgr();
    void openForegroundOfflineReward();
    ~GameMgr();

    std::unique_ptr<User> m_user;
};
