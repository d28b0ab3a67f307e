/*
 * Keeps one element per node with running actions, in a list that fixes the visiting order and a
 * map that finds it by node. Stopping only marks things: an action loses its target, an element
 * becomes dead, and both stay in place until compact runs at the end of update. Compact then moves
 * emptied elements to the spares, from which track takes them again.
 */
#include "scene/ActionManager.h"

#include <algorithm>

#include "scene/Action.h"
#include "scene/Node.h"

namespace sky {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Element* ActionManager::find(Node* target) const {
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : it->second;
}

// Call only when find has returned null, since a node may have just one live element. Elements sit
// behind unique_ptr, so the pointers held by the map and by a running update stay valid when the
// list grows.
ActionManager::Element* ActionManager::track(Node* target) {
    if (m_spareElements.empty()) {
        m_elements.push_back(std::make_unique<Element>());
    } else {
        m_elements.push_back(std::move(m_spareElements.back()));
        m_spareElements.pop_back();
    }
    Element* e = m_elements.back().get();
    e->target = target;
    e->dead = false;
    if (m_spareIndex.empty()) {
        m_index[target] = e;
    } else {
        // An extracted map entry keeps its allocation and lets its key be rewritten, so it can be
        // inserted again for another node.
        Index::node_type entry = std::move(m_spareIndex.back());
        m_spareIndex.pop_back();
        entry.key() = target;
        entry.mapped() = e;
        m_index.insert(std::move(entry));
    }
    return e;
}

void ActionManager::untrack(Node* target) {
    Index::node_type entry = m_index.extract(target);
    if (!entry.empty()) m_spareIndex.push_back(std::move(entry));
}

void ActionManager::add(const RefPtr<Action>& action, Node* target) {
    SKY_ASSERT(action && target, "runAction needs an action and a node");
    SKY_ASSERT(!action->getTarget(), "an action runs on one node at a time: create a new one");
    Element* e = find(target);
    if (!e) e = track(target);
    e->actions.push_back(action);
    action->start(target);
}

// Stopped actions lose their target; the lists are pruned after the frame's
// pass so that removal from inside a callback never invalidates the loop.
void ActionManager::remove(Action* action) {
    if (!action || !action->getTarget()) return;
    action->stop();
    m_needsCompact = true;
}

void ActionManager::removeAll(Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (auto& a : e->actions)
        if (a->getTarget()) a->stop();
    // The element leaves the map at once, so an action added to this node later gets a fresh
    // element rather than one waiting to be recycled.
    e->dead = true;
    untrack(target);
    m_needsCompact = true;
}

void ActionManager::removeByTag(Node* target, int tag, bool all) {
    Element* e = find(target);
    if (!e) return;
    for (auto& a : e->actions) {
        if (a->getTarget() && a->getTag() == tag) {
            a->stop();
            m_needsCompact = true;
            // Without `all`, only the earliest started match stops.
            if (!all) return;
        }
    }
}

Action* ActionManager::getByTag(Node* target, int tag) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (const auto& a : e->actions)
        if (a->getTarget() && a->getTag() == tag) return a.get();
    return nullptr;
}

size_t ActionManager::count(Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    // Stopped actions may still be in the list until compact runs, so only those with a target
    // count.
    return static_cast<size_t>(
        std::count_if(e->actions.begin(), e->actions.end(), [](const auto& a) { return a->getTarget(); }));
}

size_t ActionManager::totalCount() const {
    size_t n = 0;
    for (const auto& [target, e] : m_index) n += count(target);
    return n;
}

void ActionManager::update(float dt) {
    // The count is taken up front, so nodes that start their first action during the pass wait for
    // the next frame. Indexing is needed because such an addition may reallocate the list.
    const size_t elementCount = m_elements.size();
    for (size_t i = 0; i < elementCount; ++i) {
        Element* e = m_elements[i].get();
        // Dead is tested first: the node of a dead element may already be destroyed.
        if (e->dead || e->target->isPaused()) continue;
        // A callback may drop the last outside reference to the node, which is still read after
        // the step.
        RefPtr<Node> keepAlive(e->target);
        // Actions started during this pass begin stepping next frame.
        const size_t actionCount = e->actions.size();
        for (size_t j = 0; j < actionCount && !e->dead; ++j) {
            RefPtr<Action> action = e->actions[j];
            if (!action->getTarget()) continue;
            action->step(dt);
            // The step may itself have stopped the action, for example through a callback that
            // removes it; the target check avoids a second stop.
            if (action->isDone() && action->getTarget()) {
                action->stop();
                m_needsCompact = true;
            }
            // A callback that pauses the node also holds back its remaining actions for this
            // frame.
            if (e->target->isPaused()) break;
        }
    }
    if (m_needsCompact) compact();
}

void ActionManager::compact() {
    // Releasing an action may destroy a node, which stops its own actions and
    // asks for another pass.
    m_needsCompact = false;
    for (auto& e : m_elements) {
        if (e->dead) continue;
        auto& list = e->actions;
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& a) { return !a->getTarget(); }),
                   list.end());
        if (list.empty()) {
            e->dead = true;
            untrack(e->target);
        }
    }
    // Live elements slide down in order, which preserves the visiting order. From A, dead B, C, B
    // goes to the spares, C moves to slot 1 and the list shrinks to two.
    size_t kept = 0;
    for (size_t i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i]->dead) {
            // Clearing releases the actions but keeps the vector's capacity for the next node.
            m_elements[i]->actions.clear();
            m_spareElements.push_back(std::move(m_elements[i]));
        } else if (kept != i) {
            m_elements[kept++] = std::move(m_elements[i]);
        } else {
            ++kept;
        }
    }
    m_elements.resize(kept);
}

}  // namespace sky
