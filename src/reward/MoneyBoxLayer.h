// The money box popup (view 160), opened from the HUD's money box button: the
// coins in the box, a bar of how full it is, and a video button that empties
// it into the coin balance (MoneyBoxMgr takes the reward; the popup stays
// open and shows the empty box). Without a ready video the "no video" tip
// slides out of the button.
//
// Ownership: ViewMgr keeps the layer; the layer owns its layout.
//
// Thread rule: game thread only.
#pragma once

#include <string>

#include "game/PopViewBase.h"

namespace sky {
class Button;
class Node;
class Text;
}  // namespace sky

class MoneyBoxLayer : public PopViewBase {
public:
    static constexpr int ZORDER = 20;

    MoneyBoxLayer() = default;

    /// Loads "layer/MoneyBoxLayer.csb" of the current layout folder; false
    /// (logged) without it.
    bool init();
    void enter() override;
    void exit() override;
    void onNotify(void* sender, int id, void* data) override;

    const char* typeName() const override { return "MoneyBoxLayer"; }

private:
    void addBtnListener();
    void closeBtnCallBack();
    void takeOutBtnCallBack();
    /// "$ " and every digit of the amount, shrunk to the panel's inner width when longer.
    void updateCoinText();
    void updateCoinProgress();
    /// An empty box cannot be taken out: the button greys and the line below
    /// the bar says how the box fills instead of asking for a video.
    void updateTakeOut();

    sky::Button* m_takeOutBtn = nullptr;  // all in the layout tree
    sky::Text* m_desText = nullptr;
    std::string m_takeOutLine;  // the layout's line for a box with coins
    sky::Node* m_tipBg = nullptr;
    sky::Node* m_panel = nullptr;
    sky::Text* m_coinText = nullptr;
    sky::Node* m_progressBg = nullptr;
    sky::Node* m_leftCircle = nullptr;
    sky::Node* m_progressBar = nullptr;
    sky::Node* m_rightCircle = nullptr;
};
