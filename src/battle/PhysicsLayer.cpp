// Sections: set-up · lines · contact rules
#include "battle/PhysicsLayer.h"

#include "battle/BattleStats.h"
#include "battle/Bullet.h"
#include "battle/CollideLine.h"
#include "battle/KindGroup.h"
#include "battle/Obstacle.h"
#include "battle/ObstacleMgr.h"
#include "event/GameEvent.h"
#include "game/GameMgr.h"
#include "event/GameSubject.h"
#include "game/ViewMgr.h"
#include "physics/Contact.h"
#include "physics/PhysicsWorld.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {
// Connects the physics world to the battle rules. Entering the layer subscribes it to the page
// events and installs the contact listener; exiting undoes both. addPhysicsLine lays the top,
// warning and bottom lines and publishes two of their heights through Bullet, where the obstacle
// generator reads the top one. After that the groups of each touching pair decide what happens:
// line contacts act when they begin and are refused, while a bullet's hit on an obstacle or edge
// acts when the two separate.
const int kEvents[] = {GameEvent::FullPageOpened, GameEvent::FullPageClosed};

// Null without a running scene or when that scene has no physics world; callers must check.
sky::PhysicsWorld* runningWorld() {
    sky::Scene* scene = sky::Director::instance().getRunningScene();
    return scene ? scene->findSystem<sky::PhysicsWorld>() : nullptr;
}

// A node's position is given in its parent's space, so the parent does the conversion; without a
// parent the position is taken as it is.
sky::Vec2 worldPositionOf(const sky::Node& node) {
    const sky::Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
}
}  // namespace

// ------------------------------------------------------------------- set-up

bool PhysicsLayer::init() {
    setTag(PhysicsView);
    setLocalZOrder(ZORDER);
    return true;
}

void PhysicsLayer::enter() {
    addObserver();
    addPhysicsContactListener();
}

void PhysicsLayer::exit() {
    remObserver();
    // The listener's callbacks capture this layer, so they must not stay in the world after the
    // layer is gone.
    if (sky::PhysicsWorld* world = runningWorld()) world->setContactListener({});
}

void PhysicsLayer::addObserver() {
    for (int id : kEvents) GameSubject::getInstance()->addObserver(id, this);
}

void PhysicsLayer::remObserver() {
    for (int id : kEvents) GameSubject::getInstance()->removeObserver(id, this);
}

// Only visibility changes; the listener and the lines stay in place. An id added to kEvents needs
// its own branch here.
void PhysicsLayer::onNotify(void*, int id, void*) {
    if (id == GameEvent::FullPageOpened) setVisible(false);
    if (id == GameEvent::FullPageClosed) setVisible(true);
}

// Pre-solve and post-solve would only accept every contact, which is what the
// world does without them; leaving them out saves a call per touching pair and step.
void PhysicsLayer::addPhysicsContactListener() {
    sky::PhysicsWorld* world = runningWorld();
    SKY_ASSERT(world, "the physics layer needs a scene with a physics world");
    if (!world) return;
    // onContactBegin refuses the same two pairs, so a change to either rule has to be made in both
    // places.
    world->setGroupsNeverTouch(BulletGroup, BulletGroup);
    world->setGroupsNeverTouch(BulletGroup, WarningLineGroup);
    sky::ContactListener listener;
    listener.onBegin = [this](sky::Contact& c) { return onContactBegin(c); };
    listener.onSeparate = [this](sky::Contact& c) { onContactSeparate(c); };
    world->setContactListener(std::move(listener));
}

// -------------------------------------------------------------------- lines

