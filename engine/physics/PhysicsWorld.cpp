/*
 * Forwards the scene's calls to WorldCore, which owns the Box2D world and the list of bodies.
 */
#include "physics/PhysicsWorld.h"

#include "physics/detail/WorldCore.h"

namespace sky {

PhysicsWorld::PhysicsWorld(const WorldDef& def) : m_core(std::make_unique<detail::WorldCore>(def)) {}

// Defined here because destroying the unique_ptr needs the complete WorldCore, which the header
// only declares.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float dt) {
    m_core->step(dt);
}

void PhysicsWorld::setContactListener(ContactListener listener) {
    m_core->setContactListener(std::move(listener));
}

void PhysicsWorld::setGroupsNeverTouch(int groupA, int groupB) {
    m_core->setGroupsNeverTouch(groupA, groupB);
}

size_t PhysicsWorld::getBodyCount() const {
    return m_core->bodyCount();
}

}  // namespace sky
