// The obstacle generator: how many obstacles appear per second, what each one
// is, how large, how tough, what it pays, and where it appears. Its numbers
// come from one row of "config/Obstacle.json", which the level table selects.
//
// Spawning: every 1.0 s (the timer "ObstacleCreate" on the running scene) the
// row's refresh rate (obstacles per second, two decimals count) is added to an
// accumulator (starting at 1.0), and its whole part is the number of obstacles
// made this tick. Ticks do nothing while
// the battle is paused. After a game over the next tick makes one obstacle even
// when the accumulator is below 1.
//
// Placing: the usable width is cut into three lanes; every three consecutive
// spawns use each lane once, in random order. A new obstacle starts at a fixed
// height above the battle area and, when that spot is crowded by a waiting
// obstacle, 30 px higher and so on up to 3 radii above the screen; a spot is
// taken only when every waiting obstacle lies farther than 1.5 x the sum of
// the two radii from it. With no free spot no obstacle is made that time.
//
// Units: pixels, pixels per second, seconds.
//
// Thread rule: game thread only.
#pragma once

#include <rapidjson/document.h>

#include <string>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "battle/ObstacleInfo.h"

class Obstacle;

class ObstacleFac {
public:
    /// Obstacles a second at most; more is no wave but a damaged file.
    static constexpr float MAXREFRESHRATE = 60.f;
    static constexpr float SPAWNINTERVAL = 1.f;  ///< seconds between ticks
    static constexpr float MINDRIFT = -20.f;     ///< sideways speed range, px/s
    static constexpr float MAXDRIFT = 20.f;
    /// Seconds an obstacle takes to fall one screen height, whatever its size.
    static constexpr float FALLTIME = 27.2f;
    static constexpr float SPAWNSTEP = 30.f;  ///< px between spawn candidates
    /// px from the top line (Bullet::TOPY) up to the lowest spawn spot: a 1080x1920
    /// HUD has its top line 290 px and its spawn band 221 px below its top.
    static constexpr float SPAWNABOVETOPLINE = 69.f;

    /// Created on first use, never destroyed.
    static ObstacleFac* getIntance();

    ObstacleFac(const ObstacleFac&) = delete;
    ObstacleFac& operator=(const ObstacleFac&) = delete;

    /// Reads the rows; once, by GameMgr::init. A missing or broken file is
    /// reported once and reads as empty (no row can become active).
    void init();
    /// Makes the row `id` the active one; an unknown id keeps the previous values.
    void updateConfig(const std::string& id);
    /// (Re)starts the tick on the running scene and ticks once at once.
    void start();
    /// One tick (see the header comment).
    void scheduleCallBack(float dt);
    /// A new obstacle, placed and active, or null when no spot is free.
    sky::RefPtr<Obstacle> createObstacle();
    /// A fresh record from the active row (random type, scale, life, drift).
    ObstacleInfo getObstacleInfo() const;
    /// The spawn spot for an obstacle of (unscaled) `radius` in the physics
    /// layer's space; false when there is none. Takes the next lane.
    bool getIdlePos(float radius, sky::Vec2& position);
    /// The next tick spawns one obstacle even below a whole accumulator (game over).
    void createAtNextTick() { m_firstCreate = true; }

    const std::string& getConfigId() const { return m_id; }
    float getRefreshRate() const { return m_refreshRate; }
    float getAccumulator() const { return static_cast<float>(m_accumulator) / 100.f; }

private:
    ObstacleFac() = default;
    int nextLane();

    rapidjson::Document m_doc;
    // The active row.
    std::string m_id;
    float m_refreshRate = 0.f;
    float m_minDia = 0.f, m_maxDia = 0.f;
    BigNum m_minLife, m_maxLife;
    float m_star = 0.f;
    int m_exp = 0;
    BigNum m_rewardCoin;

    // In hundredths of an obstacle: rates have two decimals, and a float sum of
    // 0.4 five times falls short of 1 and would skip a spawn.
    long m_accumulator = 100;
    bool m_firstCreate = false;
    /// The lanes of the current round of three, -1 while not yet chosen.
    int RANGEINDEX[3] = {-1, -1, -1};
};
