/*
 * Routes the director's touch events to widgets, following one touch at a time. When a touch
 * begins, widgets under it are offered it from front to back, and those that accept become the
 * takers, until one swallows it. Later events go to the takers alone, wherever the finger is. A
 * taker that leaves the scene, is hidden, or loses the touch to another's claim is cancelled and
 * dropped.
 */
#include "ui/TouchDispatcher.h"

#include "scene/Scene.h"
#include "ui/TextField.h"

namespace sky {

namespace {

bool canTake(const Widget& w) {
    return w.isTouchEnabled() && w.isEnabled() && w.isRunning() && w.isVisibleInTree();
}

// Front to back: the reverse of Node::visit's order. Hidden subtrees are skipped.
void collectFrontToBack(Node* node, std::vector<RefPtr<Widget>>& out) {
    // Children with z of 0 or more are drawn over their parent and the others beneath it. With
    // children A (-1), B (0) and C (1) the order is C, B, parent, A.
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->getLocalZOrder() >= 0) collectFrontToBack(it->get(), out);
    if (auto* w = dynamic_cast<Widget*>(node)) out.emplace_back(w);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->getLocalZOrder() < 0) collectFrontToBack(it->get(), out);
}

}  // namespace

TouchDispatcher::~TouchDispatcher() {
    uninstall();
}

void TouchDispatcher::install(Director& director) {
    uninstall();
    m_director = &director;
    // The handler captures this, so it must be removed before the dispatcher dies; the destructor
    // does so through uninstall(). The director has to be alive at that point.
    director.setTouchHandler([this](const TouchEvent& e) { dispatch(e); });
}

void TouchDispatcher::uninstall() {
    if (m_director) m_director->setTouchHandler(nullptr);
    m_director = nullptr;
    m_takers.clear();
    m_down = false;
}

void TouchDispatcher::dispatch(const TouchEvent& event) {
    switch (event.phase) {
        case TouchPhase::Began:
            began(event.location);
            break;
        case TouchPhase::Moved:
            moved(event.location);
            break;
        case TouchPhase::Ended:
            ended(event.location, false);
            break;
        case TouchPhase::Cancelled:
            ended(event.location, true);
            break;
    }
}

void TouchDispatcher::began(Vec2 location) {
    // A second start without an end cancels the earlier touch at its last known place, so its
    // takers are not left waiting.
    if (m_down) ended(m_touch.location, true);
    m_down = true;
    m_touch = Touch();
    m_touch.startLocation = m_touch.location = location;
    m_takers.clear();

    // A touch anywhere else ends typing, as tapping outside a field does on a phone.
    if (TextField* field = TextField::getFocused(); field && !(canTake(*field) && field->hitTest(location)))
        field->detachKeyboard();

    // Without an installed director the shared instance supplies the scene.
    Scene* scene = (m_director ? *m_director : Director::instance()).getRunningScene();
    if (!scene) return;
    std::vector<RefPtr<Widget>> candidates;
    collectFrontToBack(scene, candidates);
    for (const RefPtr<Widget>& w : candidates) {
        // Checked at the offer: an earlier taker's listener may have changed the tree.
        if (!canTake(*w) || !w->hitTest(location)) continue;
        if (!w->touchBegan(m_touch)) continue;
        m_takers.push_back(w);
        if (w->isSwallowTouches()) break;
    }
}

std::vector<RefPtr<Widget>> TouchDispatcher::liveTakers(Vec2 location) {
    std::vector<RefPtr<Widget>> live;
    for (const RefPtr<Widget>& w : m_takers) {
        // Less strict than canTake(): a widget disabled in mid-touch still gets the rest of it.
        if (w->isRunning() && w->isVisibleInTree()) {
            live.push_back(w);
        } else {
            m_touch.location = location;
            w->touchCancelled(m_touch);
        }
    }
    return live;
}

void TouchDispatcher::moved(Vec2 location) {
    if (!m_down) return;
    m_takers = liveTakers(location);
    // Iterates over a copy, since a callback may change m_takers, for example through uninstall().
    std::vector<RefPtr<Widget>> takers = m_takers;
    for (const RefPtr<Widget>& w : takers) {
        m_touch.location = location;
        // Reset for each widget, so a claim found afterwards belongs to the one just called.
        m_touch.m_claimed = false;
        w->touchMoved(m_touch);
        if (!m_touch.m_claimed) continue;
        m_touch.m_claimed = false;
        for (const RefPtr<Widget>& other : takers)
            if (other != w) other->touchCancelled(m_touch);
        // The claimer alone gets the later events. Takers further back never see this move, only
        // the cancel.
        m_takers.assign(1, w);
        return;
    }
}

void TouchDispatcher::ended(Vec2 location, bool cancelled) {
    if (!m_down) return;
    std::vector<RefPtr<Widget>> takers = liveTakers(location);
    // Cleared before the callbacks, so one that starts another touch does not find this one still
    // down and cancel it.
    m_takers.clear();
    m_down = false;
    m_touch.location = location;
    for (const RefPtr<Widget>& w : takers) {
        if (cancelled)
            w->touchCancelled(m_touch);
        else
            w->touchEnded(m_touch);
    }
}

}  // namespace sky
