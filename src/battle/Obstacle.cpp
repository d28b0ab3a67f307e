// Sections: life cycle · hits and death · attackers · helpers for the variants
#include "battle/Obstacle.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "battle/BattleStats.h"
#include "battle/KindGroup.h"
#include "battle/ObstacleMgr.h"
#include "battle/Turret.h"
#include "base/Random.h"
#include "game/GameData.h"
#include "event/GameEvent.h"
#include "game/GameMgr.h"
#include "event/GameSubject.h"
#include "game/NodeUtils.h"
#include "physics/PhysicsBody.h"
#include "platform/PlatFormBridge.h"
#include "platform/SoundMgr.h"
#include "scene/Action.h"
#include "scene/Sprite.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

namespace {
constexpr int kImageSets = 8;

int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(sky::randomEngine()); }
}  // namespace

// -------------------------------------------------------------- life cycle

Obstacle::~Obstacle() {
    // Turrets and the manager are told here too, for an obstacle destroyed without passing through
    // dead().
    clearAttacker();
    ObstacleMgr::getIntance()->forget(this);
}

void Obstacle::setInfo(const ObstacleInfo& info) {
    m_info = info;
    setTag(TAG);
    setScale(info.scale);
}

// Needs setInfo() and a loaded layout first: the body takes its velocity and size from them.
void Obstacle::active() {
    addBody();
    updateLife();
    actionAfterActive();
    updateImage();
}

void Obstacle::addBody() {
    sky::BodyDef def;
    def.type = sky::BodyType::Dynamic;
    // The width comes from the layout's "outCircle": 120 gives a radius of 60.
    def.shape = sky::Shape::circle(m_size.width / 2.f);
    def.mass = MASS;
    def.friction = 0.f;
    def.restitution = 1.f;
    def.restitutionThreshold = 0.f;  // slow obstacles bounce off each other too
    def.linearDamping = 0.f;
    def.gravityEnabled = false;
    def.rotationLocked = true;
    def.group = ObstacleGroup;
    def.contactTestMask = kBattleContactTestMask;
    def.velocity = m_info.velocity;
    setPhysicsBody(sky::PhysicsBody::create(def));
}

// White digits on light orange, green or purple need a dark rim to stay readable.
void Obstacle::updateLife() {
    if (sky::Text* text = getLifeText()) {
        text->setOutline(LIFEOUTLINE, LIFEOUTLINEWIDTH);
        text->setString(BigNum::simpleToOneStepWithUnit(m_info.life));
    }
}

// Looked up once: the HUD asks for it every frame while the obstacle is in battle.
sky::Text* Obstacle::getLifeText() const {
    // A failed lookup is not remembered, so it is repeated on the next call.
    if (!m_lifeText && m_csbNode) m_lifeText = NodeUtils::getTextFromNode(m_csbNode, "lifeText");
    return m_lifeText;
}

void Obstacle::obstaclePause() {
    // Without a body, as after dead(), this does nothing. The cast relies on addBody() having
    // attached a sky::PhysicsBody.
    if (sky::NodeBody* body = getPhysicsBody()) static_cast<sky::PhysicsBody*>(body)->setEnabled(false);
}

void Obstacle::obstacleResume() {
    if (sky::NodeBody* body = getPhysicsBody()) static_cast<sky::PhysicsBody*>(body)->setEnabled(true);
}

// ----------------------------------------------------------- hits and death

void Obstacle::collided(const BigNum& damage) {
    // Further hits on an obstacle already at 0 are ignored, so a kill is counted and rewarded
    // once.
    if (!(m_info.life > 0)) return;
    const BigNum d = GameMgr::getInstance()->calculateAttack(damage);
    m_info.life = m_info.life - d;
    if (m_info.life > 0) {
        updateLife();
        showCollideAnim();
        return;
    }
    // An overshoot is cut off: life 30 hit for 50 gives -20, and the reward code gets 0.
    m_info.life = BigNum(0);
    dead(true);
}

// The shake moves the picture, not the node: the node follows its body, and
// moving it by code would pull the body back against its fall on every hit.
// One shake is made per obstacle and run again on every hit after it has
// ended, as a busy battle hits dozens of obstacles a frame.
void Obstacle::showCollideAnim() {
    // The tag finds a shake still running, so hits within its 0.07 seconds start no second one.
    if (!m_csbNode || m_csbNode->getActionByTag(SHAKETAG)) return;
    if (!m_shake) {
        // The moves add up to zero (5 - 10 + 5), so the picture ends where it began.
        m_shake = sky::Sequence(sky::MoveBy(0.01f, {0.f, 5.f}), sky::MoveBy(0.05f, {0.f, -10.f}),
                                sky::MoveBy(0.01f, {0.f, 5.f}));
        m_shake->setTag(SHAKETAG);
    }
    m_csbNode->runAction(m_shake);
}

