// A running scene with a physics world (no gravity), stepped at 60 frames a
// second, and a record of the contact callbacks.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "../scene/SceneFixture.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

namespace sky::testing {

enum class Call { Begin, PreSolve, PostSolve, Separate };

/// One callback as it arrived.
struct CallRecord {
    Call call;
    PhysicsBody* a;
    PhysicsBody* b;
    bool involves(const PhysicsBody* body) const { return a == body || b == body; }
};

class PhysicsFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        restart();
    }

    /// Runs a fresh scene with a fresh world (no gravity unless `def` says so).
    void restart(WorldDef def = noGravity()) {
        scene = Scene::create();
        world = static_cast<PhysicsWorld*>(scene->addSystem(std::make_unique<PhysicsWorld>(def)));
        Director::instance().runScene(scene);
        calls.clear();
    }
    static WorldDef noGravity() {
        WorldDef def;
        def.gravity = {};
        return def;
    }

    /// A dynamic circle with the battle's material: no gravity, friction or
    /// damping, elastic at any speed, reporting its contacts.
    static BodyDef ball(float radius, Vec2 velocity = {}) {
        BodyDef def;
        def.shape = Shape::circle(radius);
        def.velocity = velocity;
        def.friction = 0.f;
        def.restitution = 1.f;
        def.restitutionThreshold = 0.f;
        def.gravityEnabled = false;
        def.contactTestMask = 1;
        return def;
    }
    /// A static box with the same material.
    static BodyDef wall(Size size) {
        BodyDef def = ball(1.f);
        def.type = BodyType::Static;
        def.shape = Shape::box(size);
        return def;
    }

    /// A node at `position` carrying a body made from `def`, added to `parent`
    /// (the scene when null).
    RefPtr<Node> addBody(const BodyDef& def, Vec2 position, Node* parent = nullptr) {
        RefPtr<Node> node = Node::create();
        node->setPosition(position);
        node->setPhysicsBody(PhysicsBody::create(def));
        (parent ? parent : scene.get())->addChild(node);
        return node;
    }
    static PhysicsBody& body(const RefPtr<Node>& node) {
        return *static_cast<PhysicsBody*>(node->getPhysicsBody());
    }

    /// Records every callback; begin answers `begin` (yes when empty), pre-solve
    /// answers `preSolve`.
    void record(std::function<bool(Contact&)> begin = {}, bool preSolve = true) {
        ContactListener l;
        l.onBegin = [this, begin](Contact& c) {
            calls.push_back({Call::Begin, &c.getBodyA(), &c.getBodyB()});
            return begin ? begin(c) : true;
        };
        l.onPreSolve = [this, preSolve](Contact& c) {
            calls.push_back({Call::PreSolve, &c.getBodyA(), &c.getBodyB()});
            return preSolve;
        };
        l.onPostSolve = [this](Contact& c) {
            calls.push_back({Call::PostSolve, &c.getBodyA(), &c.getBodyB()});
        };
        l.onSeparate = [this](Contact& c) {
            calls.push_back({Call::Separate, &c.getBodyA(), &c.getBodyB()});
        };
        world->setContactListener(std::move(l));
    }
    int count(Call call) const {
        int n = 0;
        for (const CallRecord& r : calls) n += r.call == call;
        return n;
    }

    PhysicsWorld* world = nullptr;
    std::vector<CallRecord> calls;
};

}  // namespace sky::testing
