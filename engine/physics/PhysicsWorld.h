// The physics world of a scene: add one with
//   scene->addSystem(std::make_unique<PhysicsWorld>());
// and find it with scene->findSystem<PhysicsWorld>(). Bodies (PhysicsBody.h)
// join it when their nodes enter the running scene.
//
// Time: the Director steps the world after the frame's actions (Director.h).
// The world advances in fixed steps of 1/60 s, as many as the frame's time
// covers (the rest waits for the next frame), but at most `maxStepsPerFrame`:
// the time of a longer frame is dropped, so one slow frame cannot make every
// following frame slower. After each step, changes queued by callbacks are
// carried out, kept speeds are restored, and nodes follow their bodies.
//
// Units: pixels, px/s and px/s² in world space; 100 px make one metre inside.
//
// Ownership: the scene owns the world. Bodies still in it when it dies leave it
// (they live on with their nodes, out of any simulation).
//
// Thread rule: game thread only. Callback rules: Contact.h.
#pragma once

#include <cstddef>
#include <memory>

#include "base/Geometry.h"
#include "physics/Contact.h"
#include "scene/Scene.h"

namespace sky {

namespace detail {
class BodyImpl;
class WorldCore;
}  // namespace detail

struct WorldDef {
    /// px/s²; bodies with gravity off ignore it.
    Vec2 gravity{0.f, -980.f};
    int maxStepsPerFrame = 4;
    /// Solver passes per step (Box2D's defaults).
    int velocityIterations = 8;
    int positionIterations = 3;
    /// Continuous collision against static bodies (and for bodies marked
    /// `bullet`). Every time it finds a hit within a step, the step stops there
    /// and looks at every contact again: with hundreds of fast bodies bouncing
    /// off walls, that costs more than the rest of the step. A world that turns
    /// it off sees static bodies only where a body overlaps them at the end of
    /// a step, so its walls must be deeper than the fastest body travels in one
    /// step plus that body's size, or the body may come out on the far side.
    bool continuousCollision = true;
};

class PhysicsWorld final : public SceneSystem {
public:
    /// Seconds per physics step.
    static constexpr float kStep = 1.f / 60.f;

    explicit PhysicsWorld(const WorldDef& def = {});
    ~PhysicsWorld() override;

    /// Advances by the frame's dt seconds (see the header comment). Not from a callback.
    void step(float dt) override;

    /// Replaces the callbacks (an empty listener removes them). From a callback,
    /// the new listener takes over when the step ends.
    void setContactListener(ContactListener listener);

    /// Pairs of these groups (the same group twice is allowed) are filtered
    /// before the narrow phase: they never collide and raise no callback, and
    /// cost the step almost nothing. Groups 0 to 63; pairs touching now
    /// separate at the next step.
    void setGroupsNeverTouch(int groupA, int groupB);

    /// Bodies in the simulation, enabled or not; bodies removed by a callback
    /// count until the step ends.
    size_t getBodyCount() const;

private:
    friend class detail::BodyImpl;
    std::unique_ptr<detail::WorldCore> m_core;
};

}  // namespace sky
