// One heavy battle frame of the game against the raw Box2D step of the same
// bodies, side by side in one loop; and two long battles that report how the
// battle went (kills, coins, game overs, bullets in flight, bullet speeds and
// how often the slowing rule fired).
//
// The game is booted headless once per process, as the hosts boot it (the
// registered application, the build's assets, the null renderer, no save).
// Every benchmark then clears the field, places its own lines and turrets and
// runs whole frames: timers and updates, actions, physics, and the visit of
// the scene that hands every visible node to the (null) renderer.
//
// Sections: allocation count · booting the game · the arena · the raw twin ·
// benchmarks
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "RawBody.h"
#include "base/Random.h"
#include "battle/BattleStats.h"
#include "battle/Bullet.h"
#include "battle/BulletFac.h"
#include "battle/CollideLine.h"
#include "battle/KindGroup.h"
#include "battle/Obstacle.h"
#include "battle/ObstacleFac.h"
#include "battle/ObstacleKinds.h"
#include "battle/ObstacleMgr.h"
#include "battle/PhysicsLayer.h"
#include "battle/Turret.h"
#include "battle/TurretMgr.h"
#include "data/User.h"
#include "board/TowerFoot.h"
#include "board/TowerFootMgr.h"
#include "game/GameData.h"
#include "game/HudLayer.h"
#include "game/GameMgr.h"
#include "game/LayerLibrary.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "game/ViewBase.h"
#include "game/ViewMgr.h"
#include "layout/PngImageSize.h"
#include "physics/PhysicsWorld.h"
#include "progress/LevelMgr.h"
#include "physics/detail/BodyImpl.h"
#include "physics/detail/Units.h"
#include "render/NullRenderer.h"
#include "scene/Application.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "store/FileReader.h"

// ------------------------------------------------------------ allocation count

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// The pair is malloc and free by construction; GCC cannot see that across the replacement.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

using sky::Vec2;
using sky::detail::BodyImpl;
using sky::detail::toMetres;

constexpr uint32_t kSeed = 7;
constexpr float kFrame = 1.f / 60.f;
constexpr float kTopLine = 1630.f, kWarningLine = 960.f, kBottomLine = 600.f;  // world y
constexpr float kTurretY = 700.f;

// ---------------------------------------------------------- booting the game

class Game {
public:
    static Game& get() {
        static Game game;
        return game;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) sky::Director::instance().step(kFrame);
    }
    const sky::NullRenderer& renderer() const { return m_renderer; }

private:
    Game() {
        sky::seedRandom(kSeed);
        sky::FileReader& files = sky::FileReader::shared();
        files.clearRoots();
        files.addRoot(SKY_ASSET_DIR);
        sky::installPngImageSizes(files);
        sky::Director& director = sky::Director::instance();
        director.reset();
        director.setFrameSize({1080.f, 1920.f});
        director.setDesignSize({1080.f, 1920.f});
        director.setRenderer(&m_renderer);
        m_app = sky::createApplication();
        m_lifecycle = std::make_unique<sky::AppLifecycle>(*m_app);
        m_lifecycle->launch();
        step();
    }

    sky::NullRenderer m_renderer;
    std::unique_ptr<sky::Application> m_app;
    std::unique_ptr<sky::AppLifecycle> m_lifecycle;
};

// ----------------------------------------------------------------- the arena

/// The field of one benchmark: no obstacles, bullets or front row of anyone
/// else's, the three lines at fixed heights, and the speed-up as asked.
class Arena {
public:
    explicit Arena(bool speedUp) {
        Game::get();
        sky::seedRandom(kSeed);  // every benchmark's battle draws alike, whatever ran before
        sky::Director::instance().getRunningScene()->unschedule("ObstacleCreate");
        ObstacleMgr::getIntance()->clear();
        BulletFac::getInstance()->clear();
        for (Turret* t : TurretMgr::getInstance()->getActiveTurrets()) TurretMgr::getInstance()->remFromActiveTowerFoot(t);
        sky::Node* scene = sky::Director::instance().getRunningScene();
        const float ys[3] = {kTopLine, kWarningLine, kBottomLine};
        for (int i = 0; i < 3; ++i) {
            m_markers[i] = sky::Node::create();
            m_markers[i]->setPosition(540.f, ys[i]);
            scene->addChild(m_markers[i]);
        }
        LayerLibrary::getPhysicsLayer()->addPhysicsLine(m_markers[0].get(), m_markers[1].get(), m_markers[2].get());
        GameData::getInstance()->speedUpFactor = speedUp ? 1.f : 0.f;
        GameData::getInstance()->bulletSpeedFactor = speedUp ? 1.f : 0.f;
        BattleStats::get().reset();
    }
    ~Arena() {
        for (const auto& t : m_turrets) {
            TurretMgr::getInstance()->remFromActiveTowerFoot(t.get());
            t->removeFromParent();
        }
        sky::Director::instance().getRunningScene()->unschedule("ObstacleCreate");
        ObstacleMgr::getIntance()->clear();
        BulletFac::getInstance()->clear();
        for (const auto& m : m_markers) m->removeFromParent();
    }

