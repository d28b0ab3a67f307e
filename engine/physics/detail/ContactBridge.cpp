#include "physics/detail/ContactBridge.h"

#include <algorithm>

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "physics/detail/BodyImpl.h"

namespace sky::detail {

namespace {

BodyImpl& bodyA(b2Contact* c) {
    return *BodyImpl::of(c->GetFixtureA()->GetBody());
}
BodyImpl& bodyB(b2Contact* c) {
    return *BodyImpl::of(c->GetFixtureB()->GetBody());
}

}  // namespace

void ContactBridge::setNeverTouch(int groupA, int groupB) {
    SKY_ASSERT(groupA >= 0 && groupA < kGroups && groupB >= 0 && groupB < kGroups,
               "groups that never touch must be 0 to 63");
    m_neverTouch[groupA] |= uint64_t{1} << groupB;
    m_neverTouch[groupB] |= uint64_t{1} << groupA;
}

bool ContactBridge::neverTouch(int groupA, int groupB) const {
    if (static_cast<unsigned>(groupA) >= kGroups || static_cast<unsigned>(groupB) >= kGroups) return false;
    return (m_neverTouch[groupA] >> groupB) & 1u;
}

// Most pairs the broad phase offers may be of groups that never touch (a swarm
// of fast bodies passing through one another): they are refused on the groups
// the fixtures carry, before our bodies, cold in the cache here, are read.
bool ContactBridge::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    if (neverTouch(fixtureGroup(fixtureA), fixtureGroup(fixtureB))) return false;
    const BodyImpl& a = *BodyImpl::of(fixtureA->GetBody());
    const BodyImpl& b = *BodyImpl::of(fixtureB->GetBody());
    return pairCollides(a, b) || pairReports(a, b);
}

bool ContactBridge::isRejected(const b2Contact* c) const {
    return std::find(m_rejected.begin(), m_rejected.end(), c) != m_rejected.end();
}

bool ContactBridge::forgetRejected(const b2Contact* c) {
    auto it = std::find(m_rejected.begin(), m_rejected.end(), c);
    if (it == m_rejected.end()) return false;
    *it = m_rejected.back();
    m_rejected.pop_back();
    return true;
}

void ContactBridge::BeginContact(b2Contact* c) {
    BodyImpl& a = bodyA(c);
    BodyImpl& b = bodyB(c);
    bool collides = pairCollides(a, b);
    if (listener.onBegin && inStep && !a.muted && !b.muted && pairReports(a, b)) {
        Contact contact(&a, &b);
        if (!listener.onBegin(contact)) collides = false;
    }
    if (!collides) {
        m_rejected.push_back(c);
        ++a.rejectedContacts;
        ++b.rejectedContacts;
    }
}

void ContactBridge::PreSolve(b2Contact* c, const b2Manifold*) {
    // Box2D enables every contact again before this call, so a refusal that
    // lasts until separation has to be repeated on every step.
    BodyImpl& a = bodyA(c);
    BodyImpl& b = bodyB(c);
    if (a.muted || b.muted) {
        c->SetEnabled(false);
        return;
    }
    if (a.rejectedContacts && b.rejectedContacts && isRejected(c)) {
        c->SetEnabled(false);
        return;
    }
    if (listener.onPreSolve && pairReports(a, b)) {
        Contact contact(&a, &b);
        if (!listener.onPreSolve(contact)) c->SetEnabled(false);
    }
}

void ContactBridge::PostSolve(b2Contact* c, const b2ContactImpulse*) {
    if (!listener.onPostSolve) return;
    BodyImpl& a = bodyA(c);
    BodyImpl& b = bodyB(c);
    if (a.muted || b.muted || !pairReports(a, b)) return;
    Contact contact(&a, &b);
    listener.onPostSolve(contact);
}

void ContactBridge::EndContact(b2Contact* c) {
    BodyImpl& a = bodyA(c);
    BodyImpl& b = bodyB(c);
    if (a.rejectedContacts && b.rejectedContacts && forgetRejected(c)) {
        --a.rejectedContacts;
        --b.rejectedContacts;
    }
    if (listener.onSeparate && inStep && !a.muted && !b.muted && pairReports(a, b)) {
        Contact contact(&a, &b);
        listener.onSeparate(contact);
    }
}

}  // namespace sky::detail
