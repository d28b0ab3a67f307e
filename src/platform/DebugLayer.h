// The development panel (view 190, z-order 100, above every popup): the
// player's coins, stars and level in three editable fields, each written back
// by the button beside it. A plain view: no animation, the battle goes on
// underneath; its full-screen mask keeps taps off the board.
//
// The fields are filled from the player record on opening. A button takes its
// field's text as it stands: coins as decimal digits (anything else sets 0,
// leading zeros are dropped), stars by their leading number, the level digit
// by digit (non-digits count as 0) and then clamped by the level manager.
//
// Ownership: ViewMgr keeps the layer; the layer owns its layout.
//
// Thread rule: game thread only.
#pragma once

#include "game/ViewBase.h"

namespace sky {
class TextField;
}

class DebugLayer : public ViewBase {
public:
    static constexpr int ZORDER = 100;

    DebugLayer() = default;

    /// Loads "layer/DebugLayer.csb" of the current layout folder; false (logged) without it.
    bool init();
    void enter() override;
    void exit() override {}
    /// Listens to no events.
    void onNotify(void*, int, void*) override {}

    const char* typeName() const override { return "DebugLayer"; }

private:
    void addBtnListener();
    void updateFields();

    void coinBtnCallBack();
    void starBtnCallBack();
    void levelBtnCallBack();
    void exitBtnCallBack();

    sky::TextField* m_coinTextField = nullptr;  // all in the layout tree
    sky::TextField* m_starTextField = nullptr;
    sky::TextField* m_levelTextField = nullptr;
};
