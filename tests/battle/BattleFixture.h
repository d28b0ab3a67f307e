// The whole game booted headless (GameHarness) for the battle's tests, with
// configuration files that replace the shipped ones (a level table whose level
// N falls obstacle set N, unless the test writes its own) and a save written
// before launch. The three lines stand at fixed heights of the test's own, below
// the guns of the board's front row; tests place turrets and obstacles as they need.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "TempDir.h"
#include "battle/Bullet.h"
#include "battle/BulletFac.h"
#include "battle/CollideLine.h"
#include "battle/Obstacle.h"
#include "battle/ObstacleFac.h"
#include "battle/ObstacleKinds.h"
#include "battle/ObstacleMgr.h"
#include "battle/PhysicsLayer.h"
#include "battle/Turret.h"
#include "battle/KindGroup.h"
#include "battle/TurretMgr.h"
#include "data/User.h"
#include "game/LayerLibrary.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "store/FileReader.h"
#include "store/KeyValueStore.h"

/// Big numbers print as their digits in failure messages.
inline void PrintTo(const BigNum& n, std::ostream* os) { *os << n.getValueStr(); }

namespace skytest {

class BattleTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    /// Replaces "config/<name>" for the coming launch.
    void writeConfig(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(m_config.path() + "/config");
        std::ofstream(m_config.path() + "/config/" + name) << text;
    }
    /// Writes one key of the save before launch.
    void writeSave(const std::string& key, const std::string& value) {
        sky::KeyValueStore save;
        ASSERT_TRUE(save.open(m_data.path()).ok());
        save.setString(key, value);
    }

    void writeSaveInt(const std::string& key, int value) {
        sky::KeyValueStore save;
        ASSERT_TRUE(save.open(m_data.path()).ok());
        save.setInt(key, value);
    }

    static constexpr float kTopLine = 1630.f;  // world y
    static constexpr float kWarningLine = 960.f;
    static constexpr float kBottomLine = 600.f;

    void launch(sky::Size frame = {1080.f, 1920.f}) {
        if (!std::filesystem::exists(m_config.path() + "/config/Level.json")) writeConfig("Level.json", kLevels);
        GameHarness::Options options;
        options.frame = frame;
        options.dataDir = m_data.path();
        game = std::make_unique<GameHarness>(options);
        sky::FileReader& files = sky::FileReader::shared();
        files.clearRoots();
        files.addRoot(m_config.path());
        files.addRoot(SKY_ASSET_DIR);
        ASSERT_TRUE(game->launch());
        ASSERT_NE(layer(), nullptr);
        placeLines(kTopLine, kWarningLine, kBottomLine);
    }

    /// Lines at these world heights, through marker nodes as the HUD hands them over.
    void placeLines(float top, float warning, float bottom) {
        sky::Node* scene = sky::Director::instance().getRunningScene();
        const float ys[3] = {top, warning, bottom};
        for (int i = 0; i < 3; ++i) {
            if (m_markers[i]) m_markers[i]->removeFromParent();
            m_markers[i] = sky::Node::create();
            m_markers[i]->setPosition(540.f, ys[i]);
            scene->addChild(m_markers[i]);
        }
        layer()->addPhysicsLine(m_markers[0].get(), m_markers[1].get(), m_markers[2].get());
    }

    /// No more spawning and an empty field: the test makes its own obstacles.
    void stopSpawning() {
        sky::Director::instance().getRunningScene()->unschedule("ObstacleCreate");
        ObstacleMgr::getIntance()->clear();
    }

    PhysicsLayer* layer() const { return LayerLibrary::getPhysicsLayer(); }
    float topY() const { return Bullet::TOPY; }
    float bottomY() const { return Bullet::BTMY; }
    float lineY(int which) const { return layer()->getLine(which)->getPositionY(); }

    /// An active obstacle of look `type` at `position` (the physics layer's space)
    /// in the waiting list; it enters the battle area when it touches the top line.
    Obstacle* addObstacle(sky::Vec2 position, const BigNum& life, sky::Vec2 velocity = {}, int type = 1,
                          float scale = 0.6f) {
        sky::RefPtr<Obstacle> o = makeObstacle(type);
        EXPECT_TRUE(o);
        if (!o) return nullptr;
        ObstacleInfo info;
        info.type = type;
        info.isStar = type == -1;
        info.scale = scale;
        info.life = life;
        info.velocity = velocity;
        info.rewardCoin = BigNum(7);
        info.exp = 3;
        o->setInfo(info);
        o->setPosition(position);
        o->active();
        ObstacleMgr::getIntance()->receiveNewObstacles({o});
        return o.get();
    }
    /// An obstacle already inside the battle area.
    Obstacle* addBattleObstacle(sky::Vec2 position, const BigNum& life, sky::Vec2 velocity = {}) {
        Obstacle* o = addObstacle(position, life, velocity);
        ObstacleMgr::getIntance()->obstacleInBattle(o);
        return o;
    }

    /// A turret of `level` standing at `position` (world space), registered active.
    Turret* addActiveTurret(int level, sky::Vec2 position) {
        sky::RefPtr<Turret> t = TurretMgr::getInstance()->creaTurret(level);
        EXPECT_TRUE(t);
        if (!t) return nullptr;
        t->setPosition(position);
        sky::Director::instance().getRunningScene()->addChild(t, 10);
        TurretMgr::getInstance()->addToActiveTowerFoot(t.get());
        return t.get();
    }

    size_t inFlight() const { return BulletFac::getInstance()->getLiveBullets().size(); }
    void frames(int n) { game->step(n); }
    void seconds(double s) { game->stepSeconds(s); }

    static constexpr const char* kLevels = R"([
      {"id": "1", "level": 1, "upgradeExp": 100000, "obstacleId": "1", "moneyBoxId": "1", "rewardStar": 1, "suggestionBattle": "1"},
      {"id": "2", "level": 2, "upgradeExp": 100000, "obstacleId": "2", "moneyBoxId": "1", "rewardStar": 1, "suggestionBattle": "1"},
      {"id": "3", "level": 3, "upgradeExp": 100000, "obstacleId": "3", "moneyBoxId": "1", "rewardStar": 1, "suggestionBattle": "1"},
      {"id": "4", "level": 4, "upgradeExp": 100000, "obstacleId": "4", "moneyBoxId": "1", "rewardStar": 1, "suggestionBattle": "1"},
      {"id": "5", "level": 5, "upgradeExp": 100000, "obstacleId": "5", "moneyBoxId": "1", "rewardStar": 1, "suggestionBattle": "1"}
    ])";

    TempDir m_config;
    TempDir m_data;
    std::unique_ptr<GameHarness> game;
    sky::RefPtr<sky::Node> m_markers[3];
};

}  // namespace skytest
