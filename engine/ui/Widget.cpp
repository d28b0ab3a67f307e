/*
 * Tests whether a point hits a widget, and turns a touch's phases into calls to the hook, the
 * touch listener and, last, the click listener. Each entry point stores the touch position before
 * any of these run, so they read the current one. A touch refused in the began phase notifies
 * nobody.
 */
#include "ui/Widget.h"

#include <cmath>

namespace sky {

RefPtr<Widget> Widget::create() {
    return RefPtr<Widget>(new Widget());
}

Rect Widget::getWorldBox() const {
    Size size = getContentSize();
    return nodeToWorldTransform().apply(Rect{0.f, 0.f, size.width, size.height});
}

Color3B Widget::tinted(Color3B base) const {
    Color3B tint = getColor();
    // Adding 127 rounds to the nearest value: 10 times 150 gives 1627 / 255 = 6, where plain
    // division would give 5.
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    return {mul(base.r, tint.r), mul(base.g, tint.g), mul(base.b, tint.b)};
}

bool Widget::hitTest(Vec2 worldPoint) const {
    const Node* parent = getParent();
    Vec2 local = worldPoint;
    if (parent) {
        // A parent scaled to nothing (a popup at the start of its opening) shows nothing to touch.
        Affine toWorld = parent->nodeToWorldTransform();
        // A zero determinant has no inverse to map the point with.
        if (std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c) < 1e-12f) return false;
        local = toWorld.inverse().apply(worldPoint);
    }
    if (!getBoundingBox().contains(local)) return false;
    for (const Node* n = parent; n; n = n->getParent()) {
        auto* w = dynamic_cast<const Widget*>(n);
        if (w && w->isClippingEnabled() && !w->getWorldBox().contains(worldPoint)) return false;
    }
    return true;
}

void Widget::notify(TouchPhase phase) {
    // A copy: the listener may replace itself while it runs.
    TouchListener listener = m_touchListener;
    if (listener) listener(this, phase);
}

bool Widget::touchBegan(Touch& touch) {
    m_beganAt = m_movedAt = touch.location;
    if (!onTouchBegan(touch)) return false;
    m_highlighted = true;
    // The listener may drop the last other reference; this one keeps the widget alive until
    // return.
    RefPtr<Widget> keep(this);
    notify(TouchPhase::Began);
    return true;
}

void Widget::touchMoved(Touch& touch) {
    m_movedAt = touch.location;
    m_highlighted = hitTest(touch.location);
    RefPtr<Widget> keep(this);
    onTouchMoved(touch);
    notify(TouchPhase::Moved);
}

void Widget::touchEnded(Touch& touch) {
    m_endedAt = touch.location;
    // Taken before the hook and listener run, since they may move or remove the widget.
    bool inside = hitTest(touch.location);
    m_highlighted = false;
    RefPtr<Widget> keep(this);
    onTouchEnded(touch);
    notify(TouchPhase::Ended);
    // Read after the listener, so disabling the widget there also stops the click.
    if (!inside || !m_enabled) return;
    ClickListener click = m_clickListener;
    if (click) click(this);
}

void Widget::touchCancelled(Touch& touch) {
    m_endedAt = touch.location;
    m_highlighted = false;
    RefPtr<Widget> keep(this);
    onTouchCancelled(touch);
    notify(TouchPhase::Cancelled);
}

}  // namespace sky
