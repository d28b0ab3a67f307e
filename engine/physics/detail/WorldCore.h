// The Box2D world behind a PhysicsWorld: the fixed-step loop, the bodies in the
// simulation, the changes deferred while a step runs, and the node sync.
#pragma once

#include <box2d/b2_world.h>

#include <vector>

#include "base/Affine.h"
#include "physics/PhysicsWorld.h"
#include "physics/detail/BodyImpl.h"
#include "physics/detail/ContactBridge.h"

namespace sky::detail {

class WorldCore {
public:
    explicit WorldCore(const WorldDef& def);
    ~WorldCore();

    void step(float dt);
    bool inStep() const { return m_bridge.inStep; }

    /// The body's wishes changed (join, leave, enable, move): carried out now, or
    /// when the step ends if one is running.
    void update(BodyImpl& body);
    void setContactListener(ContactListener listener);
    void setGroupsNeverTouch(int groupA, int groupB);
    size_t bodyCount() const { return m_bodies.size(); }

private:
    void stepOnce();
    void apply(BodyImpl& body);
    void applyQueued();
    void refilterAll();
    /// Stops a body's current contacts from colliding for the rest of the step.
    void silence(BodyImpl& body);
    /// Restores kept speeds and moves nodes to their bodies.
    void afterStep();
    void syncNode(BodyImpl& body);

    WorldDef m_def;
    b2World m_world;
    ContactBridge m_bridge;
    double m_pending = 0.0;                  ///< seconds not yet stepped
    std::vector<RefPtr<BodyImpl>> m_bodies;  ///< built bodies; BodyImpl::slot indexes here
    std::vector<RefPtr<BodyImpl>> m_queue;   ///< bodies with changes waiting for the step's end
    std::vector<RefPtr<BodyImpl>> m_applying;  ///< the queue being carried out
    ContactListener m_nextListener;
    bool m_listenerQueued = false;
    bool m_refilterQueued = false;

    // Node sync: bodies share parents (a layer holds the bullets), so the last
    // parent's transform is kept for the next body.
    const Node* m_syncParent = nullptr;
    Affine m_syncToParent;
    float m_syncParentRotation = 0.f;
};

}  // namespace sky::detail
