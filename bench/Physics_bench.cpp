// One physics step of the battle: our world (bodies on nodes, begin answered by
// a std::function, deferred changes, kept speeds, node sync) against the same
// bodies and the same contact rules written straight on Box2D. Both run the
// same plan for the same 1200 steps (20 s of battle) after a second of warm-up,
// and count the same contacts: the two simulations match step for step.
//
// Each runs twice: with continuous collision, and as the game's world runs,
// without it and behind walls as deep as the game's.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

#include "physics/PhysicsWorld.h"
#include "physics/detail/Units.h"
#include "physics/testing/BattleScene.h"
#include "RawBody.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {

using namespace sky;
using namespace sky::testing;
using detail::toMetres;

constexpr uint32_t kSeed = 2024;
constexpr int kWarmUpSteps = 60;
constexpr int kMeasuredSteps = 1200;
constexpr float kGameWallDepth = 100.f;  // px, as the game's edge box

/// The plan of a benchmark's arguments: bullets, and 1 for continuous
/// collision or 0 for the game's setting.
BattlePlan planFor(const benchmark::State& state) {
    BattlePlan plan = makeBattlePlan(static_cast<int>(state.range(0)), kSeed);
    plan.continuousCollision = state.range(1) != 0;
    if (!plan.continuousCollision) plan.edgeBorder = kGameWallDepth;
    return plan;
}

/// The battle in plain Box2D, as one would write it without our runtime.
class RawBattle final : public b2ContactListener {
public:
    explicit RawBattle(const BattlePlan& plan) : m_world(b2Vec2(0.f, 0.f)) {
        m_world.SetContactListener(this);
        m_world.SetContinuousPhysics(plan.continuousCollision);
        add(edgeBoxDef(plan), {plan.visible.width / 2.f, plan.visible.height});
        for (int i = 0; i < 3; ++i) add(lineDef(plan, i), {plan.visible.width / 2.f, plan.lineY[i]});
        for (const Disc& d : plan.obstacles) add(obstacleDef(plan, d), d.position);
        for (const Disc& d : plan.bullets) {
            BodyDef def = bulletDef(plan, d);
            b2Vec2 v = toMetres(def.velocity);
            m_bullets.push_back({add(def, d.position), v.Length(), (1.f / v.Length()) * v});
        }
    }

    void step() {
        m_world.Step(PhysicsWorld::kStep, 8, 3);
        for (Bullet& b : m_bullets) {
            b2Vec2 v = b.body->GetLinearVelocity();
            float speed = v.Length();
            if (speed > 1e-4f) b.direction = (1.f / speed) * v;
            b.body->SetLinearVelocity(b.speed * b.direction);
        }
    }

    long begins = 0;
    long separates = 0;

private:
    struct Bullet {
        b2Body* body;
        float speed;
        b2Vec2 direction;
    };

    static int groupOf(b2Fixture* f) { return static_cast<int>(f->GetUserData().pointer); }

    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++separates; }
    void PreSolve(b2Contact* c, const b2Manifold*) override {
        if (!battlePairCollides(groupOf(c->GetFixtureA()), groupOf(c->GetFixtureB()))) c->SetEnabled(false);
    }

    b2Body* add(const BodyDef& def, Vec2 position) {
        return bench::createRawBody(m_world, def, position, def.velocity, 1.f, kBulletGroup);
    }

    b2World m_world;
    std::vector<Bullet> m_bullets;
};

void report(benchmark::State& state, long begins, long separates) {
    state.counters["begins/step"] = benchmark::Counter(static_cast<double>(begins) / kMeasuredSteps);
    state.counters["separates/step"] = benchmark::Counter(static_cast<double>(separates) / kMeasuredSteps);
}

void BM_BattleStep_Wrapper(benchmark::State& state) {
    Director& director = Director::instance();
    director.reset();
    RefPtr<Scene> scene = Scene::create();
    Battle battle = buildBattle(*scene, planFor(state));
    director.runScene(scene);
    for (int i = 0; i < kWarmUpSteps; ++i) battle.world->step(PhysicsWorld::kStep);
    const BattleCounts before = *battle.counts;
    for (auto _ : state) battle.world->step(PhysicsWorld::kStep);
    report(state, battle.counts->begins - before.begins, battle.counts->separates - before.separates);
    director.reset();
}

