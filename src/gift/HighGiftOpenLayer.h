// The high gift popup (view 145), opened by a tapped red box: a video opens
// the gift, which then rains four blue boxes into the idle row; closing (or a
// failed video) forgoes it. Without a ready video the "no video" tip slides
// out of the video button.
//
// Each opening is answered once: a video result that comes twice, or late
// after the close, changes nothing.
//
// Ownership: ViewMgr keeps the layer; the layer owns its layout.
// Thread rule: game thread only.
#pragma once

#include "game/PopViewBase.h"

namespace sky {
class Button;
class Node;
}  // namespace sky

class HighGiftOpenLayer : public PopViewBase {
public:
    static constexpr int ZORDER = 20;

    HighGiftOpenLayer() = default;

    /// Loads "layer/HighGiftLayer.csb" of the current layout folder; false (logged) without it.
    bool init();
    void enter() override;
    void exit() override;
    void onNotify(void* sender, int id, void* data) override;

    /// The video was watched: the gift is opened.
    void distributeReward();

    const char* typeName() const override { return "HighGiftOpenLayer"; }

private:
    void addBtnListener();
    void addObserver();
    void remObserver();
    void closeBtnCallBack();
    void adBtnCallBack();
    void adNotReadyWhenPlay();
    void adPlayComplete();
    void adPlayError();
    /// Settles the gift once and closes.
    void answer(bool opened);

    sky::Button* m_adBtn = nullptr;  // in the layout tree
    sky::Node* m_tipBg = nullptr;
    bool m_answered = false;
};
