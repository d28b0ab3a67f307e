/*
 * Fills in shape descriptions, checks a definition once when a body is created, and serves the
 * remaining calls from the BodyImpl behind the public class. BodyImpl::of() is an unchecked
 * downcast, valid because create() constructs a BodyImpl. Simple state is read straight from its
 * fields, while changes go through its methods, which pass on to the world whatever may have to
 * wait for the end of a step.
 */
#include "physics/PhysicsBody.h"

#include "physics/detail/BodyImpl.h"

namespace sky {

using detail::BodyImpl;

Shape Shape::circle(float radius, Vec2 offset) {
    Shape s;
    s.kind = Kind::Circle;
    s.radius = radius;
    s.offset = offset;
    return s;
}

Shape Shape::box(Size size, Vec2 offset) {
    Shape s;
    s.kind = Kind::Box;
    s.size = size;
    s.offset = offset;
    return s;
}

Shape Shape::edgeBox(Size size, float border, Vec2 offset) {
    Shape s;
    s.kind = Kind::EdgeBox;
    s.size = size;
    s.border = border;
    s.offset = offset;
    return s;
}

RefPtr<PhysicsBody> PhysicsBody::create(const BodyDef& def) {
    [[maybe_unused]] const Shape& s = def.shape;
    SKY_ASSERT(s.kind != Shape::Kind::Circle || s.radius > 0.f, "a circle needs a positive radius");
    SKY_ASSERT(s.kind == Shape::Kind::Circle || (s.size.width > 0.f && s.size.height > 0.f),
               "a box needs a positive size");
    // BodyImpl::build() makes the side walls (height - border) tall: a 200 x 100 box with a border
    // of 100 would leave them no height.
    SKY_ASSERT(s.kind != Shape::Kind::EdgeBox ||
                   (s.border > 0.f && s.border < s.size.width && s.border < s.size.height),
               "an edge box needs a border thinner than the box");
    SKY_ASSERT(def.mass >= 0.f && def.density >= 0.f, "mass and density cannot be negative");
    SKY_ASSERT(def.friction >= 0.f && def.restitution >= 0.f && def.restitutionThreshold >= 0.f &&
                   def.linearDamping >= 0.f,
               "friction, restitution, its threshold and damping cannot be negative");
    SKY_ASSERT(def.type == BodyType::Static || def.mass > 0.f || def.density > 0.f,
               "a dynamic body needs a mass or a density");
    return RefPtr<PhysicsBody>(new BodyImpl(def));
}

int PhysicsBody::getGroup() const {
    return BodyImpl::of(*this).def.group;
}

BodyType PhysicsBody::getType() const {
    return BodyImpl::of(*this).def.type;
}

Node* PhysicsBody::getNode() const {
    return BodyImpl::of(*this).node;
}

Vec2 PhysicsBody::getVelocity() const {
    return BodyImpl::of(*this).velocity();
}

void PhysicsBody::setVelocity(Vec2 v) {
    BodyImpl::of(*this).setVelocity(v);
}

bool PhysicsBody::isEnabled() const {
    return BodyImpl::of(*this).enabled;
}

void PhysicsBody::setEnabled(bool enabled) {
    BodyImpl::of(*this).setEnabled(enabled);
}

// A removal during a step clears wantIn while b2 survives until the step ends; a queued join sets
// wantIn before b2 exists. Hence both are tested.
bool PhysicsBody::isInWorld() const {
    const BodyImpl& b = BodyImpl::of(*this);
    return b.b2 && b.wantIn;
}

void PhysicsBody::removeFromWorld() {
    BodyImpl::of(*this).leave();
}

}  // namespace sky
