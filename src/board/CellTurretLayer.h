// The sale popup (view 135): a turret dropped on the garbage bin waits over
// the bin while this asks whether to sell it, showing its picture and what it
// pays. "okBtn" sells, "cancleBtn" and the back key put it back into its slot.
// Either way the sale is settled before the popup slides out, so the turret is
// never left on the touch layer.
//
// Ownership: ViewMgr keeps the layer; the layer owns its layout.
//
// Thread rule: game thread only.
#pragma once

#include "game/PopViewBase.h"

namespace sky {
class Sprite;
class Text;
}  // namespace sky

class CellTurretLayer : public PopViewBase {
public:
    static constexpr int ZORDER = 20;

    CellTurretLayer() = default;

    /// Loads "layer/CellTurretLayer.csb" of the current layout folder; false
    /// (logged) without it.
    bool init();
    void enter() override;
    void exit() override;
    /// 4000: a sale was opened; shows its turret and price.
    void onNotify(void* sender, int id, void* data) override;

    const char* typeName() const override { return "CellTurretLayer"; }

private:
    void addBtnListener();
    void updateLabelColor();
    void addObserver();
    void remObserver();
    void updateCellCoin();
    void updateFlag();

    void okBtnCallBack();
    void cancleBtnCallBack();

    sky::Text* m_desText = nullptr;  // all in the layout tree
    sky::Text* m_cellPriceText = nullptr;
    sky::Sprite* m_turretFlag = nullptr;
    bool m_leaving = false;  // a second tap during the slide-out must not settle twice
};
