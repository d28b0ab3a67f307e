// Widget: a node that can take touches.
//
// Touches reach widgets through the TouchDispatcher, one touch at a time, in
// design space (pixels, origin bottom-left). A widget is offered a touch only
// while it is touch-enabled, enabled, running and visible with every ancestor.
// It is hit when the point lies in its bounding box (in its parent's space) and
// inside every clipping ancestor (a scroll view hides what it clips from touches
// as well as from the eye). A widget that takes "began" gets the "moved",
// "ended" or "cancelled" of the same touch, wherever the finger goes.
//
// A click is a touch that ends inside the widget without having been cancelled.
//
// Listeners are called on the game thread and may change the tree freely,
// remove the widget itself included, or replace the listener that is running.
//
// Thread rule: game thread only.
#pragma once

#include <functional>

#include "scene/Director.h"
#include "scene/Node.h"

namespace sky {

class TouchDispatcher;

/// The touch a widget is handling, in design space pixels.
class Touch {
public:
    Vec2 startLocation;  ///< where the touch began
    Vec2 location;       ///< where it is now

    /// Takes the touch from every other widget that took it: they get
    /// "cancelled" and this widget alone follows it to the end. A scroll view
    /// claims a drag so that the button under the finger does not click.
    void claim() { m_claimed = true; }
    bool isClaimed() const { return m_claimed; }

private:
    friend class TouchDispatcher;
    bool m_claimed = false;
};

class Widget : public Node {
public:
    using TouchListener = std::function<void(Widget* sender, TouchPhase phase)>;
    using ClickListener = std::function<void(Widget* sender)>;

    static RefPtr<Widget> create();

    /// Touch-enabled widgets are offered touches (off by default; buttons,
    /// text fields and scroll views turn it on).
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    /// A widget that swallows (the default) ends the search for takers; one
    /// that does not lets the touch go on to what lies below it.
    bool isSwallowTouches() const { return m_swallow; }
    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    /// Disabled widgets take no touches (they pass them on) and buttons show
    /// their disabled image.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    /// True between "began" and the end of the touch while the finger is inside.
    bool isHighlighted() const { return m_highlighted; }

    /// Called for every phase of the touches this widget takes; replaces any
    /// earlier listener, an empty function removes it.
    void setTouchListener(TouchListener listener) { m_touchListener = std::move(listener); }
    /// Called after "ended" when the touch ended inside the widget.
    void setClickListener(ClickListener listener) { m_clickListener = std::move(listener); }

    /// Design-space points of the current or last touch.
    Vec2 getTouchBeganPosition() const { return m_beganAt; }
    Vec2 getTouchMovePosition() const { return m_movedAt; }
    Vec2 getTouchEndPosition() const { return m_endedAt; }

    /// True when the design-space point hits this widget (see the header).
    virtual bool hitTest(Vec2 worldPoint) const;
    /// Whether this widget clips its children (drawing and touches) to its
    /// content rectangle.
    virtual bool isClippingEnabled() const { return false; }
    /// The content rectangle in design space: the axis-aligned box around it
    /// when the widget or an ancestor is rotated.
    Rect getWorldBox() const;

    // Entry points of the TouchDispatcher. touchBegan answers whether the widget
    // takes the touch.
    bool touchBegan(Touch& touch);
    void touchMoved(Touch& touch);
    void touchEnded(Touch& touch);
    void touchCancelled(Touch& touch);

    const char* typeName() const override { return "Widget"; }

protected:
    Widget() = default;
    /// `base` multiplied channel by channel with the node's colour (white leaves it as is).
    Color3B tinted(Color3B base) const;

    // Hooks for widget kinds, called before the listeners. onTouchBegan may
    // refuse the touch (the default takes it).
    virtual bool onTouchBegan(Touch&) { return true; }
    virtual void onTouchMoved(Touch&) {}
    virtual void onTouchEnded(Touch&) {}
    virtual void onTouchCancelled(Touch&) {}

private:
    void notify(TouchPhase phase);

    bool m_touchEnabled = false;
    bool m_swallow = true;
    bool m_enabled = true;
    bool m_highlighted = false;
    Vec2 m_beganAt, m_movedAt, m_endedAt;
    TouchListener m_touchListener;
    ClickListener m_clickListener;
};

}  // namespace sky
