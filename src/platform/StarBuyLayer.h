// The star store (view 175): a full page listing the catalogue, first entry on
// top. Store rows buy through the platform bridge; video rows give their stars
// for a watched video (paid by StarIapMgr, page or no page). While a purchase runs, "loadingLayout" covers
// the list with a spinner; the back button stays above it, so the player can always leave (a purchase
// completed later still pays, see StarIapMgr).
//
// A full page covers everything behind it: opening sends FullPageOpened (the
// battle, the board, the HUD and any popup that sent the player here hide),
// and the back button sends FullPageClosed once the page is off screen, which
// shows them again. Opening pauses the battle; leaving resumes it when nothing
// else is left in front of it.
//
// Ownership: ViewMgr keeps the layer; the layer owns its layout and rows.
//
// Thread rule: game thread only.
#pragma once

#include <vector>

#include "game/ViewBase.h"

namespace sky {
class Layout;
class ScrollView;
class Sprite;
class Text;
}  // namespace sky
class StarBuyItem;

class StarBuyLayer : public ViewBase {
public:
    static constexpr int ZORDER = 20;
    /// Pixels between two rows, and above the first.
    static constexpr float ITEMSPACE = 20.f;
    /// Seconds for one turn of the spinner.
    static constexpr float LOADTURNTIME = 5.f;

    StarBuyLayer() = default;

    /// Loads "layer/StarShopLayer.csb" of the current layout folder and builds
    /// the rows from the catalogue that GameMgr::init read; false (logged)
    /// without the layout.
    bool init();
    void enter() override;
    void exit() override;
    void onNotify(void* sender, int id, void* data) override;

    /// The rows, in catalogue order.
    const std::vector<StarBuyItem*>& getItems() const { return m_items; }
    bool isLoading() const;

    const char* typeName() const override { return "StarBuyLayer"; }

private:
    void initList();
    void addObserver();
    void remObserver();
    void updateStar();
    void showLoadingLayout(bool show);
    void backBtnCallBack();
    void iapPurchaseComplete();

    sky::ScrollView* m_starIapList = nullptr;  // all in the layout tree
    sky::Text* m_starText = nullptr;
    sky::Layout* m_loadingLayout = nullptr;
    sky::Sprite* m_loadSp = nullptr;
    std::vector<StarBuyItem*> m_items;  // owned by the list's content
};
