// Sections: set-up · state and operation · slot changes and notifications ·
// targets and turning · firing
#include "battle/Turret.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "battle/Bullet.h"
#include "battle/BulletFac.h"
#include "battle/Obstacle.h"
#include "battle/ObstacleMgr.h"
#include "battle/PhysicsLayer.h"
#include "battle/TurretMgr.h"
#include "game/GameData.h"
#include "game/LayerLibrary.h"
#include "game/NodeUtils.h"
#include "platform/SoundMgr.h"
#include "scene/Action.h"
#include "scene/Sprite.h"

float Turret::TURRETSCALE = 1.f;

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;

sky::Vec2 worldPositionOf(const sky::Node& node) {
    const sky::Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
}
}  // namespace

// ------------------------------------------------------------------ set-up

Turret::~Turret() {
    // The target keeps a pointer to each attacker, so it must drop this one before the turret is
    // gone.
    if (m_target) m_target->remAttacker(this);
    TurretMgr::getInstance()->turretGone(this);
}

bool Turret::init() {
    sky::RefPtr<sky::Node> root = NodeUtils::readCsbNode(GameData::getInstance()->layoutFolder + "model/Turret.csb");
    if (!root) return false;
    addChild(root);
    m_csbNode = root.get();
    m_body = NodeUtils::getSpriteFromNode(m_csbNode, "turretBg");
    // The scale is static: all turrets share it, and the latest init that finds a body sets it.
    if (m_body) TURRETSCALE = m_body->getScale();
    return m_body != nullptr;
}

void Turret::setInfo(const TurretInfo& info) {
    m_info = info;
    if (m_body) {
        char path[48];
        // The fixed text is 24 characters and an int takes at most 11, so with the terminator 36
        // of the 48 bytes suffice.
        std::snprintf(path, sizeof path, "res/turret/aircraft_%d.png", info.level);
        NodeUtils::spriteChangeTexture(m_body, path);
    }
    m_gunAnchors.clear();
    if (m_csbNode) {
        std::vector<const char*> guns;
        // A gun count other than 1 or 2 leaves the list empty, and the turret then fires nothing.
        if (info.gunCount == 2) guns = {"twoTurretGun1", "twoTurretGun2"};
        if (info.gunCount == 1) guns = {"oneTurretGun"};
        for (const char* name : guns) {
            sky::Node* gun = NodeUtils::getNodeFromNode(m_csbNode, name);
            if (gun && gun->getParent()) m_gunAnchors.emplace_back(gun->getParent(), gun->getPosition());
        }
    }
    // Same length as m_gunAnchors, because lunch uses one index for both.
    m_gunPositions.assign(m_gunAnchors.size(), sky::Vec2{});
}

// --------------------------------------------------- state and operation

void Turret::changeState(TurretState state) {
    if (state == m_state) return;
    m_state = state;
    if (state == TurretState::Idle)
        idle();
    else
        scheduleUpdate();
}

void Turret::changeOperateType(OperateType type) {
    if (type == m_operate) return;
    m_operate = type;
    if (type == OperateType::Manual) {
        dropTarget();
        // The finger now sets the nose; a turn still running would pull it away.
        if (m_body) m_body->stopActionByTag(TURNACTIONTAG);
        m_turning = false;
        // Without a target the turret keeps firing along its nose: at the finger.
        changeState(TurretState::Attacking);
    } else if (type == OperateType::Auto) {
        settle();
    }
}

void Turret::setLaunchAngle(float degrees) {
    // Launch angles count anticlockwise from the right, node rotation clockwise from straight up:
    // 90 degrees gives rotation 0 and 0 degrees gives 90.
    if (m_body) m_body->setRotation(90.f - degrees);
}

void Turret::pauseTurret() {
    pause();
    if (m_body) m_body->pause();
}

void Turret::resumeTurret() {
    resume();
    if (m_body) m_body->resume();
}

// ---------------------------------------- slot changes and notifications

void Turret::addToActiveTowerFoot() {
    if (m_operate == OperateType::Auto) return;
    // Set before settle, because lookForTarget does nothing while the mode is Manual.
    m_operate = OperateType::Auto;
    settle();
}

void Turret::remFromActiveTowerFoot() {
    if (m_state != TurretState::Idle) changeState(TurretState::Idle);
    m_operate = OperateType::None;
    if (m_body) m_body->setRotation(0.f);
}

void Turret::addToIdleTowerFoot() {
    if (m_state != TurretState::Idle) changeState(TurretState::Idle);
    m_operate = OperateType::None;
}

void Turret::obstacleIntoBattleArea() {
    if (m_operate == OperateType::Manual || m_target) return;
    settle();
}

// Clearing the pointer comes before settle, since lookForTarget returns at once while a target is
// set.
void Turret::targetDead() {
    // The dying obstacle empties its attacker list itself.
    m_target = nullptr;
    settle();
}

// With the pointer cleared first, idle() has no target to sign off from; the nose then turns back
// to 0.
void Turret::targetClear() {
    m_target = nullptr;
    if (m_state != TurretState::Idle) changeState(TurretState::Idle);
    runTurnAction();
}

