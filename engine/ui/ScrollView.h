// ScrollView: a vertical list. Its content lives in an inner container (a
// Layout as wide as the view and at least as tall) that a drag moves up and
// down; what lies outside the view is clipped from drawing and from touches.
//
// Put content into getInnerContainer(), in the container's space: y = 0 is
// the bottom of the whole list. A new list shows its top.
//
// Dragging: the view takes a touch that begins on it (it swallows by default)
// and, once the finger has moved more than a few pixels vertically, claims it
// (so the buttons under the finger get "cancelled" instead of clicking). The
// content then follows the finger exactly, clamped to the ends. On release it
// keeps the finger's speed over the last tenth of a second and slows down
// (inertia), stepped by the frame's dt, so a run stepped the same way always
// scrolls the same way.
//
// Thread rule: game thread only.
#pragma once

#include <deque>

#include "ui/Layout.h"

namespace sky {

class ScrollView : public Layout {
public:
    /// A view of `size` pixels whose content is `innerHeight` tall (at least the view).
    static RefPtr<ScrollView> create(Size size = {}, float innerHeight = 0.f);

    Layout* getInnerContainer() const { return m_inner.get(); }
    /// The width always follows the view; a height below the view's becomes the view's.
    /// Shows the top of the content.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const { return m_inner->getContentSize(); }
    /// Resizes the view; shows the top of the content.
    void setContentSize(Size size) override;

    void jumpToTop();
    void jumpToBottom();
    /// Ends a drag's inertia at once (the content stays where it is).
    void stopScroll();
    /// True while a drag moves the content or its inertia runs.
    bool isScrolling() const { return m_dragging || m_speed != 0.f; }
    /// Pixels the content is scrolled down from its top (0 at the top).
    float getScrollOffset() const;

    /// A thin bar at the right edge showing the visible part of the content.
    void setScrollBarEnabled(bool enabled) { m_scrollBar = enabled; }
    bool isScrollBarEnabled() const { return m_scrollBar; }

    void update(float dt) override;
    const char* typeName() const override { return "ScrollView"; }

protected:
    ScrollView();
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    void drawOverlay(Renderer& renderer, const Affine& world, float opacity) override;
    /// Only the content's items that touch the view are drawn: an item is
    /// judged by its own rectangle (its content size where it stands), so an
    /// item must keep its pictures inside it. Items without a size are always drawn.
    void visitBegin(Renderer& renderer, const Affine& world, float opacity) override;
    void visitEnd(Renderer& renderer, const Affine& world, float opacity) override;

private:
    struct Sample {
        double time;
        float y;
    };
    void layoutInner();
    /// Moves the content by dy pixels, clamped; answers whether it hit an end.
    bool moveBy(float dy);
    float minY() const;

    RefPtr<Layout> m_inner;
    float m_requestedInnerHeight = 0.f;
    bool m_scrollBar = true;
    bool m_dragging = false;
    bool m_released = false;  // the finger left; the next update turns its speed into inertia
    float m_lastTouchY = 0.f;
    float m_speed = 0.f;   // pixels per second, inertia only
    double m_clock = 0.0;  // seconds since the current drag became one
    std::deque<Sample> m_samples;
};

}  // namespace sky
