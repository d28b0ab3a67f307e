// What a PhysicsBody is underneath: its definition, the Box2D body while it is
// in a world, and the bookkeeping the world needs to defer changes made inside
// a step. Every PhysicsBody is a BodyImpl (PhysicsBody::create makes them).
#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cstddef>
#include <cstdint>

#include "physics/PhysicsBody.h"

namespace sky::detail {

class WorldCore;

class BodyImpl final : public PhysicsBody {
public:
    explicit BodyImpl(const BodyDef& def);
    ~BodyImpl() override;

    static BodyImpl& of(PhysicsBody& body) { return static_cast<BodyImpl&>(body); }
    static const BodyImpl& of(const PhysicsBody& body) { return static_cast<const BodyImpl&>(body); }
    static BodyImpl* of(b2Body* body) { return reinterpret_cast<BodyImpl*>(body->GetUserData().pointer); }

    // NodeBody
    void nodeTransformChanged(Node& node) override;
    void nodeEntered(Node& node) override;
    void nodeExited(Node& node) override;
    void nodeDetached() override;

    Vec2 velocity() const;
    void setVelocity(Vec2 pixelsPerSecond);
    void setEnabled(bool enabled);
    void leave();

    /// Makes the Box2D body from the definition, placed at the node.
    void build(b2World& world);
    /// Destroys the Box2D body, keeping its velocity for a later join.
    void unbuild(b2World& world);
    /// Moves the Box2D body to the node's world position and rotation.
    void placeAtNode();

    const BodyDef def;

    Node* node = nullptr;
    WorldCore* world = nullptr;  ///< set while built or while a change waits in a world
    b2Body* b2 = nullptr;
    size_t slot = 0;  ///< index in the world's body list while built

    bool wantIn = false;  ///< the node runs in a scene with a world
    bool enabled = true;
    bool muted = false;             ///< removed or disabled during this step: no more callbacks
    bool rebuild = false;           ///< left and joined again during a step: a fresh body
    bool queued = false;            ///< waits in the world's change list
    bool moved = false;             ///< the node was moved during a step
    unsigned rejectedContacts = 0;  ///< its contacts that do not collide until they separate

    Vec2 storedVelocity;    ///< px/s, while not built
    float keptSpeed = 0.f;  ///< m/s
    b2Vec2 keptDirection{0.f, 0.f};
    b2Vec2 syncedPosition{0.f, 0.f};  ///< the pose the node last showed
    float syncedAngle = 0.f;
};

/// Each fixture carries its body's group too: the broad phase's pair filter
/// reads it there, from memory Box2D has just touched, before any body.
inline uintptr_t fixtureGroupData(int group) {
    return static_cast<uintptr_t>(static_cast<intptr_t>(group));
}
inline int fixtureGroup(b2Fixture* fixture) {
    return static_cast<int>(static_cast<intptr_t>(fixture->GetUserData().pointer));
}

/// A pair collides when each body's category meets the other's collision mask.
inline bool pairCollides(const BodyImpl& a, const BodyImpl& b) {
    return (a.def.categoryMask & b.def.collisionMask) != 0 && (b.def.categoryMask & a.def.collisionMask) != 0;
}
/// A pair raises callbacks when either body's category meets the other's test mask.
inline bool pairReports(const BodyImpl& a, const BodyImpl& b) {
    return (a.def.categoryMask & b.def.contactTestMask) != 0 ||
           (b.def.categoryMask & a.def.contactTestMask) != 0;
}

}  // namespace sky::detail
