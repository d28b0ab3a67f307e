/*
 * Turns a seed and a bullet count into a battle scene in two stages. The plan stage draws
 * obstacles and then bullets from one random generator into plain data, touching no scene. The
 * build stage turns that data into body definitions through the shared material and hangs the
 * nodes in the scene. Obstacles must be placed before bullets, because each bullet position is
 * tested against the finished obstacle list.
 */
#include "physics/testing/BattleScene.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "physics/PhysicsWorld.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace sky::testing {

namespace {

// Must not exceed kColumns * kRows (32), because each obstacle takes its own entry of the shuffled
// cell list.
constexpr int kObstacles = 30;
constexpr int kColumns = 4, kRows = 8;
constexpr float kBulletRadius = 10.f;
constexpr float kPi = 3.14159265358979f;

/// The game's bodies: no friction, elastic at any angle, no gravity or damping.
BodyDef battleMaterial(int group) {
    BodyDef def;
    def.friction = 0.f;
    def.restitution = 1.f;
    // Box2D drops the bounce when the approach speed along the contact normal is below the
    // threshold. At zero, a bullet grazing a wall still bounces instead of sliding along it.
    def.restitutionThreshold = 0.f;
    def.gravityEnabled = false;
    def.group = group;
    def.contactTestMask = 1;
    return def;
}

RefPtr<Node> nodeAt(Vec2 position, const BodyDef& def) {
    RefPtr<Node> node = Node::create();
    node->setPosition(position);
    node->setPhysicsBody(PhysicsBody::create(def));
    return node;
}

}  // namespace

BattlePlan makeBattlePlan(int bullets, uint32_t seed) {
    BattlePlan plan;
    std::mt19937 rng(seed);
    // Each call advances the shared generator, so adding, removing or reordering calls changes
    // everything drawn afterwards for the same seed.
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    const float inner = plan.edgeBorder / 2.f;  // the walls' inner faces
    const float width = plan.visible.width - 2.f * inner;
    const float height = 2.f * plan.visible.height - 2.f * inner;
    const float cellW = width / kColumns, cellH = height / kRows;

    // A jittered grid keeps obstacles apart at the start; two cells stay empty.
    std::vector<int> cells(kColumns * kRows);
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<int>(i);
    std::shuffle(cells.begin(), cells.end(), rng);
    // World y points up, so falling is negative: 1920 / 27.2 gives about -70.6 px/s.
    const float fall = -plan.visible.height / 27.2f;
    for (int i = 0; i < kObstacles; ++i) {
        Disc d;
        d.radius = uniform(60.f, 120.f);
        // The cell number splits into column and row. With the default plan cells are 265 x 477.5
        // px, so cell 13 is column 1, row 3, centred at (407.5, 1681.25).
        const float cx = inner + (static_cast<float>(cells[i] % kColumns) + 0.5f) * cellW;
        const float cy = inner + (static_cast<float>(cells[i] / kColumns) + 0.5f) * cellH;
        // The jitter range keeps the circle 2 px inside its cell, so neighbours start at least 4
        // px apart. It must not go negative: the largest radius, 120, leaves 132.5 - 120 - 2 =
        // 10.5 px sideways, so larger radii or more columns soon break it.
        const float jx = cellW / 2.f - d.radius - 2.f, jy = cellH / 2.f - d.radius - 2.f;
        d.position = {cx + uniform(-jx, jx), cy + uniform(-jy, jy)};
        // Truncation gives whole sideways speeds, -7.8 becoming -7, and anything between -1 and 1
        // falls straight down.
        d.velocity = {std::trunc(uniform(-20.f, 20.f)), fall};
        plan.obstacles.push_back(d);
    }

    // A bullet's centre stays two radii from the walls' inner faces, which leaves one radius (10
    // px) of free space.
    const float margin = inner + 2.f * kBulletRadius;
    // Rejection sampling: a position too near an obstacle is dropped and drawn again, so the loop
    // ends only if free room exists. Even with 30 obstacles of radius 120, under half of the area
    // is refused. A count of zero or less adds no bullets.
    while (static_cast<int>(plan.bullets.size()) < bullets) {
        Disc d;
        d.radius = kBulletRadius;
        d.position = {uniform(margin, plan.visible.width - margin),
                      uniform(margin, 2.f * plan.visible.height - margin)};
        // Only obstacles are checked. Bullets may overlap each other at the start, which is
        // harmless because buildBattle keeps their group from touching itself.
        bool clear = std::none_of(plan.obstacles.begin(), plan.obstacles.end(), [&d](const Disc& o) {
            return o.position.distance(d.position) < o.radius + d.radius + 4.f;
        });
        if (!clear) continue;
        const float angle = uniform(0.f, 2.f * kPi), speed = uniform(900.f, 1800.f);
        d.velocity = {speed * std::cos(angle), speed * std::sin(angle)};
        plan.bullets.push_back(d);
    }
    return plan;
}

