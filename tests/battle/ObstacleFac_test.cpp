// The obstacle generator: the spawn accumulator, records, lanes and spawn spots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "BattleFixture.h"
#include "battle/BattleStats.h"
#include "game/GameMgr.h"

namespace {

using skytest::BattleTest;

// Rows picked by the player's level (the battle stand-in asks for the level's id).
const char* const kRows = R"([
  {"id": "1", "refreshRate": 0.4, "minDia": 0.6, "maxDia": 0.6, "minLife": "10", "maxLife": "10", "star": 0, "exp": 1, "rewardCoin": "5"},
  {"id": "2", "refreshRate": 2.5, "minDia": 0.6, "maxDia": 0.6, "minLife": "10", "maxLife": "10", "star": 0, "exp": 1, "rewardCoin": "5"},
  {"id": "3", "refreshRate": 0.1, "minDia": 0.6, "maxDia": 0.6, "minLife": "10", "maxLife": "10", "star": 0, "exp": 1, "rewardCoin": "5"},
  {"id": "4", "refreshRate": 1, "minDia": 0.6, "maxDia": 0.6, "minLife": "10", "maxLife": "10", "star": 1, "exp": 1, "rewardCoin": "5"},
  {"id": "5", "refreshRate": 0, "minDia": 0.8, "maxDia": 1.2, "minLife": "1.5e3", "maxLife": "900000", "star": 0, "exp": 4, "rewardCoin": "2.5e3", "shape": 1}
])";

// Checks how the obstacle generator turns a config row into obstacles: how many per tick, with
// which values and in which places. Each test begins with launchAtLevel, which stores the rows and
// a level that picks one of them, so the rate, scale, life and rewards are fixed by that number.
// The rate tests then step through ticks and compare attempts() before and after. The tests about
// lanes, spots and coins stop the spawning first, so that the obstacles they count or measure
// against are the ones they placed.
class ObstacleFacTest : public BattleTest {
protected:
    void launchAtLevel(int level) {
        // Rows and level have to be written before launch(), because the first tick has already
        // spawned from them when it returns.
        writeConfig("Obstacle.json", kRows);
        writeSaveInt("level", level);
        launch();
    }
    // Adds the spawns that found no free spot to those that did, so a crowded screen can't change
    // what the rate tests count.
    static uint64_t attempts() {
        const BattleStats& s = BattleStats::get();
        return s.spawned + s.spawnsWithoutRoom;
    }
    /// Obstacles made by the start tick, then by each of the next `ticks` ticks.
    std::vector<uint64_t> spawnsPerTick(int ticks) {
        // The first entry is what launch() already made; the later ones are differences over one
        // tick each.
        std::vector<uint64_t> counts{attempts()};
        frames(30);  // half-way between ticks, so that each window holds one tick
        for (int i = 0; i < ticks; ++i) {
            const uint64_t before = attempts();
            frames(60);
            counts.push_back(attempts() - before);
        }
        return counts;
    }
};

TEST_F(ObstacleFacTest, ARateOfPointFourSpawnsOnceOutOfTwoAndAHalfTicks) {
    launchAtLevel(1);
    EXPECT_EQ(spawnsPerTick(5), (std::vector<uint64_t>{1, 0, 1, 0, 1, 0}));  // 1.4, 0.8, 1.2, 0.6, 1.0, 0.4
    // The tick before reached 1.0 and paid it out, so only the last 0.4 is left.
    EXPECT_FLOAT_EQ(ObstacleFac::getIntance()->getAccumulator(), 0.4f);
    for (const Obstacle* o : ObstacleMgr::getIntance()->getWaitingObstacles()) EXPECT_FALSE(o->getInfo().isStar);
}

// The start tick reaches 1 + 2.5 = 3.5 and makes three. The 0.5 left over lifts the next tick to
// 3.0, which makes three and leaves nothing, so the one after has 2.5 and makes two.
TEST_F(ObstacleFacTest, ARateOfTwoAndAHalfAlternatesThreeAndTwo) {
    launchAtLevel(2);
    EXPECT_EQ(spawnsPerTick(4), (std::vector<uint64_t>{3, 3, 2, 3, 2}));
}

