// Sections: life · stepping · deferred changes · after each step
#include "physics/detail/WorldCore.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "physics/detail/Units.h"
#include "scene/Node.h"

namespace sky::detail {

// ----------------------------------------------------------------------- life

WorldCore::WorldCore(const WorldDef& def) : m_def(def), m_world(toMetres(def.gravity)) {
    SKY_ASSERT(def.maxStepsPerFrame >= 1, "a world must be allowed at least one step per frame");
    SKY_ASSERT(def.velocityIterations >= 1 && def.positionIterations >= 1,
               "solver iterations must be positive");
    m_world.SetContactFilter(&m_bridge);
    m_world.SetContactListener(&m_bridge);
    m_world.SetContinuousPhysics(def.continuousCollision);
}

WorldCore::~WorldCore() {
    // b2World frees its bodies without callbacks; our bodies live on unbuilt.
    for (auto& body : m_bodies) {
        body->storedVelocity = toPixels(body->b2->GetLinearVelocity());
        body->b2 = nullptr;
        body->world = nullptr;
        body->rejectedContacts = 0;
        body->muted = false;
    }
    for (auto& body : m_queue) {
        body->world = nullptr;
        body->queued = false;
    }
}

// ------------------------------------------------------------------- stepping

void WorldCore::step(float dt) {
    SKY_ASSERT(!inStep(), "the physics world cannot be stepped from its own callbacks");
    SKY_ASSERT(dt >= 0.f, "a frame cannot last less than nothing");
    // The slack lets a frame of exactly 1/60 s make exactly one step despite rounding.
    constexpr double kSlack = PhysicsWorld::kStep * 1e-3;
    m_pending += dt;
    for (int steps = 0; m_pending + kSlack >= PhysicsWorld::kStep; ++steps) {
        if (steps == m_def.maxStepsPerFrame) {
            m_pending = 0.0;  // dropped: catching up would slow the next frames too
            break;
        }
        stepOnce();
        m_pending -= PhysicsWorld::kStep;
    }
}

void WorldCore::stepOnce() {
    m_bridge.inStep = true;
    m_world.Step(PhysicsWorld::kStep, m_def.velocityIterations, m_def.positionIterations);
    m_bridge.inStep = false;
    applyQueued();
    afterStep();
}

// ----------------------------------------------------------- deferred changes

void WorldCore::update(BodyImpl& body) {
    if (!inStep()) {
        apply(body);
        return;
    }
    if (body.b2 && !body.muted && (!body.wantIn || !body.enabled)) {
        body.muted = true;
        silence(body);
    }
    // Left during the step: even if it joins again before the end, it comes
    // back as a fresh body, since the old one's contacts must not reach the game.
    if (body.b2 && !body.wantIn) body.rebuild = true;
    if (!body.queued) {
        body.queued = true;
        m_queue.emplace_back(&body);
    }
}

void WorldCore::apply(BodyImpl& body) {
    RefPtr<BodyImpl> keep(&body);  // dropping it from the list may release the last owner
    if (body.b2 && (body.rebuild || !body.wantIn)) {
        body.unbuild(m_world);
        size_t slot = body.slot;
        m_bodies[slot] = std::move(m_bodies.back());
        m_bodies[slot]->slot = slot;
        m_bodies.pop_back();
    }
    if (body.wantIn && !body.b2 && body.node) {
        body.build(m_world);
        body.slot = m_bodies.size();
        m_bodies.push_back(keep);
    } else if (body.b2) {
        if (body.b2->IsEnabled() != body.enabled) body.b2->SetEnabled(body.enabled);
        if (body.moved) body.placeAtNode();
    }
    body.muted = body.rebuild = body.moved = false;
    if (!body.b2) body.world = nullptr;
}

void WorldCore::applyQueued() {
    if (m_listenerQueued) {
        m_bridge.listener = std::move(m_nextListener);
        m_nextListener = {};
        m_listenerQueued = false;
    }
    // Carrying out a change runs no game code, so nothing joins the queue meanwhile.
    // Two lists traded back and forth keep their capacity: no allocation per frame.
    m_applying.swap(m_queue);
    for (auto& body : m_applying) {
        body->queued = false;
        if (body->world == this) apply(*body);
    }
    m_applying.clear();
    if (m_refilterQueued) refilterAll();
}

void WorldCore::silence(BodyImpl& body) {
    for (b2ContactEdge* e = body.b2->GetContactList(); e; e = e->next) e->contact->SetEnabled(false);
}

void WorldCore::setContactListener(ContactListener listener) {
    if (inStep()) {
        m_nextListener = std::move(listener);
        m_listenerQueued = true;
        return;
    }
    m_bridge.listener = std::move(listener);
    m_listenerQueued = false;
}

void WorldCore::setGroupsNeverTouch(int groupA, int groupB) {
    m_bridge.setNeverTouch(groupA, groupB);
    if (inStep())
        m_refilterQueued = true;
    else
        refilterAll();
}

void WorldCore::refilterAll() {
    m_refilterQueued = false;
    for (auto& body : m_bodies)
        for (b2Fixture* f = body->b2->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

// ------------------------------------------------------------ after each step

void WorldCore::afterStep() {
    m_syncParent = nullptr;
    for (auto& ref : m_bodies) {
        BodyImpl& body = *ref;
        b2Body* b = body.b2;
        if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        if (body.def.keepSpeed && body.keptSpeed > 0.f) {
            b2Vec2 v = b->GetLinearVelocity();
            float speed = v.Length();
            // A body stopped dead (pinched between two others) goes on the way it last went.
            if (speed > 1e-4f) body.keptDirection = (1.f / speed) * v;
            b->SetLinearVelocity(body.keptSpeed * body.keptDirection);
        }
        if (body.node) syncNode(body);
    }
}

void WorldCore::syncNode(BodyImpl& body) {
    const b2Vec2 position = body.b2->GetPosition();
    const float angle = body.b2->GetAngle();
    if (position == body.syncedPosition && angle == body.syncedAngle) return;
    Node& node = *body.node;
    const Node* parent = node.getParent();
    if (parent != m_syncParent) {
        m_syncParent = parent;
        m_syncToParent = parent ? parent->nodeToWorldTransform().inverse() : Affine::identity();
        m_syncParentRotation = 0.f;
        for (const Node* p = parent; p; p = p->getParent()) m_syncParentRotation += p->getRotation();
    }
    // A body that did not turn leaves its node's rotation exactly as it was.
    float rotation = node.getRotation();
    if (angle != body.syncedAngle) rotation = toDegreesClockwise(angle) - m_syncParentRotation;
    node.setTransformFromBody(m_syncToParent.apply(toPixels(position)), rotation);
    body.syncedPosition = position;
    body.syncedAngle = angle;
}

}  // namespace sky::detail
