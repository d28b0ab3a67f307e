// The offline reward popup (view 125): the coins earned while away, to take
// three times over for a video, twice over for stars, or to leave. With too
// few stars the star button opens the star store over the hidden popup, which
// shows again when the store closes.
//
// Ownership: ViewMgr keeps the layer; the layer owns its layout.
//
// Thread rule: game thread only.
#pragma once

#include "game/PopViewBase.h"

namespace sky {
class Button;
class Node;
class Text;
}  // namespace sky

class OffLineRewardLayer : public PopViewBase {
public:
    static constexpr int ZORDER = 20;

    OffLineRewardLayer() = default;

    /// Loads "layer/OfflineRewardLayer.csb" of the current layout folder; false
    /// (logged) without it.
    bool init();
    void enter() override;
    void exit() override;
    void onNotify(void* sender, int id, void* data) override;
    void exitActionOver() override;
    /// Shows the offer again after it grew (the player left and came back while it was up).
    void updateReward();

    const char* typeName() const override { return "OffLineRewardLayer"; }

private:
    void initUI();
    void updateLabelColor();
    void addBtnListener();
    void addObserver();
    void remObserver();

    void adBtnCallBack();
    void starBtnCallBack();
    void closeBtnCallBack();
    void adPlayComplete();
    void leave();

    sky::Button* m_adBtn = nullptr;  // all in the layout tree
    sky::Node* m_tipBg = nullptr;
    sky::Text* m_coinText = nullptr;
    bool m_leaving = false;
};