TEST_F(ObstacleFacTest, AfterAGameOverTheNextTickSpawnsOneEvenAtALowRate) {
    launchAtLevel(3);
    ASSERT_EQ(attempts(), 1u);  // 1.1
    // Moves to the middle between two ticks, so that the game over and each following window of 60
    // frames are clear of a tick's edge.
    frames(30);
    GameMgr::getInstance()->gameOver();
    EXPECT_TRUE(ObstacleMgr::getIntance()->getWaitingObstacles().empty());
    const uint64_t before = attempts();
    frames(60);
    EXPECT_EQ(attempts() - before, 1u) << "0.2 is below one, but the game over asked for one";
    frames(60);
    EXPECT_EQ(attempts() - before, 1u) << "0.1 again: the flag was used up";
}

TEST_F(ObstacleFacTest, AStarChanceOfOneMakesOnlyStars) {
    launchAtLevel(4);
    // Half a tick of margin and three full ticks, at one obstacle each on top of those from the
    // start.
    frames(30 + 60 * 3);
    std::vector<Obstacle*> all = ObstacleMgr::getIntance()->getWaitingObstacles();
    // Some obstacles may have passed the top line by now, so both lists are searched.
    for (Obstacle* o : ObstacleMgr::getIntance()->getBattleObstacles()) all.push_back(o);
    ASSERT_GE(all.size(), 3u);
    for (const Obstacle* o : all) {
        EXPECT_TRUE(o->getInfo().isStar);
        EXPECT_EQ(o->getInfo().type, -1);
        EXPECT_NE(dynamic_cast<const ObstacleStar*>(o), nullptr);
    }
}

TEST_F(ObstacleFacTest, RecordsFollowTheActiveRow) {
    launchAtLevel(5);
    ObstacleFac* fac = ObstacleFac::getIntance();
    std::set<int> types, drifts;
    // Asks the generator for records only; nothing is placed. With this many draws, all six types
    // and a wide spread of drifts should turn up.
    for (int i = 0; i < 400; ++i) {
        const ObstacleInfo info = fac->getObstacleInfo();
        EXPECT_GE(info.scale, 0.8f);
        EXPECT_LE(info.scale, 1.2f);
        // Multiplying by 100 must give a whole number, as 0.93 gives 93; the tolerance absorbs
        // float rounding.
        EXPECT_NEAR(info.scale * 100.f, std::round(info.scale * 100.f), 1e-3f) << "two decimals: " << info.scale;
        // Written as "not greater" in both directions, so a life equal to either bound passes. The
        // row's "1.5e3" has to be read as 1500.
        EXPECT_FALSE(BigNum(1500) > info.life);
        EXPECT_FALSE(info.life > BigNum(900000));
        EXPECT_EQ(info.rewardCoin, BigNum(2500));
        EXPECT_EQ(info.exp, 4);
        EXPECT_EQ(info.velocity.y, 0.f) << "the fall is set when the obstacle is placed";
        types.insert(info.type);
        drifts.insert(static_cast<int>(info.velocity.x));
        // The drift is a whole number, so the cast to int in the line before lost nothing.
        EXPECT_EQ(info.velocity.x, std::trunc(info.velocity.x));
    }
    EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_GE(*drifts.begin(), -20);
    EXPECT_LE(*drifts.rbegin(), 19);

    fac->updateConfig("no such row");
    EXPECT_EQ(fac->getConfigId(), "5") << "an unknown id keeps the row";
}