    /// `count` turrets of `level`, evenly along the front row.
    void addTurrets(int level, int count) {
        for (int i = 0; i < count; ++i) {
            sky::RefPtr<Turret> t = TurretMgr::getInstance()->creaTurret(level);
            t->setPosition(1080.f * (2 * i + 1) / (2.f * count), kTurretY);
            sky::Director::instance().getRunningScene()->addChild(t, 10);
            TurretMgr::getInstance()->addToActiveTowerFoot(t.get());
            m_turrets.push_back(t);
        }
    }

    /// `count` resting obstacles that never die, spread over the upper battle
    /// area without overlapping: the bullets ricochet among them for a while.
    void addObstacles(int count) {
        std::mt19937 random(kSeed);
        std::uniform_real_distribution<float> x(80.f, 1000.f), y(kBottomLine + 260.f, kTopLine - 80.f);
        std::uniform_real_distribution<float> scale(0.4f, 0.65f);
        std::vector<std::pair<Vec2, float>> placed;
        for (int tries = 0; static_cast<int>(placed.size()) < count; ++tries) {
            SKY_ASSERT(tries < 100000, "the obstacles do not fit the battle area");
            const Vec2 at{x(random), y(random)};
            const float r = 100.f * scale(random);
            bool free = true;
            for (const auto& [p, q] : placed) free = free && at.distance(p) > r + q + 30.f;
            if (!free) continue;
            placed.push_back({at, r});
            sky::RefPtr<Obstacle> o = makeObstacle(1 + static_cast<int>(placed.size()) % 6);
            ObstacleInfo info;
            info.type = 1;
            info.scale = r / 100.f;
            info.life = BigNum("1000000000000000000000000000000");
            o->setInfo(info);
            o->setPosition(at);
            o->active();
            ObstacleMgr::getIntance()->receiveNewObstacles({o});
            ObstacleMgr::getIntance()->obstacleInBattle(o.get());
        }
    }

    /// Fires extra bullets of the front row's kind from the row's height, in
    /// random directions up to 50 degrees off straight up, until `count` fly.
    void topUpBullets(size_t count) {
        std::uniform_real_distribution<float> x(120.f, 960.f), angle(-0.87f, 0.87f);
        const TurretInfo& info = m_turrets.front()->getInfo();
        PhysicsLayer* layer = LayerLibrary::getPhysicsLayer();
        while (BulletFac::getInstance()->getLiveBullets().size() < count) {
            sky::RefPtr<Bullet> b =
                BulletFac::getInstance()->createBullet(info.bulletId, angle(m_random), info.attack, info.level);
            if (!b->getParent()) layer->addChild(b);
            b->setPosition(layer->convertToNodeSpace({x(m_random), kTurretY + 50.f}));
            b->launch();
        }
    }

private:
    sky::RefPtr<sky::Node> m_markers[3];
    std::vector<sky::RefPtr<Turret>> m_turrets;
    std::mt19937 m_random{kSeed};
};

// -------------------------------------------------------------- the raw twin