void Turret::forgetTarget(const Obstacle* obstacle) {
    if (m_target == obstacle) m_target = nullptr;
}

// ---------------------------------------------------- targets and turning

void Turret::lookForTarget() {
    if (m_operate == OperateType::Manual || m_target) return;
    m_turning = false;
    Obstacle* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    // Strictly nearer only: on a tie the earlier entrant of the battle area wins.
    for (Obstacle* obstacle : ObstacleMgr::getIntance()->getBattleObstacles()) {
        if (!(obstacle->getLife() > 0)) continue;
        const float distance = convertToNodeSpace(worldPositionOf(*obstacle)).length();
        if (distance < nearestDistance) {
            nearest = obstacle;
            nearestDistance = distance;
        }
    }
    m_target = nearest;
    if (m_target) m_target->addAttacker(this);
}

// Makes the state follow the target: Attacking with one, Idle without. The turn starts last
// because changing to Idle runs idle(), which would stop it.
void Turret::settle() {
    lookForTarget();
    if (m_target) {
        if (m_state != TurretState::Attacking) changeState(TurretState::Attacking);
    } else if (m_state != TurretState::Idle) {
        changeState(TurretState::Idle);
    }
    runTurnAction();
}

void Turret::idle() {
    unscheduleUpdate();
    dropTarget();
    if (m_body) m_body->stopActionByTag(TURNACTIONTAG);
}

void Turret::dropTarget() {
    // A target with no life left empties its attacker list itself, so only a living one is told.
    if (m_target && m_target->getLife() > 0) m_target->remAttacker(this);
    m_target = nullptr;
}

// Turns the nose to the target, or to 0 without one. The goal is fixed when the turn starts; once
// the callback clears m_turning, update follows the target frame by frame in Auto mode. From 260
// to -80 the time is based on 340 degrees, although the shorter way is 20.
void Turret::runTurnAction() {
    if (!m_body) return;
    m_body->stopActionByTag(TURNACTIONTAG);
    const float goal = m_target ? rotationToward(*m_target) : 0.f;
    // The time follows the raw difference of the angles, although the turn itself
    // takes the shorter way round.
    const float seconds = std::fabs(goal - m_body->getRotation()) / TURNBODYROTATE;
    sky::ActionPtr turn = sky::Sequence(sky::RotateTo(seconds, goal), sky::CallFunc([this] { m_turning = false; }));
    turn->setTag(TURNACTIONTAG);
    m_turning = true;
    m_body->runAction(turn);
}

float Turret::rotationToward(const Obstacle& target) const {
    const sky::Vec2 p = convertToNodeSpace(worldPositionOf(target));
    // In turret space a target straight above at (0, 100) has an atan2 of 90 degrees, giving 0;
    // one to the right at (100, 0) gives 90.
    return 90.f - std::atan2(p.y, p.x) * kDegreesPerRadian;
}

// ------------------------------------------------------------------ firing

void Turret::update(float dt) {
    // Tracking waits for m_turning to fall, or it would override the running turn. Firing does not
    // wait: lunch runs during the turn as well.
    if (m_operate == OperateType::Auto && m_target && m_state != TurretState::Idle && m_target->getLife() > 0 &&
        !m_turning && m_body)
        m_body->setRotation(rotationToward(*m_target));
    lunch(dt);
}

void Turret::lunch(float dt) {
    m_fireClock += dt;
    // With a launch rate of 4 and a speed-up factor of 1 the interval is 1 / 4 / 2 = 0.125 s.
    const float interval = 1.f / m_info.launchRate / (GameData::getInstance()->speedUpFactor + 1.f);
    if (m_fireClock < interval) return;
    // The remainder stays on the clock: with an interval of 0.25 s and 0.1 s frames, the third
    // frame fires at 0.3 and keeps 0.05.
    m_fireClock -= interval;  // one shot per frame at most, however long the frame
    for (size_t i = 0; i < m_gunAnchors.size(); ++i)
        m_gunPositions[i] = m_gunAnchors[i].first->convertToWorldSpace(m_gunAnchors[i].second);
    for (const sky::Vec2& gun : m_gunPositions) bulletLaunch(gun);
}

void Turret::bulletLaunch(sky::Vec2 gunWorldPos) {
    const float rotation = m_body ? m_body->getRotation() : 0.f;
    sky::RefPtr<Bullet> bullet =
        BulletFac::getInstance()->createBullet(m_info.bulletId, rotation * kRadiansPerDegree, m_info.attack, m_info.level);
    if (!bullet) return;
    PhysicsLayer* layer = LayerLibrary::getPhysicsLayer();
    if (!bullet->getParent() && layer) layer->addChild(bullet);
    // The parent must be set before this, because the position is in the parent's space; a bullet
    // that already has a parent keeps it.
    if (sky::Node* parent = bullet->getParent()) bullet->setPosition(parent->convertToNodeSpace(gunWorldPos));
    bullet->launch();
    SoundMgr::playLaunchBullet();
    if (GameData::getInstance()->speedUpFactor > 0.f) bullet->showSpeedUpAction();
}
