// Runs the actions of every node, owned by the Director. Nodes are visited in
// the order they first ran an action, each node's actions in the order they
// started, so a seeded run replays identically.
//
// Nodes start and finish actions all the time (a shake on every hit), so the
// bookkeeping of a node whose actions have all ended is kept for the next node
// that runs one: once warm, running an action allocates nothing here.
//
// Thread rule: game thread only.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"

namespace sky {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void add(const RefPtr<Action>& action, Node* target);
    void remove(Action* action);
    void removeAll(Node* target);
    void removeByTag(Node* target, int tag, bool all);
    Action* getByTag(Node* target, int tag) const;
    size_t count(Node* target) const;
    size_t totalCount() const;

    void update(float dt);

private:
    struct Element {
        Node* target;
        std::vector<RefPtr<Action>> actions;
        bool dead = false;
    };
    using Index = std::unordered_map<Node*, Element*>;

    Element* find(Node* target) const;
    Element* track(Node* target);
    void untrack(Node* target);
    void compact();

    std::vector<std::unique_ptr<Element>> m_elements;
    Index m_index;
    // Spare elements (their action lists keep their room) and index entries.
    std::vector<std::unique_ptr<Element>> m_spareElements;
    std::vector<Index::node_type> m_spareIndex;
    bool m_needsCompact = false;
};

}  // namespace sky
