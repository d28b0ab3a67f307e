// The raw Box2D twin of one of our bodies, so a benchmark steps the same scene
// with and without our wrapper. Pixels in, metres inside, as the wrapper does.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

#include "physics/PhysicsBody.h"
#include "physics/detail/Units.h"

namespace bench {

/// Builds `def` at `position` with `velocity` (pixels, px/s), its shape scaled by
/// `scale` (the node's scale). Bodies of `bulletGroup` never touch each other,
/// through Box2D's own negative group index. The fixture's user data holds the group.
inline b2Body* createRawBody(b2World& world, const sky::BodyDef& def, sky::Vec2 position, sky::Vec2 velocity,
                             float scale, int bulletGroup) {
    using sky::detail::toMetres;
    b2BodyDef bd;
    bd.type = def.type == sky::BodyType::Dynamic ? b2_dynamicBody : b2_staticBody;
    bd.position = toMetres(position);
    bd.linearVelocity = toMetres(velocity);
    bd.gravityScale = 0.f;
    bd.fixedRotation = def.rotationLocked;
    bd.bullet = def.bullet;
    b2Body* body = world.CreateBody(&bd);

    b2FixtureDef fd;
    fd.friction = def.friction;
    fd.restitution = def.restitution;
    fd.restitutionThreshold = toMetres(def.restitutionThreshold);
    fd.density = 1.f;
    fd.userData.pointer = static_cast<uintptr_t>(def.group);
    fd.filter.groupIndex = def.group == bulletGroup ? -1 : 0;
    const sky::Shape& s = def.shape;
    const float w2 = toMetres(s.size.width * scale) / 2.f, h2 = toMetres(s.size.height * scale) / 2.f;
    if (s.kind == sky::Shape::Kind::Circle) {
        b2CircleShape circle;
        circle.m_radius = toMetres(s.radius * scale);
        fd.shape = &circle;
        body->CreateFixture(&fd);
    } else if (s.kind == sky::Shape::Kind::Box) {
        b2PolygonShape box;
        box.SetAsBox(w2, h2);
        fd.shape = &box;
        body->CreateFixture(&fd);
    } else {
        // An edge box: four walls centred on the outline, as the wrapper builds it.
        const float t = toMetres(s.border) / 2.f;
        const b2Vec2 halves[4] = {{w2 + t, t}, {w2 + t, t}, {t, h2 - t}, {t, h2 - t}};
        const b2Vec2 centres[4] = {{0.f, h2}, {0.f, -h2}, {-w2, 0.f}, {w2, 0.f}};
        for (int i = 0; i < 4; ++i) {
            b2PolygonShape wall;
            wall.SetAsBox(halves[i].x, halves[i].y, centres[i], 0.f);
            fd.shape = &wall;
            body->CreateFixture(&fd);
        }
    }
    if (bd.type == b2_dynamicBody) {
        b2MassData md;
        body->GetMassData(&md);
        md.I *= def.mass / md.mass;
        md.mass = def.mass;
        body->SetMassData(&md);
    }
    return body;
}

}  // namespace bench
