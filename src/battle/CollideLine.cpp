/*
 * Builds a line whose static box has friction 0, restitution 1 and no bounce threshold, and gives
 * node and body the same group number for the contact rules.
 */
#include "battle/CollideLine.h"

#include "battle/KindGroup.h"
#include "physics/PhysicsBody.h"

sky::RefPtr<CollideLine> CollideLine::create(int group, float width) {
    sky::RefPtr<CollideLine> line = sky::make<CollideLine>();
    line->m_group = group;
    sky::BodyDef def;
    def.type = sky::BodyType::Static;
    def.shape = sky::Shape::box({width, LINEHEIGHT});
    def.friction = 0.f;
    def.restitution = 1.f;
    def.restitutionThreshold = 0.f;
    def.group = group;
    def.contactTestMask = kBattleContactTestMask;
    line->setPhysicsBody(sky::PhysicsBody::create(def));
    return line;
}
