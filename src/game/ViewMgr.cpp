/*
 * Keeps two records of views: a cache by tag, which supplies them, and a stack of those on screen.
 * Adding or removing a view changes the stack first and the scene tree second, so callbacks run by
 * the tree change already see the new stack.
 */
#include "game/ViewMgr.h"

#include <algorithm>

#include "base/Assert.h"
#include "game/ViewBase.h"

ViewMgr* ViewMgr::getInstance() {
    static ViewMgr* const instance = new ViewMgr();
    return instance;
}

void ViewMgr::setParent(sky::Node* parent) { m_parent = parent; }

void ViewMgr::registeView(ViewBase* view) {
    SKY_ASSERT(view, "registeView needs a view");
    // emplace leaves an existing entry alone, so a second view with the same tag is not kept.
    m_cache.emplace(view->getTag(), sky::RefPtr<ViewBase>(view));
}

ViewBase* ViewMgr::getViewFromCache(int id) const {
    auto it = m_cache.find(id);
    return it == m_cache.end() ? nullptr : it->second.get();
}

void ViewMgr::addView(int id) {
    if (!m_stack.empty() && m_stack.back()->getTag() == id) return;
    ViewBase* view = getViewFromCache(id);
    if (!view) return;
    SKY_ASSERT(m_parent, "ViewMgr::setParent must run before a view is shown");
    auto below = std::find_if(m_stack.begin(), m_stack.end(), [id](const auto& v) { return v->getTag() == id; });
    if (below != m_stack.end()) {
        // The raw pointer stays valid after this erase because the cache still holds the view.
        m_stack.erase(below);
        view->removeFromParent();
    }
    m_stack.emplace_back(view);
    m_parent->addChild(sky::RefPtr<sky::Node>(view), view->getLocalZOrder());
}

void ViewMgr::remView(int id) {
    auto it = std::find_if(m_stack.begin(), m_stack.end(), [id](const auto& v) { return v->getTag() == id; });
    if (it == m_stack.end()) return;
    sky::RefPtr<ViewBase> view = *it;  // the cache keeps it too; this covers its exit()
    m_stack.erase(it);
    view->removeFromParent();
}

ViewBase* ViewMgr::getTopView() const { return m_stack.empty() ? nullptr : m_stack.back().get(); }

void ViewMgr::backKey() {
    if (ViewBase* top = getTopView()) {
        // The back action may take this view off the stack while it is still running.
        sky::RefPtr<ViewBase> keep(top);
        top->backKey();
    }
}
