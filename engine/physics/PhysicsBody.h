// A rigid body carried by a node. Build a BodyDef, create the body and attach it
// with Node::setPhysicsBody(): the body joins the world of the scene when its node
// enters the running scene and leaves when the node exits. After every physics
// step the node follows its body; moving or turning the node by code moves the
// body (moving an ancestor does not: bodies live in world space).
//
// Units: pixels in world (scene) space, y up; velocities in px/s, also in world
// space; rotations in degrees clockwise. Inside, 100 px make one metre, so bodies
// of 10 to 120 px are where Box2D is tuned, and no body can move faster than
// 12,000 px/s (two metres per 1/60 s step).
//
// Shapes are given in the node's own pixels around the node's position (its
// anchor point); the node's scale, with its ancestors', applies once, when the
// body joins the world. Ancestors of a body's node are expected to be scaled
// uniformly.
//
// Ownership: the node holds the body; the world holds every body in its
// simulation until the body leaves. The body points to its node plainly and
// forgets it when the node dies.
//
// Callbacks: every call here may be made from inside a contact callback. Velocity
// changes take effect at once; enabling, disabling, removal and joins are carried
// out when the step ends (see PhysicsWorld.h).
//
// Thread rule: game thread only.
#pragma once

#include <cstdint>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "scene/NodeBody.h"

namespace sky {

class Node;

enum class BodyType {
    Static,   ///< never moves by itself; moved only by moving its node
    Dynamic,  ///< moved by velocity, gravity and collisions
};

/// A body's outline, in the node's own pixels.
struct Shape {
    enum class Kind { Circle, Box, EdgeBox };

    Kind kind = Kind::Circle;
    float radius = 0.f;  ///< circle
    Size size;           ///< box and edge box: outer size of the outline
    float border = 0.f;  ///< edge box: wall thickness, centred on the outline
    Vec2 offset;         ///< centre, relative to the node's position

    static Shape circle(float radius, Vec2 offset = {});
    static Shape box(Size size, Vec2 offset = {});
    /// A hollow box: four walls `border` thick whose middle lines are the box's
    /// outline, so half of each wall lies inside the box. Bodies inside it stay
    /// inside, even bullets at full speed.
    static Shape edgeBox(Size size, float border, Vec2 offset = {});
};

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Shape shape;

    /// Explicit mass; 0 takes it from the density and the shape's area. Only mass
    /// ratios matter: a bullet of 1000 hitting an obstacle of 999999999 bounces
    /// off without pushing it noticeably.
    float mass = 0.f;
    /// Mass per square metre (100 x 100 px), used when `mass` is 0.
    float density = 1.f;
    /// Friction and restitution (0 to 1) of the shape. A pair uses the square root
    /// of the product of frictions and the larger restitution.
    float friction = 0.2f;
    float restitution = 0.f;
    /// Impacts slower than this (px/s along the normal) do not bounce. Box2D's
    /// default turns shallow bounces into slides along a wall; set 0 where
    /// bounces must stay elastic. A pair uses the lower of the two thresholds.
    float restitutionThreshold = 100.f;
    /// Fraction of the speed lost per second, roughly (0 keeps it).
    float linearDamping = 0.f;
    bool gravityEnabled = true;
    bool rotationLocked = false;
    /// Continuous collision against dynamic bodies too (static ones have it
    /// while the world's continuous collision is on, WorldDef). Without it, a body at 1800 px/s (30 px per step) that clips the rim
    /// of a dynamic body can pass through it undeflected. Pairs that do not
    /// collide (begin answered no, or the masks say no) get no continuous
    /// collision and are only seen when they overlap at the end of a step: keep
    /// such lines at least 30 px thick for bodies at 1800 px/s.
    bool bullet = false;
    /// Restores the body's speed after every step, keeping its direction. With
    /// restitution 1 a body still loses speed to every dynamic body it hits (by
    /// (M - m) / (M + m)), and gains or loses more among moving ones; a bullet
    /// that must fly at one speed asks for this. The kept speed is that of the
    /// last velocity set (or of `velocity` below).
    bool keepSpeed = false;
    /// Initial velocity, px/s in world space.
    Vec2 velocity;

    /// The body's kind for the game's contact rules; the world can be told that
    /// two groups never touch (PhysicsWorld::setGroupsNeverTouch).
    int group = 0;
    /// A pair collides when each body's category meets the other's collision mask;
    /// a pair raises contact callbacks when either body's category meets the
    /// other's contact test mask. Pairs that do neither are filtered before the
    /// narrow phase.
    uint32_t categoryMask = 0xFFFFFFFFu;
    uint32_t collisionMask = 0xFFFFFFFFu;
    uint32_t contactTestMask = 0;
};

class PhysicsBody : public NodeBody {
public:
    /// The definition is checked (positive sizes, masses and densities not
    /// negative) and copied.
    static RefPtr<PhysicsBody> create(const BodyDef& def);

    int getGroup() const;
    BodyType getType() const;
    /// The node carrying the body once it entered a running scene; null before,
    /// and after the node died or dropped the body.
    Node* getNode() const;

    /// px/s, world space. Static bodies ignore velocity.
    Vec2 getVelocity() const;
    void setVelocity(Vec2 pixelsPerSecond);

    /// A disabled body leaves the simulation where it is (no collisions, no
    /// callbacks; its contacts end without a separate) and keeps its velocity
    /// for when it is enabled again.
    bool isEnabled() const;
    void setEnabled(bool enabled);

    /// True while the body is in a world's simulation (enabled or not); false
    /// from the moment it is removed, and until a join queued by a callback is
    /// carried out.
    bool isInWorld() const;
    /// Takes the body out of its world; it joins again only when its node next
    /// enters a running scene. Removing the node from its parent, or dropping
    /// the body from the node, does the same.
    void removeFromWorld();

protected:
    PhysicsBody() = default;
};

}  // namespace sky