/// The same bodies as the game's world at one moment, in plain Box2D, and the
/// battle's rules as one would write them there: the lines let everything
/// through, bullets never touch bullets, bullets keep their speed, and a bullet
/// that leaves the band is fired again from the front row (moved, as a plain
/// Box2D game would, where the game recycles it and launches another).
class RawTwin {
public:
    RawTwin() : m_world(b2Vec2(0.f, 0.f)) {
        m_listener.keepSpeeds = Bullet::KEEPSPEED;
        m_world.SetContactListener(&m_listener);
        m_world.SetContinuousPhysics(false);  // as the game's world runs
        sky::Node* scene = sky::Director::instance().getRunningScene();
        add(*scene->getChildByName("physicsEdge"));
        PhysicsLayer* layer = LayerLibrary::getPhysicsLayer();
        for (int i = 0; i < 3; ++i) add(*layer->getLine(i));
        for (Obstacle* o : ObstacleMgr::getIntance()->getBattleObstacles()) add(*o);
        for (Bullet* b : BulletFac::getInstance()->getLiveBullets()) add(*b);
    }

    void step() {
        m_world.Step(sky::PhysicsWorld::kStep, 8, 3);
        const float top = toMetres(kTopLine), bottom = toMetres(kBottomLine);
        for (Kept& k : m_kept) {
            const float y = k.body->GetPosition().y;
            if (y > top || y <= bottom) {
                const float a = m_angle(m_random);
                k.direction = b2Vec2(std::sin(a), std::cos(a));
                k.body->SetTransform(toMetres(Vec2{m_x(m_random), kTurretY + 50.f}), 0.f);
                k.body->SetLinearVelocity(k.speed * k.direction);
                continue;
            }
            if (!m_listener.keepSpeeds) continue;
            const b2Vec2 v = k.body->GetLinearVelocity();
            const float speed = v.Length();
            if (speed > 1e-4f) k.direction = (1.f / speed) * v;
            k.body->SetLinearVelocity(k.speed * k.direction);
        }
    }
    size_t bodies() const { return static_cast<size_t>(m_world.GetBodyCount()); }

private:
    struct Kept {
        b2Body* body;
        float speed;
        b2Vec2 direction;
    };
    struct Listener : b2ContactListener {
        bool keepSpeeds = true;
        static int group(b2Fixture* f) { return static_cast<int>(f->GetUserData().pointer); }
        void PreSolve(b2Contact* c, const b2Manifold*) override {
            const int a = group(c->GetFixtureA()), b = group(c->GetFixtureB());
            if (a >= BottomLineGroup || b >= BottomLineGroup) c->SetEnabled(false);
        }
    };

    void add(const sky::Node& node) {
        const BodyImpl& impl = BodyImpl::of(*static_cast<sky::PhysicsBody*>(node.getPhysicsBody()));
        const sky::BodyDef& def = impl.def;
        const Vec2 at = node.getParent()->convertToWorldSpace(node.getPosition());
        const float scale = node.getScaleX();
        b2Body* body = bench::createRawBody(m_world, def, at, impl.velocity(), scale, BulletGroup);
        if (def.group == BulletGroup) {
            const b2Vec2 v = body->GetLinearVelocity();
            const float speed = v.Length();
            m_kept.push_back({body, speed, speed > 0.f ? (1.f / speed) * v : b2Vec2(0.f, 1.f)});
        }
    }

    b2World m_world;
    Listener m_listener;
    std::vector<Kept> m_kept;
    std::mt19937 m_random{kSeed};
    std::uniform_real_distribution<float> m_x{120.f, 960.f}, m_angle{-0.87f, 0.87f};
};

/// The game's work in one timed frame.
struct FrameWork {
    uint64_t shots = 0, hits = 0;
};

