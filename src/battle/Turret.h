// A turret: the aircraft on a board slot. On an active slot it picks the
// nearest living obstacle of the battle area, turns its body toward it, keeps
// aiming and fires one bullet per gun at its launch rate; while the player's
// finger is on the battle area it aims at the finger instead. On an idle slot
// it only waits.
//
// Angles: the body's rotation is in degrees clockwise, 0 = nose up. Target
// positions are measured in the turret's own space, whose origin is the
// turret's position.
//
// Ownership: the slot owns the turret (scene graph). The target is a plain
// pointer; obstacles tell their attackers when they die or are cleared, and a
// turret that dies leaves its target's attacker list and the registry.
//
// Thread rule: game thread only.
#pragma once

#include <utility>
#include <vector>

#include "base/Geometry.h"
#include "battle/TurretInfo.h"
#include "board/TowerItemBase.h"

namespace sky {
class Sprite;
}
class Obstacle;

enum class TurretState : int { None = 0, Idle = 1, Attacking = 2 };
/// None: not on an active slot; Manual: aiming at the finger; Auto: choosing targets.
enum class OperateType : int { None = 0, Manual = 1, Auto = 2 };

class Turret : public TowerItemBase {
public:
    /// Degrees per second of the body's turn.
    static constexpr float TURNBODYROTATE = 180.f;
    static constexpr int TURNACTIONTAG = 10;
    /// The body's scale as authored in the layout; every init() republishes it
    /// (the board's merge animation reads it).
    static float TURRETSCALE;

    /// Create with sky::make<Turret>() (or TurretFac::createTurret), then init().
    Turret() = default;
    ~Turret() override;

    /// Loads "model/Turret.csb" of the current layout folder; false (logged by
    /// the loader) without it, leaving a turret that draws and fires nothing.
    bool init() override;
    /// The level's record: the body's picture and the gun anchors.
    void setInfo(const TurretInfo& info);
    const TurretInfo& getInfo() const { return m_info; }

    void changeState(TurretState state);
    void changeOperateType(OperateType type);
    /// Points the nose along `degrees` measured like atan2 (counter-clockwise from +x).
    void setLaunchAngle(float degrees);

    // Slot changes, made by TurretMgr only.
    void addToActiveTowerFoot();
    void remFromActiveTowerFoot();
    void addToIdleTowerFoot();

    // Notifications.
    void obstacleIntoBattleArea();
    /// The target died by fire: choose the next one.
    void targetDead();
    /// Every obstacle was removed: stop and turn back to nose up.
    void targetClear();
    /// The obstacle is going away without a kill; drops it if it is the target.
    void forgetTarget(const Obstacle* obstacle);

    void update(float dt) override;
    /// Slot items report a size for the gift drop-in; a turret has none.
    sky::Size getItemSize() const override { return {}; }

    Obstacle* getTarget() const { return m_target; }
    TurretState getState() const { return m_state; }
    OperateType getOperateType() const { return m_operate; }
    bool isTurning() const { return m_turning; }
    /// The rotating body sprite "turretBg", or null without a layout.
    sky::Sprite* getBody() const { return m_body; }
    /// World positions of the guns at the last shot.
    const std::vector<sky::Vec2>& getGunPositions() const { return m_gunPositions; }
    /// Freezes or thaws the turret's update and its body's turn.
    void pauseTurret();
    void resumeTurret();

    const char* typeName() const override { return "Turret"; }

private:
    void lookForTarget();
    /// Choose a target, then attack or idle, then turn.
    void settle();
    void idle();
    void runTurnAction();
    void lunch(float dt);
    void bulletLaunch(sky::Vec2 gunWorldPos);
    void dropTarget();
    /// The rotation that points the nose at `target`'s current position.
    float rotationToward(const Obstacle& target) const;

    sky::Node* m_csbNode = nullptr;  // child, owned by this node
    sky::Sprite* m_body = nullptr;   // in the layout tree
    TurretInfo m_info;
    Obstacle* m_target = nullptr;
    TurretState m_state = TurretState::None;
    OperateType m_operate = OperateType::None;
    bool m_turning = false;
    std::vector<std::pair<sky::Node*, sky::Vec2>> m_gunAnchors;  // gun's parent, gun's position there
    std::vector<sky::Vec2> m_gunPositions;
    float m_fireClock = 0.f;  // seconds
};