void PhysicsLayer::addPhysicsLine(const sky::Node* topLine, const sky::Node* warningLine,
                                  const sky::Node* bottomLine) {
    SKY_ASSERT(topLine && warningLine && bottomLine, "the battle lines need their three marker nodes");
    const sky::Node* markers[3] = {topLine, warningLine, bottomLine};
    const int groups[3] = {TopLineGroup, WarningLineGroup, BottomLineGroup};
    const float width = getContentSize().width;
    for (int i = 0; i < 3; ++i) {
        // A repeated call replaces the earlier line instead of stacking a second one at the old
        // height.
        if (m_lines[i]) removeChild(m_lines[i].get());
        m_lines[i] = CollideLine::create(groups[i], width);
        // The markers may sit under other parents, so their height travels through world space
        // into this layer's space.
        const float y = convertToNodeSpace(worldPositionOf(*markers[i])).y;
        m_lines[i]->setPosition(width / 2.f, y);
        addChild(m_lines[i]);
    }
    // ObstacleFac::getIdlePos builds its spawn band on this height, so the lines must be laid
    // before the first obstacle is placed.
    Bullet::TOPY = convertToWorldSpace(m_lines[0]->getPosition()).y;
    Bullet::BTMY = convertToWorldSpace(m_lines[2]->getPosition()).y;
}

CollideLine* PhysicsLayer::getLine(int which) const {
    return which >= 0 && which < 3 ? m_lines[which].get() : nullptr;
}

// ------------------------------------------------------------ contact rules

bool PhysicsLayer::onContactBegin(sky::Contact& c) {
    if (c.getGroupA() == BulletGroup && c.getGroupB() == BulletGroup) return false;
    // The argument order matters in these checks: the casts take node A as a member of the first
    // group named.
    if (c.matchGroups(BulletGroup, BottomLineGroup) || c.matchGroups(BulletGroup, TopLineGroup)) {
        if (auto* bullet = dynamic_cast<Bullet*>(c.getNodeA())) {
            ++BattleStats::get().lineRecycles;
            bullet->recyle();
        }
        return false;
    }
    if (c.matchGroups(BulletGroup, WarningLineGroup)) return false;
    if (c.matchGroups(ObstacleGroup, TopLineGroup)) {
        // A failed cast passes null, which the manager ignores. Refusing the contact lets the
        // obstacle fall on through the line.
        ObstacleMgr::getIntance()->obstacleInBattle(dynamic_cast<Obstacle*>(c.getNodeA()));
        return false;
    }
    if (c.matchGroups(ObstacleGroup, BottomLineGroup)) {
        ++BattleStats::get().gameOvers;
        GameMgr::getInstance()->gameOver();
        return false;
    }
    if (c.matchGroups(ObstacleGroup, WarningLineGroup)) {
        GameMgr::getInstance()->gameWarn();
        return false;
    }
    // Bullet against obstacle ends up here and is accepted; its damage waits for
    // onContactSeparate.
    return true;
}

void PhysicsLayer::onContactSeparate(sky::Contact& c) {
    // Acting on separation gives one hit per touch, however many steps the bodies stay together.
    if (c.matchGroups(BulletGroup, ObstacleGroup)) {
        auto* bullet = dynamic_cast<Bullet*>(c.getNodeA());
        auto* obstacle = dynamic_cast<Obstacle*>(c.getNodeB());
        if (bullet && obstacle) checkBulletCollideObstacle(*bullet, *obstacle);
        return;
    }
    // A bullet that touched the top line has left play already: its body raises no separate.
    if (c.matchGroups(BulletGroup, EdgeGroup)) {
        // An edge wears the bullet as an obstacle does, but without damage or a BulletHit event.
        if (auto* bullet = dynamic_cast<Bullet*>(c.getNodeA())) bullet->collided();
    }
}

void PhysicsLayer::checkBulletCollideObstacle(Bullet& bullet, Obstacle& obstacle) {
    ++BattleStats::get().hits;
    obstacle.collided(bullet.getInfo().attack);  // the obstacle may be gone after this
    bullet.collided();
    sky::Vec2 head = bullet.getHead() ? worldPositionOf(*bullet.getHead()) : worldPositionOf(bullet);
    // The event carries the address of a local variable, so an observer that needs the point later
    // must copy it during the call.
    GameSubject::getInstance()->notify(this, GameEvent::BulletHit, &head);
}
