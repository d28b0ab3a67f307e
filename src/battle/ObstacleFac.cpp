// Sections: configuration · ticks · records · spawn spots
#include "battle/ObstacleFac.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "base/Random.h"
#include "battle/BattleStats.h"
#include "battle/Bullet.h"
#include "battle/ConfigRead.h"
#include "battle/Obstacle.h"
#include "battle/ObstacleKinds.h"
#include "battle/ObstacleMgr.h"
#include "data/ConfigFile.h"
#include "game/GameData.h"
#include "game/MathUtils.h"
#include "scene/Director.h"
#include "scene/Scene.h"

using namespace battle_config;

namespace {
// Turns the active configuration row into falling obstacles. Each tick adds the refresh rate to an
// accumulator and tries to make one obstacle per whole unit: createObstacle draws a record, builds
// its look, asks getIdlePos for a spot and activates it, and the batch goes to ObstacleMgr. The
// manager's waiting list feeds back into placement, since getIdlePos keeps clear of what still
// waits. init must have read the rows before updateConfig can select one.
const char* const kTimerName = "ObstacleCreate";
constexpr int kTypes = 6;
constexpr int kStarType = -1;

// u in [0, 1) from one 32-bit draw.
double unitDraw() {
    // A double holds each 32-bit value exactly, so the largest draw, 4294967295, stays below 1; a
    // float would round it up to 1.
    return static_cast<double>(sky::randomEngine()()) / 4294967296.0;
}
}  // namespace

ObstacleFac* ObstacleFac::getIntance() {
    static ObstacleFac* const instance = new ObstacleFac();
    return instance;
}

// ------------------------------------------------------------- configuration

void ObstacleFac::init() {
    readConfigFile("Obstacle.json", m_doc);
}

// The first row with the id wins. The accumulator is left alone, so a change of row keeps the
// fraction of an obstacle already earned.
void ObstacleFac::updateConfig(const std::string& id) {
    if (!m_doc.IsArray()) return;
    for (const rapidjson::Value& row : m_doc.GetArray()) {
        if (readString(row, "id") != id) continue;
        m_id = id;
        m_refreshRate = std::clamp(readFloat(row, "refreshRate"), 0.f, MAXREFRESHRATE);
        m_minDia = readFloat(row, "minDia");
        m_maxDia = readFloat(row, "maxDia");
        m_minLife = readBigNum(row, "minLife");
        m_maxLife = readBigNum(row, "maxLife");
        m_star = readFloat(row, "star");
        m_exp = readInt(row, "exp");
        m_rewardCoin = readBigNum(row, "rewardCoin");
        return;
    }
}

// --------------------------------------------------------------------- ticks

void ObstacleFac::start() {
    sky::Scene* scene = sky::Director::instance().getRunningScene();
    SKY_ASSERT(scene, "the obstacle generator starts with the running game scene");
    scene->unschedule(kTimerName);
    scene->schedule(
        kTimerName, [this](float dt) { scheduleCallBack(dt); }, SPAWNINTERVAL);
    scheduleCallBack(0.f);
}

void ObstacleFac::scheduleCallBack(float) {
    // Leaving before the addition means paused time earns nothing, so no burst follows a resume.
    if (GameData::getInstance()->gameState == Paused) return;
    // At rate 0.4 each tick adds 40: from the initial 100 the sums are 140, 80, 120, 60 and 100,
    // so ticks one, three and five make one obstacle each.
    m_accumulator += std::lround(m_refreshRate * 100.f);
    if (m_accumulator < 100) {
        if (!m_firstCreate) return;
        m_accumulator = 100;
        m_firstCreate = false;
    }
    const int count = static_cast<int>(m_accumulator / 100);
    // Paid before anything is made, so an obstacle that finds no room is dropped, not retried on
    // the next tick.
    m_accumulator -= 100L * count;
    std::vector<sky::RefPtr<Obstacle>> made;
    for (int i = 0; i < count; ++i)
        if (sky::RefPtr<Obstacle> o = createObstacle()) made.push_back(o);
    if (!made.empty()) ObstacleMgr::getIntance()->receiveNewObstacles(made);
}

