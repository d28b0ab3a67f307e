// The popup of a long buff (view 155): 300 more seconds of the speed-up or the
// auto-merge buff, for 20 stars or for a watched video. It grows out of the
// tapped HUD gauge and shrinks back into it; its own gauge shows the time
// left. The page is chosen by the event sent right after the view opens
// (7530 speed-up, 7520 auto-merge). While it is open the game is paused, so
// bought time starts counting when it closes. At the cap (20 minutes) both
// buttons are disabled and refuse before anything is charged, and the
// description says the buff is full.
//
// Ownership: ViewMgr keeps the layer for the whole run; the layer owns its layout.
//
// Thread rule: game thread only.
#pragma once

#include <string>

#include "base/Geometry.h"
#include "game/PopViewBase.h"

namespace sky {
class Button;
class Node;
class Text;
}  // namespace sky
class BuffTimer;

class MergeSpeedLayer : public PopViewBase {
public:
    static constexpr int ZORDER = 20;
    static constexpr int STARPRICE = 20;
    static constexpr int SPEEDUPMODE = 1;
    static constexpr int AUTOMERGEMODE = 0;

    MergeSpeedLayer() = default;

    /// Loads "layer/MergeSpeedLayer.csb" of the current layout folder; false (logged) without it.
    bool init();
    void enter() override;
    void exit() override;
    void onNotify(void* sender, int id, void* data) override;

    /// World point the popup grows from and shrinks into.
    void setOrigin(sky::Vec2 world) { m_origin = world; }
    int getMode() const { return m_mode; }
    /// "speedUpBuff" on the speed-up page, "autoMergeBuff" on the other.
    std::string buffName() const;
    BuffTimer* getGauge() const { return m_gauge; }
    /// The buff of the page holds its full time: nothing more is sold.
    bool isBuffFull() const;

    const char* typeName() const override { return "MergeSpeedLayer"; }

private:
    void addBtnListener();
    void updateLabelColor();
    void addObserver();
    void remObserver();
    void showPage(int mode);
    /// Enables or disables the buttons and sets the description by isBuffFull.
    void showFull();
    void closeBtnCallBack();
    void buyByStarBtnCallBack();
    void watchVideoBtnCallBack();
    void adNotReadyWhenPlay();
    void adPlayComplete();
    void adPlayError() {}
    /// The analytics code of the page: 3 speed-up, 4 auto-merge.
    int adTrigger() const;

    int m_mode = SPEEDUPMODE;
    BuffTimer* m_gauge = nullptr;  // all in the layout tree
    sky::Button* m_videoBtn = nullptr;
    sky::Button* m_starBtn = nullptr;
    sky::Text* m_desText = nullptr;
    sky::Node* m_tipBg = nullptr;
    sky::Text* m_titleText = nullptr;
    sky::Vec2 m_origin;
    std::string m_desOffer;  // the layout's description, shown while time can be bought
};
