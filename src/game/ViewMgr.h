// Puts the game's layers on screen by view id and knows which one is on top.
//
// Every layer is created once (LayerLibrary) and registered here; the cache
// holds a reference on each for the whole run. The stack lists the views on
// screen, oldest first, and holds a reference on each too. Drawing order
// follows the layers' z-orders; the stack only decides which view is on top.
//
// Thread rule: game thread only. Views may be added and removed from inside
// their own callbacks (the end of a closing animation removes its popup).
#pragma once

#include <unordered_map>
#include <vector>

#include "base/Ref.h"

namespace sky {
class Node;
}
class ViewBase;

/// The view ids (a layer's tag).
enum ViewId : int {
    PhysicsView = 100,
    HudView = 110,
    TouchView = 115,
    GameBgView = 120,
    OffLineRewardView = 125,
    SignInView = 130,
    CellTurretView = 135,
    SetView = 140,
    HighGiftOpenView = 145,
    LevelUpgradeTipView = 150,
    LevelUpgradeView = 151,
    MergeSpeedView = 155,
    MoneyBoxView = 160,
    TurretUpgradeView = 165,
    ShopView = 170,
    StarBuyView = 175,
    UFORewardView = 180,
    LeaveGameView = 185,  ///< the leave popup of the back key, beside the game's own table
    DebugView = 190,
    CoinBuyUpgradeView = 195,
};

class ViewMgr {
public:
    /// Created on first use, never destroyed.
    static ViewMgr* getInstance();

    ViewMgr(const ViewMgr&) = delete;
    ViewMgr& operator=(const ViewMgr&) = delete;

    /// The node views are added to (the game scene); not owned.
    void setParent(sky::Node* parent);
    sky::Node* getParent() const { return m_parent; }
    /// Caches the view under its tag; the first registration of a tag wins.
    void registeView(ViewBase* view);
    ViewBase* getViewFromCache(int id) const;

    /// Shows the cached view `id` on top: nothing if it is on top already; a view
    /// lower in the stack is taken off and added again (so it enters again). An
    /// id that is not cached has nothing to show and is ignored.
    void addView(int id);
    /// Takes the lowest view with tag `id` off screen; ignores ids not on screen.
    void remView(int id);
    /// The top of the stack, or null.
    ViewBase* getTopView() const;
    /// Views on screen, oldest first.
    const std::vector<sky::RefPtr<ViewBase>>& getViewStack() const { return m_stack; }

    /// The back key (Esc on the desktop): the top view does what its close or
    /// back button does; a view that declares no back action ignores it.
    void backKey();

private:
    ViewMgr() = default;

    std::unordered_map<int, sky::RefPtr<ViewBase>> m_cache;
    std::vector<sky::RefPtr<ViewBase>> m_stack;
    sky::Node* m_parent = nullptr;
};