bool battlePairCollides(int groupA, int groupB) {
    // One line in the pair is enough to let it through, whichever side it is on.
    auto isLine = [](int g) { return g == kBottomLineGroup || g == kTopLineGroup || g == kWarningLineGroup; };
    return !isLine(groupA) && !isLine(groupB);
}

BodyDef edgeBoxDef(const BattlePlan& plan) {
    BodyDef def = battleMaterial(kEdgeGroup);
    def.type = BodyType::Static;
    def.shape = Shape::edgeBox({plan.visible.width, 2.f * plan.visible.height}, plan.edgeBorder);
    return def;
}

BodyDef lineDef(const BattlePlan& plan, int line) {
    // `line` indexes the plan's arrays, not the group enum: 1 is the warning line, whose group is
    // 5. It must be 0 to 2.
    BodyDef def = battleMaterial(plan.lineGroup[line]);
    def.type = BodyType::Static;
    def.shape = Shape::box({plan.visible.width, plan.lineHeight});
    return def;
}

BodyDef obstacleDef(const BattlePlan& plan, const Disc& disc) {
    BodyDef def = battleMaterial(kObstacleGroup);
    def.shape = Shape::circle(disc.radius);
    // With the default masses an obstacle is about a million times heavier than a bullet, so hits
    // hardly disturb its fall.
    def.mass = plan.obstacleMass;
    def.rotationLocked = true;
    def.velocity = disc.velocity;
    return def;
}

BodyDef bulletDef(const BattlePlan& plan, const Disc& disc) {
    BodyDef def = battleMaterial(kBulletGroup);
    def.shape = Shape::circle(disc.radius);
    def.mass = plan.bulletMass;
    def.rotationLocked = true;
    def.keepSpeed = plan.bulletsKeepSpeed;
    def.velocity = disc.velocity;
    return def;
}

Battle buildBattle(Scene& scene, const BattlePlan& plan) {
    Battle battle;
    WorldDef worldDef;
    worldDef.gravity = {};
    worldDef.continuousCollision = plan.continuousCollision;
    // The scene owns the world; Battle keeps a plain pointer that is valid only while the scene
    // holds that system.
    battle.world = static_cast<PhysicsWorld*>(scene.addSystem(std::make_unique<PhysicsWorld>(worldDef)));
    battle.world->setGroupsNeverTouch(kBulletGroup, kBulletGroup);
    // The listener holds its own share of the counters, so they outlive the Battle if the world is
    // still running.
    std::shared_ptr<BattleCounts> counts = battle.counts;
    ContactListener listener;
    listener.onBegin = [counts](Contact& c) {
        // Counted before the answer, so bodies passing through a line add to the begins as well.
        ++counts->begins;
        return battlePairCollides(c.getGroupA(), c.getGroupB());
    };
    listener.onSeparate = [counts](Contact&) { ++counts->separates; };
    battle.world->setContactListener(std::move(listener));

    // The box is two screens high, so its centre lies at one full screen height: (540, 1920) by
    // default.
    battle.edge = nodeAt({plan.visible.width / 2.f, plan.visible.height}, edgeBoxDef(plan));
    scene.addChild(battle.edge);
    battle.layer = Node::create();
    scene.addChild(battle.layer);
    for (int i = 0; i < 3; ++i) {
        battle.lines.push_back(nodeAt({plan.visible.width / 2.f, plan.lineY[i]}, lineDef(plan, i)));
        battle.layer->addChild(battle.lines.back());
    }
    for (const Disc& d : plan.obstacles) {
        battle.obstacles.push_back(nodeAt(d.position, obstacleDef(plan, d)));
        battle.layer->addChild(battle.obstacles.back());
    }
    for (const Disc& d : plan.bullets) {
        battle.bullets.push_back(nodeAt(d.position, bulletDef(plan, d)));
        battle.layer->addChild(battle.bullets.back());
    }
    return battle;
}

}  // namespace sky::testing
