// The UFO: flies back and forth over the play screen, within the HUD's band
// (m_btm to m_top), from one side to the other on legs of 3 to 8 s, until the
// player taps it. The first tap opens the UFO popup (view 180) and takes the
// UFO off the HUD; later taps find nothing.
//
// Space: the HUD layer's, which is the screen's; pixels and seconds.
//
// Ownership: the HUD owns the UFO while it flies (child named NODENAME).
// Thread rule: game thread only.
#pragma once

#include "base/Geometry.h"
#include "base/Ref.h"
#include "board/TowerItemBase.h"
#include "gift/GiftTypes.h"

namespace sky {
class Button;
}

class GiftUFO : public TowerItemBase {
public:
    static constexpr const char* LAYOUT = "model/ufo.csb";
    static constexpr const char* NODENAME = "ufo";
    static constexpr float MINLEGTIME = 3.f;    ///< seconds
    static constexpr float EXTRALEGTIME = 5.f;  ///< seconds, at most, added at random
    /// The flight band's lowest and highest y; set from the HUD's "ufoBtm" and "ufoTop".
    static float m_btm;
    static float m_top;

    /// A UFO with its layout, named NODENAME; null (reported by the loader) without it.
    static sky::RefPtr<GiftUFO> create();

    bool init() override;
    /// Its button's size, in pixels.
    sky::Size getItemSize() const override;

    void changeState(GiftUFOState state);
    GiftUFOState getState() const { return m_state; }
    /// Draws the next leg and flies it; each leg ends by drawing the next.
    void showAction();
    /// The next leg: near the left or the right edge, at a height in the band.
    void randomActionInfo();
    sky::Vec2 getTargetPosition() const { return m_targetPosition; }
    float getActionTime() const { return m_actionTime; }

    const char* typeName() const override { return "GiftUFO"; }

private:
    void ufoClick();

    GiftUFOState m_state = GiftUFOState::Invalid;
    sky::Vec2 m_targetPosition;
    float m_actionTime = 0.f;
    sky::Button* m_ufoBtn = nullptr;  // in the layout tree
};
