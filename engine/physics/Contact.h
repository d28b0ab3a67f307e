// A touching pair of bodies, as the contact callbacks see it, and the callbacks.
//
// Callback rules (all four run on the game thread, inside PhysicsWorld::step):
// - A callback may read anything, set velocities (at once), move nodes, add,
//   remove, enable or disable bodies and replace the listener; all but velocity
//   are carried out when the step ends.
// - A body removed or disabled from a callback stops colliding at once and raises
//   no further callback; its contacts end without a separate. No node of a
//   removed body is touched by the world afterwards, so a callback may let the
//   node die.
// - Removing every body of the world from one callback is safe.
// - A contact is only valid during its callback: keep bodies or nodes, not it.
#pragma once

#include <functional>

namespace sky {

class Node;
class PhysicsBody;
namespace detail {
class ContactBridge;
}

class Contact {
public:
    PhysicsBody& getBodyA() const { return *m_a; }
    PhysicsBody& getBodyB() const { return *m_b; }
    int getGroupA() const;
    int getGroupB() const;
    /// The nodes carrying the bodies; null once a node died or dropped its body.
    Node* getNodeA() const;
    Node* getNodeB() const;

    /// True when the pair's groups are `groupA` and `groupB` in either order; the
    /// contact is then turned so that body A is the one of `groupA`.
    bool matchGroups(int groupA, int groupB);

private:
    friend class detail::ContactBridge;
    Contact(PhysicsBody* a, PhysicsBody* b) : m_a(a), m_b(b) {}

    PhysicsBody* m_a;
    PhysicsBody* m_b;
};

/// Raised for pairs whose masks ask for contact callbacks. Empty functions are
/// skipped.
struct ContactListener {
    /// The pair starts touching. Answer false and the pair does not collide (nor
    /// raise pre-solve or post-solve) until it separates.
    std::function<bool(Contact&)> onBegin;
    /// Before the collision response of each step the pair touches. Answer false
    /// to skip the response of this step only.
    std::function<bool(Contact&)> onPreSolve;
    /// After the collision response of each step the pair touches.
    std::function<void(Contact&)> onPostSolve;
    /// The pair stopped touching (once per begin, whatever begin answered).
    std::function<void(Contact&)> onSeparate;
};

}  // namespace sky