/// With SKY_FRAME_LOG set to a file's path, every timed heavy frame is added to
/// that file as a line "variant frame ours_us raw_us shots hits". The battle is
/// seeded, so separate runs play the same frames: bench/quiet_frames.py keeps
/// each frame's fastest time over several runs, which leaves out the moments
/// another tenant of the machine slowed it, and reads the percentiles of that.
void appendFrameLog(int variant, const std::vector<double>& ours, const std::vector<double>& raw,
                    const std::vector<FrameWork>& work) {
    const char* path = std::getenv("SKY_FRAME_LOG");
    if (!path || !*path) return;
    std::ofstream out(path, std::ios::app);
    for (size_t i = 0; i < ours.size(); ++i)
        out << variant << ' ' << i << ' ' << ours[i] << ' ' << raw[i] << ' ' << work[i].shots << ' ' << work[i].hits
            << '\n';
    if (!out) std::fprintf(stderr, "battle_bench: could not write the frame log to %s\n", path);
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// ---------------------------------------------------------------- benchmarks

/// Five level-50 turrets of two guns each, the speed-up on, 30 obstacles and
/// about 300 bullets in flight: one whole game frame (ours) against one step of
/// the same bodies in Box2D (raw), taken in turn so that the machine's load
/// weighs on both alike. The turrets alone keep some 20 bullets up (they leave
/// the band within a second), so each frame first fires extra bullets from the
/// front row to make up 300, inside the timing, as the raw twin, built from the
/// game's bodies after the warm-up, keeps its 300 by firing its leavers again
/// inside its step. Ours also visits the scene for the null renderer, as every
/// real frame does.
///
/// With arg 1 the HUD shows a spark for each hit, as in the game; with 0 no
/// spark is ever started. Both variants play the same battle from the same
/// seed, so the difference between them is the sparks' cost.
void BM_HeavyBattleFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr size_t kBullets = 300;
    const bool sparks = state.range(0) != 0;
    Game::get();  // the HUD exists only once the game has booted, even when this runs first
    VexObserver* hud = ViewMgr::getInstance()->getViewFromCache(HudView);
    if (!sparks) GameSubject::getInstance()->removeObserver(GameEvent::BulletHit, hud);
    {
        Arena arena(true);
        arena.addObstacles(30);
        arena.addTurrets(50, 5);
        for (int i = 0; i < 240; ++i) {  // warm-up: the pool fills, every path runs once
            arena.topUpBullets(kBullets);
            Game::get().step();
        }
        arena.topUpBullets(kBullets);
        RawTwin raw;
        for (int i = 0; i < 240; ++i) raw.step();
        // The game sat out the twin's warm-up, and its first frames after it
        // would wait on memory the twin pushed out of the caches.
        for (int i = 0; i < 10; ++i) {
            arena.topUpBullets(kBullets);
            Game::get().step();
            raw.step();
        }
        std::vector<double> ours, theirs;
        double inFlight = 0.0;
        long allocations = 0;
        const uint64_t shots = BattleStats::get().shots;
        const uint64_t hits = BattleStats::get().hits;
        // Whichever goes first in a frame measures slower (physics_bench's
        // RawAgainstRaw shows it), so ours and raw take turns to lead.
        auto us = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
        std::vector<FrameWork> work;
        work.reserve(static_cast<size_t>(state.max_iterations));
        auto frame = [&] {
            const FrameWork before{BattleStats::get().shots, BattleStats::get().hits};
            g_allocations = 0;
            g_counting = true;
            const auto t0 = Clock::now();
            arena.topUpBullets(kBullets);
            Game::get().step();
            const auto t1 = Clock::now();
            g_counting = false;
            allocations += g_allocations;
            ours.push_back(us(t1 - t0));
            work.push_back({BattleStats::get().shots - before.shots, BattleStats::get().hits - before.hits});
        };
        auto rawStep = [&] {
            const auto t0 = Clock::now();
            raw.step();
            theirs.push_back(us(Clock::now() - t0));
        };
        bool oursLeads = true;
        for (auto _ : state) {
            if (oursLeads) {
                frame();
                rawStep();
            } else {
                rawStep();
                frame();
            }
            oursLeads = !oursLeads;
            inFlight += static_cast<double>(BulletFac::getInstance()->getLiveBullets().size());
        }
        const double n = static_cast<double>(ours.size());
        state.counters["ours_p50_us"] = percentile(ours, 0.5);
        state.counters["ours_p99_us"] = percentile(ours, 0.99);
        state.counters["raw_p50_us"] = percentile(theirs, 0.5);
        state.counters["raw_p99_us"] = percentile(theirs, 0.99);
        state.counters["ratio_p50"] = percentile(ours, 0.5) / percentile(theirs, 0.5);
        state.counters["in_flight"] = inFlight / n;
        state.counters["raw_bodies"] = static_cast<double>(raw.bodies());
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
        state.counters["bullets_per_frame"] = static_cast<double>(BattleStats::get().shots - shots) / n;
        state.counters["hits_per_frame"] = static_cast<double>(BattleStats::get().hits - hits) / n;
        appendFrameLog(sparks ? 1 : 0, ours, theirs, work);
    }
    if (!sparks) GameSubject::getInstance()->addObserver(GameEvent::BulletHit, hud);
}
BENCHMARK(BM_HeavyBattleFrame)->Arg(1)->Arg(0)->Iterations(1800)->Unit(benchmark::kMicrosecond);

