// The UFO popup (view 180), opened by a tapped UFO: shows its gift (four gift
// boxes, "midGift", or a coin buff, "midCoin") and lets the player take it for
// STARCOST stars or for a video, or close it and lose it. A player short of
// stars is sent to the star store; the popup hides meanwhile (10000) and comes
// back (10010) with the same gift.
//
// Each opening is answered once: a video result that comes twice, or late
// after the close, pays nothing more.
//
// Ownership: ViewMgr keeps the layer; the layer owns its layout.
// Thread rule: game thread only.
#pragma once

#include "game/PopViewBase.h"

namespace sky {
class Button;
class Node;
}  // namespace sky

class UFORewardLayer : public PopViewBase {
public:
    static constexpr int ZORDER = 20;
    static constexpr int STARCOST = 6;

    UFORewardLayer() = default;

    /// Loads "layer/UfoRewardLayer.csb" of the current layout folder; false (logged) without it.
    bool init();
    void enter() override;
    void exit() override;
    void onNotify(void* sender, int id, void* data) override;

    /// Shows the picture of the UFO's gift; leaves both as they are for no gift.
    void updateTypeInfo();

    const char* typeName() const override { return "UFORewardLayer"; }

private:
    void addBtnListener();
    void addObserver();
    void remObserver();
    void closeBtnCallBack();
    void starBtnCallBack();
    void buyVideoBtnCallBack();
    void adNotReadyWhenPlay();
    void adPlayComplete();
    void adPlayError();
    /// Settles the UFO once (claimed by `method`, or not for -1) and closes;
    /// a popup opened with no UFO out only closes.
    void answer(int method);

    sky::Button* m_videoBtn = nullptr;  // all in the layout tree
    sky::Node* m_tipBg = nullptr;
    sky::Node* m_midGift = nullptr;
    sky::Node* m_midCoin = nullptr;
    bool m_answered = false;  // the UFO is settled; only the close is left
    bool m_closing = false;
};