void BM_BattleStep_RawBox2D(benchmark::State& state) {
    RawBattle raw(planFor(state));
    for (int i = 0; i < kWarmUpSteps; ++i) raw.step();
    const long begins = raw.begins, separates = raw.separates;
    for (auto _ : state) raw.step();
    report(state, raw.begins - begins, raw.separates - separates);
}

/// Times `first` and `second` stepped one after the other, the one that goes
/// first changing every step: whichever runs first in a step measures slower
/// (by some 15 % at 100 bullets, the same world against itself), so a fixed
/// order would charge that to one side only. Adds each one's time to its total.
template <class First, class Second>
void stepInTurn(benchmark::State& state, First&& first, Second&& second,
                std::chrono::steady_clock::duration& firstTotal,
                std::chrono::steady_clock::duration& secondTotal) {
    using Clock = std::chrono::steady_clock;
    bool firstLeads = true;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (firstLeads)
            first();
        else
            second();
        const auto t1 = Clock::now();
        if (firstLeads)
            second();
        else
            first();
        const auto t2 = Clock::now();
        firstTotal += firstLeads ? t1 - t0 : t2 - t1;
        secondTotal += firstLeads ? t2 - t1 : t1 - t0;
        firstLeads = !firstLeads;
    }
}

/// Each side's time per step under its name, and the ratio of the first to the second.
void reportRatio(benchmark::State& state, const char* firstName, std::chrono::steady_clock::duration first,
                 const char* secondName, std::chrono::steady_clock::duration second) {
    auto us = [](std::chrono::steady_clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / kMeasuredSteps;
    };
    state.counters[firstName] = us(first);
    state.counters[secondName] = us(second);
    state.counters["ratio"] = us(first) / us(second);
}

/// Both worlds stepped in turn in one loop, so that the load of the machine
/// weighs on both alike; the ratio is ours over raw.
void BM_BattleStep_Interleaved(benchmark::State& state) {
    Director& director = Director::instance();
    director.reset();
    const BattlePlan plan = planFor(state);
    RefPtr<Scene> scene = Scene::create();
    Battle battle = buildBattle(*scene, plan);
    director.runScene(scene);
    RawBattle raw(plan);
    for (int i = 0; i < kWarmUpSteps; ++i) {
        battle.world->step(PhysicsWorld::kStep);
        raw.step();
    }
    std::chrono::steady_clock::duration ours{}, theirs{};
    stepInTurn(
        state, [&] { battle.world->step(PhysicsWorld::kStep); }, [&] { raw.step(); }, ours, theirs);
    reportRatio(state, "ours_us", ours, "raw_us", theirs);
    director.reset();
}

/// The method's own check: two copies of the raw battle, timed as the
/// interleaved run times ours against raw. Its ratio should read 1.
void BM_BattleStep_RawAgainstRaw(benchmark::State& state) {
    const BattlePlan plan = planFor(state);
    RawBattle a(plan), b(plan);
    for (int i = 0; i < kWarmUpSteps; ++i) {
        a.step();
        b.step();
    }
    std::chrono::steady_clock::duration first{}, second{};
    stepInTurn(
        state, [&] { a.step(); }, [&] { b.step(); }, first, second);
    reportRatio(state, "a_us", first, "b_us", second);
}

void bulletsAndContinuity(benchmark::internal::Benchmark* b) {
    b->ArgNames({"bullets", "ccd"});
    for (int ccd : {1, 0}) {
        for (int bullets : {100, 300, 1000}) b->Args({bullets, ccd});
    }
    b->Iterations(kMeasuredSteps)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_BattleStep_Wrapper)->Apply(bulletsAndContinuity);
BENCHMARK(BM_BattleStep_RawBox2D)->Apply(bulletsAndContinuity);
BENCHMARK(BM_BattleStep_Interleaved)->Apply(bulletsAndContinuity);
BENCHMARK(BM_BattleStep_RawAgainstRaw)->Apply(bulletsAndContinuity);

}  // namespace

BENCHMARK_MAIN();
