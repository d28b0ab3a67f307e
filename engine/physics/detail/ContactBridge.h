// Turns Box2D's filter and contact events into the game's callbacks, with the
// rules of Contact.h: begin's answer holds until the pair separates, muted
// bodies raise nothing and collide no more, and callbacks only reach the game
// from inside a step (contacts ended by a removal or a disable end silently).
#pragma once

#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>
#include <vector>

#include "physics/Contact.h"

namespace sky::detail {

class ContactBridge final : public b2ContactFilter, public b2ContactListener {
public:
    static constexpr int kGroups = 64;

    /// True while b2World::Step runs; callbacks reach the game only then.
    bool inStep = false;
    ContactListener listener;

    void setNeverTouch(int groupA, int groupB);

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

private:
    bool isRejected(const b2Contact* contact) const;
    /// Drops the contact from the refused list; false when it was not there.
    bool forgetRejected(const b2Contact* contact);
    bool neverTouch(int groupA, int groupB) const;

    std::array<uint64_t, kGroups> m_neverTouch{};
    /// Contacts that do not collide until they separate: begin said no, or the
    /// masks ask for callbacks only.
    // Contacts refused at begin and not yet separated: a handful at a time,
    // kept flat so that steady play allocates nothing here.
    std::vector<const b2Contact*> m_rejected;
};

}  // namespace sky::detail