TEST_F(ObstacleFacTest, EveryThreeConsecutiveSpawnsUseTheThreeLanes) {
    launchAtLevel(5);
    stopSpawning();
    // With r = 100 the centres have 1080 - 200 = 880 to move in, so a lane is 293.33 wide and the
    // left bounds are x = 100, 393.33 and 686.67. Taking r off and dividing by the lane width
    // gives back 0, 1 or 2.
    const float r = 100.f, w = 1080.f;
    std::vector<int> lanes;
    for (int i = 0; i < 30; ++i) {
        sky::Vec2 at;
        ASSERT_TRUE(ObstacleFac::getIntance()->getIdlePos(r, at));
        const float lane = (at.x - r) / ((w - 2.f * r) / 3.f);
        ASSERT_NEAR(lane, std::round(lane), 1e-3f) << "spawns sit on a lane's left bound";
        lanes.push_back(static_cast<int>(std::round(lane)));
    }
    // The rounds of three began before the test; one of the three alignments must fit.
    bool aligned = false;
    // With the lanes 2, 0, 2, 1, 1, 0, 2 the groups from offset 0 fail at once, while those from
    // offset 1 are {0, 2, 1} and {1, 0, 2}.
    for (int offset = 0; offset < 3 && !aligned; ++offset) {
        aligned = true;
        // Only full groups of three are compared; at offset 1 the last two of the 30 lanes are
        // left out.
        for (size_t i = static_cast<size_t>(offset); i + 3 <= lanes.size(); i += 3)
            aligned = aligned && std::set<int>(lanes.begin() + i, lanes.begin() + i + 3) == std::set<int>{0, 1, 2};
    }
    EXPECT_TRUE(aligned);
}

TEST_F(ObstacleFacTest, ASpotIsTakenOnlyClearOfEveryWaitingObstacle) {
    launchAtLevel(5);
    stopSpawning();
    const float r = 100.f, w = 1080.f, h = 1920.f;
    // The lowest spawn height for this radius: 100 + 1920 - 221 = 1799.
    const float y0 = r + h - 221.f;
    // One waiting obstacle on each lane's spawn spot, and one far away: a spot
    // clear of the far one only must not be taken.
    for (int lane = 0; lane < 3; ++lane) addObstacle({r + lane * (w - 2.f * r) / 3.f, y0}, BigNum(10));
    addObstacle({540.f, 1000.f}, BigNum(10));
    sky::Vec2 at;
    ASSERT_TRUE(ObstacleFac::getIntance()->getIdlePos(r, at));
    // The spot has to be more than 300 above y0. Ten steps don't get there and eleven do,
    // whichever lane is drawn.
    EXPECT_FLOAT_EQ(at.y, y0 + 11 * ObstacleFac::SPAWNSTEP) << "the first step more than 1.5 x (100 + 100) above";
    for (const Obstacle* o : ObstacleMgr::getIntance()->getWaitingObstacles())
        EXPECT_GT(at.distance(o->getPosition()), 1.5f * (r + o->getObstacleHeight()));

    // Crowded up to three radii above the screen: no spot, no obstacle.
    for (int lane = 0; lane < 3; ++lane) addObstacle({r + lane * (w - 2.f * r) / 3.f, y0 + 300.f}, BigNum(10));
    const size_t waiting = ObstacleMgr::getIntance()->getWaitingObstacles().size();
    // Asked as many times as there are lanes, as a single refusal could be down to one lane.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ObstacleFac::getIntance()->getIdlePos(r, at));
    // Without a spot the generator returns null and must not leave a half-placed obstacle in the
    // waiting list.
    EXPECT_EQ(ObstacleFac::getIntance()->createObstacle(), nullptr);
    EXPECT_EQ(ObstacleMgr::getIntance()->getWaitingObstacles().size(), waiting);
}

TEST_F(ObstacleFacTest, TheMoneyBoxGetsOnlyTheCoinsOfWaitingObstacles) {
    launchAtLevel(5);
    stopSpawning();
    addObstacle({200.f, 1800.f}, BigNum(10));
    addObstacle({800.f, 1800.f}, BigNum(10));
    addBattleObstacle({540.f, 1000.f}, BigNum(10));
    // Two waiting obstacles at 7 coins each make 14; the one in battle would bring it to 21.
    EXPECT_EQ(ObstacleMgr::getIntance()->getAllObstacleCoin(), BigNum(14));
}

}  // namespace