/// One game frame, and the allocations it made.
long stepCountingAllocations() {
    g_allocations = 0;
    g_counting = true;
    Game::get().step();
    g_counting = false;
    return g_allocations;
}

/// Firing alone: a front row of level-50 turrets with the speed-up, shooting
/// into an empty sky, once the pool is warm. A shot should allocate nothing.
void BM_ShotsIntoEmptySky(benchmark::State& state) {
    Arena arena(true);
    arena.addTurrets(50, 5);
    for (Turret* t : TurretMgr::getInstance()->getActiveTurrets()) t->changeOperateType(OperateType::Manual);
    Game::get().step(600);  // warm-up: every bullet the row needs exists
    const uint64_t shots = BattleStats::get().shots;
    long allocations = 0;
    for (auto _ : state) allocations += stepCountingAllocations();
    const double fired = static_cast<double>(BattleStats::get().shots - shots);
    state.counters["shots"] = fired;
    state.counters["allocs_per_shot"] = fired > 0 ? static_cast<double>(allocations) / fired : 0.0;
}
BENCHMARK(BM_ShotsIntoEmptySky)->Iterations(1200)->Unit(benchmark::kMicrosecond);

/// A popup or page on screen over a quiet field: once its opening has played,
/// a frame should allocate nothing either. Arg: the view's id.
void BM_FrameWithAViewOpen(benchmark::State& state) {
    const int view = static_cast<int>(state.range(0));
    Arena arena(false);
    ViewMgr::getInstance()->addView(view);
    Game::get().step(120);  // the opening animation ends, first-time work is done
    ViewBase* top = ViewMgr::getInstance()->getTopView();
    if (!top || top->getTag() != view) {
        state.SkipWithError("the view did not open");
        return;
    }
    long allocations = 0;
    const uint64_t images = Game::get().renderer().counts().images;
    const uint64_t texts = Game::get().renderer().counts().texts;
    for (auto _ : state) allocations += stepCountingAllocations();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["images_per_frame"] =
        static_cast<double>(Game::get().renderer().counts().images - images) / frames;
    state.counters["texts_per_frame"] =
        static_cast<double>(Game::get().renderer().counts().texts - texts) / frames;
    ViewMgr::getInstance()->remView(view);
    Game::get().step(60);
}
BENCHMARK(BM_FrameWithAViewOpen)
    ->ArgName("view")
    ->Arg(ShopView)
    ->Arg(SignInView)
    ->Arg(TurretUpgradeView)
    ->Arg(MoneyBoxView)
    ->Arg(SetView)
    ->Arg(CellTurretView)
    ->Arg(StarBuyView)
    ->Arg(LevelUpgradeView)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

// How a long battle went: kills, game overs, bullets, and what the player
// gained since `coins` and `exp` were read.
void reportBattle(benchmark::State& state, const User& user, const BigNum& coins, int exp) {
    const BattleStats& s = BattleStats::get();
    state.counters["kills"] = static_cast<double>(s.kills);
    state.counters["game_overs"] = static_cast<double>(s.gameOvers);
    state.counters["peak_in_flight"] = static_cast<double>(s.peakInFlight);
    state.counters["shots"] = static_cast<double>(s.shots);
    state.counters["slowed"] = static_cast<double>(s.slowedRecycles);
    state.counters["coins_gained"] = std::stod((user.getCoin() - coins).getValueStr());
    state.counters["exp_gained"] = user.getCurExepressValue() - exp;
    state.SetLabel(s.summary());
}

