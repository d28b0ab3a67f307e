// The shop (view 170): a full page with two tabs, the fifty turret levels
// (level 1 at the top) and the two privileges at levels 1 to 9. It shows what
// ShopMgr computes and hands the buy buttons to it. While it is open the battle
// is paused and the HUD, the battle and the board are hidden (FullPageOpened,
// sent as the page enters, so that every way of opening it hides them); its
// back button brings them back (FullPageClosed). The star store opens over it
// and, when it closes, the shop stays with the battle layers still hidden.
//
// Ownership: ViewMgr keeps the layer; the layer owns its layout, both lists
// own their rows, and the maps below point to them plainly.
//
// Thread rule: game thread only.
#pragma once

#include <map>

#include "game/CounterFit.h"
#include "game/ViewBase.h"
#include "progress/ShopMgr.h"

namespace sky {
class Node;
class ScrollView;
class Sprite;
class Text;
}  // namespace sky
class ShopFlighetModel;
class ShopPrivilegeModel;

class ShopLayer : public ViewBase {
public:
    static constexpr int ZORDER = 20;
    /// Which list is shown.
    static constexpr int FLIGHETTAB = 0;
    static constexpr int PRIVILEGETAB = 1;

    ShopLayer() = default;

    /// Loads "layer/ShopLayer.csb" of the current layout folder, wires its
    /// buttons and builds both lists; false (logged) without the layout.
    bool init();
    void enter() override;
    void exit() override;
    void onNotify(void* sender, int id, void* data) override;

    int getShownTab() const { return m_tab; }
    /// The row of a turret level, or null outside 1 to 50.
    ShopFlighetModel* getFlighetItem(int level) const;
    /// The row of a privilege level, or null outside 1 to 9.
    ShopPrivilegeModel* getPrivilegeItem(PrivilegeType type, int level) const;

    const char* typeName() const override { return "ShopLayer"; }

private:
    void addBtnListener();
    void addObserver();
    void remObserver();
    void initFlighetListView();
    void initPrivilegeListView();
    void enterFlighetModel();
    void enterPrivilegeModel();

    void updateStar();
    void updateCoin();
    void updateFlighetItemCoin();
    void updateFlighetItemAD();
    void updateFlighetItemStar();
    void updateFlighetItemUnLock();
    void updateFlighetItemCannt();
    /// Coin rows follow the coins without changing their prices.
    void updateCoinBtnBuy();
    void updatePrivilege();
    void updatePrivilegBtnCanBuy();
    void adNotReadyWhenPlay();
    void adPlayComplete();

    void backBtnCallBack();
    void flighetBtnCallBack();
    void privilegeBtnCallBack();
    void starBuyBtnCallBack();

    // All in the layout tree.
    sky::Text* m_starText = nullptr;
    sky::Text* m_coinText = nullptr;
    CounterFit m_coinFit;
    sky::Sprite* m_bg = nullptr;
    sky::ScrollView* m_flighetList = nullptr;
    sky::ScrollView* m_privilegeList = nullptr;
    // Rows owned by their lists.
    std::map<int, ShopFlighetModel*> m_flighetItems;
    std::map<int, ShopPrivilegeModel*> m_discountItems;
    std::map<int, ShopPrivilegeModel*> m_strengthItems;
    int m_tab = FLIGHETTAB;
};
