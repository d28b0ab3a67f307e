// Sections: node hooks · velocity and state · building the Box2D body
#include "physics/detail/BodyImpl.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <cmath>

#include "physics/PhysicsWorld.h"
#include "physics/detail/Units.h"
#include "physics/detail/WorldCore.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace sky::detail {

namespace {

Vec2 worldPosition(const Node& node) {
    const Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

// Summing the angles matches the real world rotation only while ancestors are scaled uniformly and
// not mirrored.
float worldRotation(const Node& node) {
    float degrees = 0.f;
    for (const Node* n = &node; n; n = n->getParent()) degrees += n->getRotation();
    return degrees;
}

// Multiplies the scales axis by axis, ignoring rotations in between. The absolute value keeps
// radii and half sizes positive: -2 under a parent of 0.5 gives 1.
Vec2 worldScale(const Node& node) {
    Vec2 scale{1.f, 1.f};
    for (const Node* n = &node; n; n = n->getParent()) {
        scale.x *= n->getScaleX();
        scale.y *= n->getScaleY();
    }
    return {std::fabs(scale.x), std::fabs(scale.y)};
}

}  // namespace

// storedVelocity stays in px/s for build(), while the kept speed is split into length and
// direction in m/s: (300, 400) px/s gives 5 and (0.6, 0.8). A zero velocity skips the division and
// leaves keptSpeed at 0, which WorldCore::afterStep() takes as nothing to restore.
BodyImpl::BodyImpl(const BodyDef& d) : def(d), storedVelocity(d.velocity) {
    b2Vec2 metres = toMetres(d.velocity);
    keptSpeed = metres.Length();
    if (keptSpeed > 0.f) keptDirection = (1.f / keptSpeed) * metres;
}

// The world's body list holds a reference while b2 is set, so the count cannot normally reach zero
// before unbuild() or the world's destructor has cleared b2.
BodyImpl::~BodyImpl() {
    SKY_ASSERT(!b2, "a body died while its world still simulated it");
}

// ---------------------------------------------------------------- node hooks

void BodyImpl::nodeEntered(Node& n) {
    // The pointer survives nodeExited() and is cleared only by nodeDetached(), so the same node
    // may enter again.
    SKY_ASSERT(!node || node == &n, "a body can be carried by one node only");
    node = &n;
    const Node* root = &n;
    while (root->getParent()) root = root->getParent();
    const auto* scene = dynamic_cast<const Scene*>(root);
    PhysicsWorld* found = scene ? scene->findSystem<PhysicsWorld>() : nullptr;
    SKY_ASSERT(found, "a node with a physics body entered a scene without a PhysicsWorld");
    if (!found) return;
    WorldCore* core = found->m_core.get();
    // Still tied to another world: leave it first. Outside a step update() acts at once, so the
    // old Box2D body is destroyed before world is overwritten; a queued change would later be
    // skipped, because applyQueued() ignores bodies whose world is no longer its own.
    if (world && world != core) {
        SKY_ASSERT(!world->inStep(), "a body cannot move to another scene's world during a step");
        wantIn = false;
        world->update(*this);
    }
    world = core;
    wantIn = true;
    world->update(*this);
}

void BodyImpl::nodeExited(Node&) {
    leave();
}

// The leave comes last because the world may hold the last reference, and the body may be gone
// when update() returns.
void BodyImpl::nodeDetached() {
    node = nullptr;
    leave();
}

void BodyImpl::nodeTransformChanged(Node&) {
    if (!world || !b2) return;  // a body not built yet reads its node when it is
    // Set before update(), which outside a step applies the change immediately and reads this flag
    // to call placeAtNode().
    moved = true;
    world->update(*this);
}

// Harmless to repeat: without a world only the flag is cleared. It also cancels a join still in
// the queue, since apply() builds nothing when wantIn is false.
void BodyImpl::leave() {
    wantIn = false;
    if (world) world->update(*this);
}

// ------------------------------------------------------- velocity and state

Vec2 BodyImpl::velocity() const {
    return b2 ? toPixels(b2->GetLinearVelocity()) : storedVelocity;
}

// Writes to Box2D directly, even during a step. A zero velocity also sets keptSpeed to 0, so a
// body with keepSpeed is left alone after each step until a nonzero velocity is set.
void BodyImpl::setVelocity(Vec2 v) {
    if (def.type == BodyType::Static) return;
    b2Vec2 metres = toMetres(v);
    keptSpeed = metres.Length();
    if (keptSpeed > 0.f) keptDirection = (1.f / keptSpeed) * metres;
    if (b2)
        b2->SetLinearVelocity(metres);
    else
        storedVelocity = v;
}

// With no world the flag just waits for build(), which copies it into the Box2D definition.
void BodyImpl::setEnabled(bool on) {
    if (enabled == on) return;
    enabled = on;
    if (world) world->update(*this);
}

// ------------------------------------------------ building the Box2D body

void BodyImpl::build(b2World& w) {
    SKY_ASSERT(node && !b2, "only a body on a node, not yet built, can be built");
    const bool dynamic = def.type == BodyType::Dynamic;
    b2BodyDef bd;
    bd.type = dynamic ? b2_dynamicBody : b2_staticBody;
    bd.position = toMetres(worldPosition(*node));
    bd.angle = toBox2DAngle(worldRotation(*node));
    // The definition's velocity on the first join, or the one saved by unbuild() or set since then
    // on a later join.
    if (dynamic) bd.linearVelocity = toMetres(storedVelocity);
    bd.linearDamping = def.linearDamping;
    bd.gravityScale = def.gravityEnabled ? 1.f : 0.f;
    bd.fixedRotation = def.rotationLocked;
    bd.bullet = def.bullet;
    bd.enabled = enabled;
    // The contact callbacks find their way back from a b2Body to this object through this pointer.
    bd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    b2 = w.CreateBody(&bd);

    b2FixtureDef fd;
    fd.friction = def.friction;
    fd.restitution = def.restitution;
    fd.restitutionThreshold = toMetres(def.restitutionThreshold);
    // An explicit mass still needs a spread over the shape for the inertia.
    fd.density = def.density > 0.f ? def.density : 1.f;
    fd.userData.pointer = fixtureGroupData(def.group);

    const Vec2 scale = worldScale(*node);
    const Shape& s = def.shape;
    // Scaled but not rotated: fixture coordinates are local to the body, whose angle already turns
    // them.
    const b2Vec2 centre = toMetres(Vec2{s.offset.x * scale.x, s.offset.y * scale.y});
    const float w2 = toMetres(s.size.width * scale.x) / 2.f;
    const float h2 = toMetres(s.size.height * scale.y) / 2.f;
    switch (s.kind) {
        case Shape::Kind::Circle: {
            b2CircleShape circle;
            // A circle cannot become an ellipse, so the horizontal scale alone sets its radius.
            circle.m_radius = toMetres(s.radius * scale.x);
            circle.m_p = centre;
            fd.shape = &circle;
            b2->CreateFixture(&fd);
            break;
        }
        case Shape::Kind::Box: {
            b2PolygonShape box;
            box.SetAsBox(w2, h2, centre, 0.f);
            fd.shape = &box;
            b2->CreateFixture(&fd);
            break;
        }
        case Shape::Kind::EdgeBox: {
            // Top and bottom walls cover the corners; the sides fit between them.
            const float tx = toMetres(s.border * scale.x) / 2.f;
            const float ty = toMetres(s.border * scale.y) / 2.f;
            // A 200 x 100 box with a border of 20 at scale 1 has w2 = 1, h2 = 0.5, tx = ty = 0.1.
            // The top wall spans x -1.1 to 1.1 and y 0.4 to 0.6; the sides span y -0.4 to 0.4 and
            // meet it without overlapping.
            const b2Vec2 halves[4] = {{w2 + tx, ty}, {w2 + tx, ty}, {tx, h2 - ty}, {tx, h2 - ty}};
            const b2Vec2 centres[4] = {centre + b2Vec2(0.f, h2), centre - b2Vec2(0.f, h2),
                                       centre - b2Vec2(w2, 0.f), centre + b2Vec2(w2, 0.f)};
            for (int i = 0; i < 4; ++i) {
                b2PolygonShape wall;
                wall.SetAsBox(halves[i].x, halves[i].y, centres[i], 0.f);
                fd.shape = &wall;
                b2->CreateFixture(&fd);
            }
            break;
        }
    }

    if (dynamic && def.mass > 0.f) {
        b2MassData md;
        b2->GetMassData(&md);
        // Inertia grows in proportion to mass, so it is scaled by the same ratio, before md.mass
        // is overwritten: mass 2 and inertia 3 with an explicit mass of 10 become 10 and 15.
        md.I *= def.mass / md.mass;
        md.mass = def.mass;
        b2->SetMassData(&md);
    }
    // Records the starting pose so that WorldCore::syncNode() leaves the node untouched until the
    // body really moves.
    syncedPosition = b2->GetPosition();
    syncedAngle = b2->GetAngle();
}

// The velocity is read before the body is destroyed. DestroyBody() ends the touching contacts
// through ContactBridge::EndContact(), which counts rejectedContacts back down to 0.
void BodyImpl::unbuild(b2World& w) {
    storedVelocity = toPixels(b2->GetLinearVelocity());
    w.DestroyBody(b2);
    b2 = nullptr;
    SKY_ASSERT(rejectedContacts == 0, "a destroyed body still had contacts on record");
}

void BodyImpl::placeAtNode() {
    if (!node || !b2) return;
    b2->SetTransform(toMetres(worldPosition(*node)), toBox2DAngle(worldRotation(*node)));
    // SetTransform() does not wake a sleeping body, which would otherwise hang where it was put.
    if (b2->GetType() == b2_dynamicBody) b2->SetAwake(true);
    // Taken from the new pose, so the next sync does not write the node's own move back to it.
    syncedPosition = b2->GetPosition();
    syncedAngle = b2->GetAngle();
}

}  // namespace sky::detail
