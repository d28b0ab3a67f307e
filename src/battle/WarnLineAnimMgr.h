// The warning band the HUD shows while an obstacle is near the bottom line: a
// red band grows in, then pulses, and two light strips scroll across it like a
// marquee, each re-entering from the left behind the other.
//
// Units: pixels and seconds; strip positions are x in their parent's space.
//
// Ownership: the HUD owns the four nodes and hands plain pointers once.
//
// Thread rule: game thread only.
#pragma once

#include <string>

#include "base/Geometry.h"

namespace sky {
class Node;
}

class WarnLineAnimMgr {
public:
    static constexpr float GROWTIME = 0.2f;       ///< seconds of the band's grow-in
    static constexpr float STRIPPERIOD = 5.f;     ///< seconds for a strip to move its own width
    static constexpr float MARQUEESTEP = 1.f / 24.f;

    /// Created on first use, never destroyed.
    static WarnLineAnimMgr* getInstance();

    WarnLineAnimMgr(const WarnLineAnimMgr&) = delete;
    WarnLineAnimMgr& operator=(const WarnLineAnimMgr&) = delete;

    /// The HUD's "btmMask", "warnBg", "progress1" and "progress2"; once.
    void setNode(sky::Node* band, sky::Node* background, sky::Node* strip1, sky::Node* strip2);
    /// Starts (or restarts) the warning from its grow-in.
    void showWarningAction();
    void stopWarningAction();

    bool isScrolling() const { return m_scrolling; }
    /// Points per second.
    float getStripSpeed() const { return m_speed; }

private:
    WarnLineAnimMgr() = default;
    void marqueeStep(float dt);

    sky::Node* m_band = nullptr;
    sky::Node* m_background = nullptr;
    sky::Node* m_strip1 = nullptr;
    sky::Node* m_strip2 = nullptr;
    bool m_scrolling = false;
    const std::string m_timerName = "schedule";
    float m_speed = 0.f;
    sky::Size m_screen;
};
