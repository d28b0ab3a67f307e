// The coin-buy upgrade popup (view 195): every tenth coin purchase offers to
// turn the turret just bought into one of one or two levels more (a coin toss)
// for a video. The bought turret waits in the shop: every way out places
// exactly one turret, the offered level after a finished video, else the
// bought one.
//
// Ownership: ViewMgr keeps the layer; the layer owns its layout.
//
// Thread rule: game thread only.
#pragma once

#include "game/PopViewBase.h"

namespace sky {
class Button;
class Node;
class Sprite;
}  // namespace sky

class CoinBuyUpgradeLayer : public PopViewBase {
public:
    static constexpr int ZORDER = 20;

    CoinBuyUpgradeLayer() = default;

    /// Loads "layer/CoinBuyUpLayer.csb" of the current layout folder; false
    /// (logged) without it.
    bool init();
    void enter() override;
    void exit() override;
    void onNotify(void* sender, int id, void* data) override;

    int getBoughtLevel() const { return m_boughtLevel; }
    int getOfferedLevel() const { return m_offeredLevel; }

    const char* typeName() const override { return "CoinBuyUpgradeLayer"; }

private:
    void addBtnListener();
    void addObserver();
    void remObserver();
    /// One or two levels above the bought one, each with chance one half.
    void randomUpgradeLevel();
    void updateTurret();

    void closeBtnCallBack();
    void adBtnCallBack();
    void adNotReadyWhenPlay();
    void adPlayComplete();
    void adPlayError();
    /// Places the bought level (or, after a video, the offered one) once and leaves.
    void leave(bool upgraded);

    sky::Button* m_adBtn = nullptr;  // all in the layout tree
    sky::Node* m_tipBg = nullptr;
    sky::Sprite* m_leftTurret = nullptr;
    sky::Sprite* m_rightTurret = nullptr;
    int m_boughtLevel = 0;
    int m_offeredLevel = 0;
    bool m_leaving = false;
};
