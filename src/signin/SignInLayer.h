// The daily sign-in popup (view 130): the seven days of this week's calendar,
// the days already claimed covered, and today's claim once or, after a video,
// twice over. Opened at the start of the game when a claim is open; when it
// has closed, whichever way, the battle starts.
//
// A claim, by either button, disables both: the day is paid once. The check
// mark of the claimed day then plays behind the popup's touch guard, and its
// end closes the popup.
//
// Ownership: ViewMgr keeps the layer; the layer owns its layout and the day models.
//
// Thread rule: game thread only.
#pragma once

#include <memory>
#include <vector>

#include "game/PopViewBase.h"
#include "signin/SignInDayNodeModel.h"

namespace sky {
class Button;
class Node;
}  // namespace sky

class SignInLayer : public PopViewBase {
public:
    static constexpr int ZORDER = 20;

    SignInLayer() = default;

    /// Loads "layer/SignInLayer.csb" of the current layout folder; false
    /// (logged) without it or without its seven day cells.
    bool init();
    void enter() override;
    void exit() override;
    void onNotify(void* sender, int id, void* data) override;
    void exitActionOver() override;

    /// The model of `day` (1..7).
    SignInDayNodeModel& getDayModel(int day) const;

    const char* typeName() const override { return "SignInLayer"; }

private:
    bool initUI();
    void addBtnListener();
    void addObserver();
    void remObserver();
    void setClaimEnabled(bool enabled);

    void claimBtnCallBack();
    void watchVideoBtnCallBack();
    void closeBtnCallBack();
    void adNotReadyWhenPlay();
    void adPlayComplete();
    void adPlayError();
    void claimWith(bool video);
    void leave();

    std::vector<std::unique_ptr<SignInDayNodeModel>> m_days;
    sky::Button* m_claimBtn = nullptr;  // all in the layout tree
    sky::Button* m_watchVideoBtn = nullptr;
    sky::Node* m_tipBg = nullptr;
    bool m_claimed = false;
    bool m_leaving = false;
};