/// A long battle as the game plays it: obstacles of the player's level fall
/// and spawn by the generator, the front row fights. Reports the battle's figures.
void runLongBattle(benchmark::State& state, int turretLevel, int turrets, const char* obstacleSet, bool keepSpeed) {
    const bool gameKeepsSpeed = Bullet::KEEPSPEED;
    Bullet::KEEPSPEED = keepSpeed;
    const double seconds = static_cast<double>(state.range(0));
    for (auto _ : state) {
        Arena arena(false);
        const User& user = *GameMgr::getInstance()->getUser();
        const BigNum coins = user.getCoin();
        const int exp = user.getCurExepressValue();
        arena.addTurrets(turretLevel, turrets);
        ObstacleFac::getIntance()->updateConfig(obstacleSet);
        ObstacleMgr::getIntance()->start();
        const int frames = static_cast<int>(seconds * 60.0);
        for (int f = 1; f <= frames; ++f) {
            Game::get().step();
            if (f % 60 == 0) BattleStats::get().sampleSpeeds();
        }
        reportBattle(state, user, coins, exp);
        const BattleStats& s = BattleStats::get();
        state.counters["speed_min"] = s.speedMinRatio;
        state.counters["speed_max"] = s.speedMaxRatio;
        state.counters["within_1pct"] = s.speedSamples ? static_cast<double>(s.speedWithinPercent) / s.speedSamples : 0.0;
    }
    Bullet::KEEPSPEED = gameKeepsSpeed;
}

/// The game as it plays: two level-5 turrets on the board's first two active
/// slots, the HUD's lines, the player's level (1) choosing the obstacles, five
/// minutes of game time.
void BM_LongBattle_TwoLevelFive(benchmark::State& state) {
    for (auto _ : state) {
        { Arena clearing(false); }
        HudLayer* hud = LayerLibrary::getHudLayer();
        LayerLibrary::getPhysicsLayer()->addPhysicsLine(hud->getPhysicsLine(0), hud->getPhysicsLine(1),
                                                        hud->getPhysicsLine(2));
        const User& user = *GameMgr::getInstance()->getUser();
        const BigNum coins = user.getCoin();
        const int exp = user.getCurExepressValue();
        std::vector<TowerFoot*> front;
        for (TowerFoot* slot : TowerFootMgr::getInstance()->getAllTowerFoot())
            if (slot->getType() == TowerFootType::Active && slot->isEmpty() && front.size() < 2) front.push_back(slot);
        for (TowerFoot* slot : front) slot->addItem(TurretMgr::getInstance()->creaTurret(5).get(), false);
        LevelMgr::getInstance()->readConfig();
        ObstacleMgr::getIntance()->start();
        BattleStats::get().reset();
        const int frames = static_cast<int>(state.range(0)) * 60;
        for (int f = 1; f <= frames; ++f) {
            Game::get().step();
            if (f % 60 == 0) BattleStats::get().sampleSpeeds();
        }
        reportBattle(state, user, coins, exp);
        for (TowerFoot* slot : front) slot->remItem();
        sky::Director::instance().getRunningScene()->unschedule("ObstacleCreate");
        ObstacleMgr::getIntance()->clear();
        BulletFac::getInstance()->clear();
    }
}
BENCHMARK(BM_LongBattle_TwoLevelFive)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);

/// A full front row against a tough set: many bounces per bullet, with and
/// without the kept speed, to see whether the solver bleeds speed.
void BM_LongBattle_Bounces(benchmark::State& state) {
    runLongBattle(state, 22, 5, "25", state.range(1) != 0);
}
BENCHMARK(BM_LongBattle_Bounces)->Args({300, 0})->Args({300, 1})->Iterations(1)->Unit(benchmark::kMillisecond);

/// Does the solver itself bleed speed? Bullets without the kept speed among
/// 30 resting obstacles (which cannot give or take speed the way falling ones
/// do) for two minutes: the spread of their speeds is the solver's own.
void BM_SolverSpeedBleed(benchmark::State& state) {
    const bool gameKeepsSpeed = Bullet::KEEPSPEED;
    Bullet::KEEPSPEED = false;
    for (auto _ : state) {
        Arena arena(false);
        arena.addObstacles(30);
        arena.addTurrets(22, 5);
        for (int f = 1; f <= 120 * 60; ++f) {
            Game::get().step();
            if (f % 60 == 0) BattleStats::get().sampleSpeeds();
        }
        const BattleStats& s = BattleStats::get();
        state.counters["speed_min"] = s.speedMinRatio;
        state.counters["speed_max"] = s.speedMaxRatio;
        state.counters["slowed"] = static_cast<double>(s.slowedRecycles);
        state.counters["shots"] = static_cast<double>(s.shots);
        state.counters["hits"] = static_cast<double>(s.hits);
    }
    Bullet::KEEPSPEED = gameKeepsSpeed;
}
BENCHMARK(BM_SolverSpeedBleed)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
