// A popup: a layer whose "animNode" slides or grows in when it opens and out
// when it closes, in 0.3 s. While it moves, the full-screen "topSwallowTouch"
// layout of its layout file is shown and swallows every touch, so nothing can
// be pressed half-way. Opening pauses the battle; once the popup is off screen
// the battle resumes if nothing else is left in front of it.
//
// Positions: "animNode" moves in its parent's space, which is the screen for
// the game's layouts (their root sits at the origin). At rest it is at (0, 0),
// except for popups that open from a point, which rest at (0, visible height).
//
// Fitting: once loaded, what "animNode" shows is kept inside the safe area
// with ScreenFit::kPopupMargin to spare on every side, scaled down where the
// screen is too small for it (ScreenFit::fitChildrenInto).
//
// Thread rule: game thread only.
#pragma once

#include "game/ViewBase.h"

/// How a popup opens and closes; passed as an int.
enum PopActionType : int {
    FromTop = 0,     ///< slides down from above the screen / back up
    FromPoint = 1,   ///< grows from a point / shrinks into it
    FromCentre = 2,  ///< grows in place / shrinks in place
};

class PopViewBase : public ViewBase {
public:
    static constexpr const char* ANIMNODE = "animNode";
    static constexpr const char* TOPSWALLOWTOUCH = "topSwallowTouch";
    static constexpr float ACTIONTIME = 0.3f;  ///< seconds, both ways

    /// Pauses the battle, then animates "animNode" in (a PopActionType; `point`
    /// is used by FromPoint only). Popups call it from enter().
    void enterAction(int type, sky::Vec2 point = sky::Vec2());
    /// Animates "animNode" out, takes the popup off screen, then exitActionOver().
    void exitAction(int type, sky::Vec2 point = sky::Vec2());
    /// Shows or hides the "topSwallowTouch" layout.
    void setSwallTouch(bool swallow);

    /// The opening animation has ended. Does nothing by default.
    virtual void enterActionOver();
    /// The closing animation has ended and the popup is off screen. Resumes the
    /// battle by default; overrides call this first, then chain what follows.
    virtual void exitActionOver();

    /// Ignored while the popup animates: its buttons cannot be pressed then either.
    void backKey() override;
    bool isAnimating() const { return m_animating; }

    const char* typeName() const override { return "PopViewBase"; }

protected:
    PopViewBase() = default;

    void fitLayout() override;

private:
    sky::Node* findPart(const char* name);
    void startAnimation(sky::Node* anim, const sky::RefPtr<sky::Action>& movement, bool opening);

    bool m_animating = false;
    bool m_partsReported = false;
};