void Obstacle::dead(bool killed) {
    // Leaving the manager or the parent may drop the last reference while this method still runs.
    sky::RefPtr<Obstacle> keepAlive(this);
    // Taken while the parent is still there; both notifications below need it.
    const sky::Vec2 world = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    BattleStats& stats = BattleStats::get();
    if (killed) {
        ++stats.kills;
        ObstacleMgr::getIntance()->remObstacle(this);
        GameMgr::getInstance()->settleObstacleReward(m_info);
        // A copy, because targetDead() may lead back to remAttacker() and change the list during
        // the loop.
        const std::vector<Turret*> attackers = m_attackers;
        for (Turret* t : attackers) t->targetDead();
        PlatFormBridge::getInstance()->feedBack(static_cast<ShakeType>(uniform(ShakePeek, ShakeNope)));
        SoundMgr::playObstacleDead();
    } else {
        ++stats.cleared;
    }
    // After a kill this releases turrets still listed; for a cleared obstacle it is the only word
    // they get.
    clearAttacker();

    // Sent for kills and clearings alike, with the flag telling them apart. The data lives on the
    // stack, so listeners must not keep the pointer.
    ObstacleCoinDropData coin{world, killed};
    GameSubject::getInstance()->notify(this, GameEvent::ObstacleCoinDrop, &coin);
    ObstacleDeadData death{world, m_imageIndex};
    GameSubject::getInstance()->notify(this, GameEvent::ObstacleDead, &death);

    setPhysicsBody(nullptr);
    stopAllActions();
    unscheduleAllTimers();
    // Last, since the node must leave its parent only after its body, actions and timers are gone.
    removeFromParent();
}

// --------------------------------------------------------------- attackers

void Obstacle::addAttacker(Turret* turret) {
    // Listed once however often it is added, so a turret is told of the death once.
    if (std::find(m_attackers.begin(), m_attackers.end(), turret) == m_attackers.end())
        m_attackers.push_back(turret);
}

void Obstacle::remAttacker(Turret* turret) {
    m_attackers.erase(std::remove(m_attackers.begin(), m_attackers.end(), turret), m_attackers.end());
}

void Obstacle::clearAttacker() {
    // The list is emptied before the turrets are called, so a forgetTarget() that calls
    // remAttacker() cannot disturb the loop.
    const std::vector<Turret*> attackers = std::move(m_attackers);
    m_attackers.clear();
    for (Turret* t : attackers) t->forgetTarget(this);
}

// --------------------------------------------------- helpers for the variants

bool Obstacle::loadLayout(const std::string& file) {
    sky::RefPtr<sky::Node> root = NodeUtils::readCsbNode(GameData::getInstance()->layoutFolder + "model/" + file);
    if (!root) return false;
    addChild(root);
    m_csbNode = root.get();
    if (sky::Node* ring = part("outCircle")) m_size = ring->getContentSize();
    // Without a positive width addBody() would have no radius, so the load counts as failed.
    return m_size.width > 0.f;
}

sky::Node* Obstacle::part(const std::string& name) const {
    return m_csbNode ? NodeUtils::getNodeFromNode(m_csbNode, name) : nullptr;
}

void Obstacle::setPicture(const std::string& name, const char* pattern) const {
    char path[64];
    // The pattern must hold exactly one %d, which takes the image index; a path beyond 63
    // characters is cut. The named part may be a sprite or an image view.
    std::snprintf(path, sizeof path, pattern, m_imageIndex);
    if (sky::Sprite* sprite = NodeUtils::getSpriteFromNode(m_csbNode, name))
        NodeUtils::spriteChangeTexture(sprite, path);
    else if (sky::ImageView* image = NodeUtils::getImageViewFromNode(m_csbNode, name))
        NodeUtils::imageviewChangeTexture(image, path);
}

void Obstacle::spin(const std::string& name, int seconds) const {
    // The seconds are for one full turn: 4 means 90 degrees per second.
    if (sky::Node* node = part(name))
        node->runAction(sky::RepeatForever(sky::RotateBy(static_cast<float>(seconds), 360.f)));
}

void Obstacle::pulse(const std::string& name) const {
    sky::Node* node = part(name);
    if (!node) return;
    int p = 0, q = 0;
    drawPulse(p, q);
    // Draws are in tenths: p = 9 and q = 11 scale to 0.9 by 1.1, then back to 1, a cycle of twice
    // ROTATETIME.
    node->runAction(sky::RepeatForever(sky::Sequence(sky::ScaleTo(ROTATETIME, p / 10.f, q / 10.f),
                                                     sky::ScaleTo(ROTATETIME, 1.f))));
}

// The two most lopsided shapes look broken, so they are drawn again.
void Obstacle::drawPulse(int& p, int& q) {
    // Ends only if MINSCALE is below MAXSCALE; were they equal, every draw would be rejected.
    do {
        p = uniform(MINSCALE, MAXSCALE);
        q = uniform(MINSCALE, MAXSCALE);
    } while ((p == MINSCALE && q == MAXSCALE) || (p == MAXSCALE && q == MINSCALE));
}

int Obstacle::drawPeriod() { return uniform(MINACTIONTIME, MAXACTIONTIME); }

void Obstacle::drawPeriods(int& a, int& b) {
    // Gives a < b: a is drawn from the minimum up to b, and a tie draws both again. MINACTIONTIME
    // must be below MAXACTIONTIME, or the loop never ends.
    do {
        b = uniform(MINACTIONTIME, MAXACTIONTIME);
        a = uniform(MINACTIONTIME, b);
    } while (a == b);
}

// Both bounds are included, so the index runs from 1 to 8, and setPicture() puts it into the path.
void Obstacle::drawImageIndex() { m_imageIndex = uniform(1, kImageSets); }
