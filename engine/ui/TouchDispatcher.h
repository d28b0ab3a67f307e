// Hands the host's single touch to the widgets of the running scene.
//
// On "began" the widgets are offered the touch front to back, in the reverse
// of drawing order: by z-order, later arrivals above earlier ones, children
// above their parent and children of negative z below it. Each widget that is
// hit and takes the touch joins the takers; one that swallows ends the search.
// "moved", "ended" and "cancelled" go to the takers only, in the same order. A
// taker that has left the running scene or been hidden since gets "cancelled"
// once and hears no more of that touch.
//
// One touch at a time: a "began" while a touch is down cancels the old one
// first; "moved" or "ended" without a touch down are ignored.
//
// Thread rule: game thread only (the Director's input stage).
#pragma once

#include <vector>

#include "scene/Director.h"
#include "ui/Widget.h"

namespace sky {

class TouchDispatcher {
public:
    TouchDispatcher() = default;
    /// Uninstalls itself from the director it was installed on.
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    /// Becomes the director's touch handler; touches are then dispatched in the
    /// input stage of each frame to the director's running scene.
    void install(Director& director = Director::instance());
    void uninstall();

    /// Dispatches one touch event to the widgets of `director`'s running scene.
    void dispatch(const TouchEvent& event);

    /// Widgets following the current touch (empty when no touch is down).
    size_t takerCount() const { return m_takers.size(); }

private:
    void began(Vec2 location);
    void moved(Vec2 location);
    void ended(Vec2 location, bool cancelled);
    /// Takers still in the running scene and visible; the others get "cancelled".
    std::vector<RefPtr<Widget>> liveTakers(Vec2 location);

    Director* m_director = nullptr;
    bool m_down = false;
    Touch m_touch;
    std::vector<RefPtr<Widget>> m_takers;
};

}  // namespace sky