// ------------------------------------------------------------------- records

ObstacleInfo ObstacleFac::getObstacleInfo() const {
    ObstacleInfo info;
    info.isStar = MathUtils::probability(m_star);
    info.type = info.isStar ? kStarType : std::uniform_int_distribution<int>(1, kTypes)(sky::randomEngine());
    const double u = unitDraw();
    const double low = m_minDia * 100.f, high = m_maxDia * 100.f;
    // Truncated to two decimals: a range of 0.8 to 1.5 with u = 0.5 gives 115, then 1.15.
    info.scale = static_cast<float>(std::trunc(low + (high - low) * u) / 100.0);
    info.life = BigNum::random(m_minLife, m_maxLife);
    info.velocity = {static_cast<float>(std::trunc(MINDRIFT + (MAXDRIFT - MINDRIFT) * unitDraw())), 0.f};
    info.exp = m_exp;
    info.rewardCoin = m_rewardCoin;
    return info;
}

sky::RefPtr<Obstacle> ObstacleFac::createObstacle() {
    ObstacleInfo info = getObstacleInfo();
    sky::RefPtr<Obstacle> obstacle = makeObstacle(info.type);
    if (!obstacle) return nullptr;
    sky::Vec2 position;
    // The radius comes from the loaded layout, so the obstacle must exist before its spot is
    // sought. A failed search still uses up a lane.
    if (!getIdlePos(obstacle->getObstacleHeight(), position)) {
        ++BattleStats::get().spawnsWithoutRoom;
        return nullptr;
    }
    // Set before setInfo, which stores the record. A visible height of 1920 gives about -70.6
    // px/s.
    info.velocity.y = -sky::Director::instance().getVisibleSize().height / FALLTIME;
    obstacle->setInfo(info);
    obstacle->setPosition(position);
    obstacle->active();
    ++BattleStats::get().spawned;
    return obstacle;
}

// --------------------------------------------------------------- spawn spots

int ObstacleFac::nextLane() {
    std::mt19937& random = sky::randomEngine();
    int* lanes = RANGEINDEX;
    if (lanes[0] == -1) {
        lanes[0] = std::uniform_int_distribution<int>(0, 2)(random);
        return lanes[0];
    }
    if (lanes[1] == -1) {
        const int pick = std::uniform_int_distribution<int>(0, 1)(random);
        // The two lanes other than the first, in order.
        const int other[2] = {lanes[0] == 0 ? 1 : 0, lanes[0] == 2 ? 1 : 2};
        lanes[1] = other[pick];
        return lanes[1];
    }
    // The lanes 0, 1 and 2 add up to 3, so the last is what remains: after 2 and 0 it is 1.
    // Resetting to -1 opens the next round.
    const int last = 3 - lanes[0] - lanes[1];
    lanes[0] = lanes[1] = lanes[2] = -1;
    return last;
}

bool ObstacleFac::getIdlePos(float r, sky::Vec2& position) {
    const sky::Size visible = sky::Director::instance().getVisibleSize();
    const float w = visible.width, h = visible.height;
    const int lane = nextLane();
    const float x = r + lane * (w - 2.f * r) / 3.f;
    // The band starts just above the top line, which the HUD places on every screen shape.
    const float y0 = r + Bullet::TOPY + SPAWNABOVETOPLINE;
    const std::vector<Obstacle*>& waiting = ObstacleMgr::getIntance()->getWaitingObstacles();
    // With the top line at 1630, h = 1920 and r = 90, candidates run from 1789 to 2179, fourteen
    // in all.
    for (float y = y0; y <= h + 3.f * r; y += SPAWNSTEP) {
        const sky::Vec2 candidate{x, y};
        bool clear = true;
        for (const Obstacle* o : waiting) {
            // Two radii of 90 need more than 270 px between centres; exactly 270 still counts as
            // crowded.
            if (candidate.distance(o->getPosition()) <= 1.5f * (r + o->getObstacleHeight())) {
                clear = false;
                break;
            }
        }
        if (clear) {
            position = candidate;
            return true;
        }
    }
    return false;
}
