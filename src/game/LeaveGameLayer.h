// The leave popup: the back key on the play screen asks "Leave the game?".
// Leave ends the run as closing the window does (the host runs the background
// hook, so buffs and the offline time are saved, then quits); Stay, or the back
// key once more, closes the popup and the battle goes on.
//
// Ownership: ViewMgr keeps the layer; the layer owns its layout.
//
// Thread rule: game thread only.
#pragma once

#include "game/PopViewBase.h"

class LeaveGameLayer : public PopViewBase {
public:
    static constexpr int ZORDER = 20;

    LeaveGameLayer() = default;

    /// Loads "layer/LeaveGameLayer.csb" of the current layout folder; false (logged) without it.
    bool init();
    void enter() override;
    void exit() override {}
    /// Listens to no events.
    void onNotify(void*, int, void*) override {}

    const char* typeName() const override { return "LeaveGameLayer"; }

private:
    void addBtnListener();
    void updateLabelColor();

    void leaveBtnCallBack();
    void stayBtnCallBack();
};
