// The battle's physics as one scene for tests and benchmarks: a 1080 x 2H edge
// box, three static lines, 30 falling circle obstacles and any number of small
// bullets, with the game's groups, masses and materials. The plan is plain data
// so that the benchmark can build the very same bodies in raw Box2D.
//
// Thread rule: game thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "physics/PhysicsBody.h"

namespace sky {
class Node;
class PhysicsWorld;
class Scene;
}  // namespace sky

namespace sky::testing {

/// The game's kind groups.
enum BattleGroup : int {
    kEdgeGroup = 0,
    kBulletGroup = 1,
    kObstacleGroup = 2,
    kBottomLineGroup = 3,
    kTopLineGroup = 4,
    kWarningLineGroup = 5,
};

/// A circle to place: centre (px), velocity (px/s), radius (px).
struct Disc {
    Vec2 position;
    Vec2 velocity;
    float radius = 0.f;
};

struct BattlePlan {
    Size visible{1080.f, 1920.f};
    float edgeBorder = 20.f;
    float lineHeight = 30.f;
    /// World y of each line and its group: bottom, warning, top.
    float lineY[3] = {480.f, 720.f, 1680.f};
    int lineGroup[3] = {kBottomLineGroup, kWarningLineGroup, kTopLineGroup};
    float bulletMass = 1000.f;
    float obstacleMass = 999999999.f;
    bool bulletsKeepSpeed = true;
    /// The world's continuous collision. Without it the walls must be deeper
    /// than a bullet travels in a step plus its size (see WorldDef).
    bool continuousCollision = true;
    std::vector<Disc> obstacles;
    std::vector<Disc> bullets;
};

/// 30 obstacles of radius 60 to 120 px spread over the edge box, falling one
/// screen height in 27.2 s with a small sideways drift, and `bullets` bullets of
/// radius 10 px at 900 to 1800 px/s in every direction, clear of the obstacles.
/// The same seed gives the same plan.
BattlePlan makeBattlePlan(int bullets, uint32_t seed);

/// The battle's rule for begin: lines let everything through, all else collides.
bool battlePairCollides(int groupA, int groupB);

BodyDef edgeBoxDef(const BattlePlan& plan);
BodyDef lineDef(const BattlePlan& plan, int line);
BodyDef obstacleDef(const BattlePlan& plan, const Disc& disc);
BodyDef bulletDef(const BattlePlan& plan, const Disc& disc);

struct BattleCounts {
    long begins = 0;
    long separates = 0;
};

struct Battle {
    PhysicsWorld* world = nullptr;
    RefPtr<Node> edge;   ///< on the scene, centred on the box
    RefPtr<Node> layer;  ///< full-screen at the origin: lines, obstacles, bullets
    std::vector<RefPtr<Node>> lines, obstacles, bullets;
    std::shared_ptr<BattleCounts> counts = std::make_shared<BattleCounts>();
};

/// Adds a world without gravity to `scene` and builds the plan into it, in the
/// order edge box, lines, obstacles, bullets. Bullets never touch bullets, every
/// begin and separate is counted, and begin answers battlePairCollides. The
/// bodies join when the scene runs.
Battle buildBattle(Scene& scene, const BattlePlan& plan);

}  // namespace sky::testing
