// Sections: creation · flight set-up · in flight · leaving play · speed-up trail
#include "battle/Bullet.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "battle/BattleStats.h"
#include "battle/BulletFac.h"
#include "battle/KindGroup.h"
#include "game/GameData.h"
#include "game/NodeUtils.h"
#include "physics/PhysicsBody.h"
#include "scene/Action.h"
#include "scene/Sprite.h"

float Bullet::TOPY = 0.f;
float Bullet::BTMY = 0.f;
// Off: measured over long battles, Box2D keeps a bullet's speed through its
// elastic bounces (within 0.1 % among resting obstacles, see bench/Battle_bench),
// so the speed check still catches the bullets that are really pinched.
bool Bullet::KEEPSPEED = false;

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kMass = 1000.f;
constexpr float kSlowFraction = 0.4f;
constexpr int kMaxLevel = 50;

// Built once: a path per level, so that a shot formats no text.
const std::string& bulletImage(int level) {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> p(kMaxLevel + 1);
        char text[40];
        for (int i = 0; i <= kMaxLevel; ++i) {
            std::snprintf(text, sizeof text, "res/bullet/bullet_%d.png", i);
            p[static_cast<size_t>(i)] = text;
        }
        return p;
    }();
    static const std::string none;
    return level >= 0 && level <= kMaxLevel ? paths[static_cast<size_t>(level)] : none;
}

bool sameShape(const sky::Shape& a, const sky::Shape& b) {
    return a.kind == b.kind && a.radius == b.radius && a.size == b.size;
}
}  // namespace

// ---------------------------------------------------------------- creation

sky::RefPtr<Bullet> Bullet::create() {
    sky::RefPtr<Bullet> bullet = sky::make<Bullet>();
    return bullet->init() ? bullet : nullptr;
}

Bullet::~Bullet() { BulletFac::getInstance()->bulletGone(this); }

bool Bullet::init() {
    sky::RefPtr<sky::Node> root = NodeUtils::readCsbNode(GameData::getInstance()->layoutFolder + "model/Bullet.csb");
    if (!root) return false;
    addChild(root);
    m_csbNode = root.get();
    m_sprite = NodeUtils::getSpriteFromNode(m_csbNode, "bullet");
    m_trail = NodeUtils::getNodeFromNode(m_csbNode, "trail");
    m_head = NodeUtils::getNodeFromNode(m_csbNode, "head");
    if (m_trail) m_trail->setVisible(false);
    setTag(TAG);
    setVisible(false);
    return m_sprite != nullptr;
}

// ---------------------------------------------------------- flight set-up

void Bullet::setInfo(const BulletInfo& info) {
    m_info = info;
    setScale(info.scale);
    const std::string& image = bulletImage(info.level);
    if (m_sprite->getImage() != image) NodeUtils::spriteChangeTexture(m_sprite, image);
    addBody();
}

void Bullet::addBody() {
    const sky::Size size = m_sprite->getContentSize();
    sky::Shape shape;
    if (std::fabs(size.width - size.height) <= SIZEDUR) {
        shape = sky::Shape::circle(std::fmin(size.width, size.height) / 2.f);
        m_info.shape = 0;
    } else {
        shape = sky::Shape::box(size);
        m_info.shape = 1;
    }
    if (!m_body || !sameShape(shape, m_bodyShape) || m_bodyKeepsSpeed != KEEPSPEED) {
        sky::BodyDef def;
        def.type = sky::BodyType::Dynamic;
        def.shape = shape;
        def.mass = kMass;
        def.friction = 0.f;
        def.restitution = 1.f;
        def.restitutionThreshold = 0.f;  // every bounce stays elastic, however shallow
        def.linearDamping = 0.f;
        def.gravityEnabled = false;
        def.rotationLocked = true;
        // No continuous collision against obstacles: it cost about 40 % of a busy
        // frame, and at 30 px a step a bullet cannot cross even the smallest
        // obstacle unseen, only clip its outer 2 px (docs/battle-balance.md).
        // The edges are static and keep continuous collision anyway.
        def.keepSpeed = KEEPSPEED;
        def.group = BulletGroup;
        def.contactTestMask = kBattleContactTestMask;
        if (m_body) setPhysicsBody(nullptr);
        m_body = sky::PhysicsBody::create(def);
        m_bodyShape = shape;
        m_bodyKeepsSpeed = KEEPSPEED;
    }
    const float speed = m_info.speed * (GameData::getInstance()->bulletSpeedFactor + 1.f);
    m_body->setVelocity(sky::Vec2{std::sin(m_info.angle), std::cos(m_info.angle)} * speed);
}

void Bullet::launch() {
    setPhysicsBody(m_body);
    m_csbNode->setRotation(m_info.angle * kDegreesPerRadian);
    scheduleUpdate();
    m_pendingRotation = m_rotationInvalid;
    m_flying = true;
    BattleStats& stats = BattleStats::get();
    ++stats.shots;
}

// --------------------------------------------------------------- in flight

void Bullet::collided() {
    const sky::Vec2 v = m_body->getVelocity();
    m_pendingRotation = 90.f - std::atan2(v.y, v.x) * kDegreesPerRadian;
}

void Bullet::update(float dt) {
    if (m_trailOn) flickerTrail(dt);
    if (m_pendingRotation != m_rotationInvalid) {
        m_csbNode->setRotation(m_pendingRotation);
        m_pendingRotation = m_rotationInvalid;
    }
    const sky::Node* parent = getParent();
    const float y = parent ? parent->convertToWorldSpace(getPosition()).y : getPositionY();
    if (y <= BTMY || y > TOPY) {
        ++BattleStats::get().bandRecycles;
        recyle();
        return;
    }
    // A kind without a speed (missing from the catalogue) is out at once: the
    // slowing test alone would never catch a bullet that never moved.
    if (m_info.speed <= 0.f || m_body->getVelocity().length() < kSlowFraction * m_info.speed) {
        ++BattleStats::get().slowedRecycles;
        recyle();
    }
}

// ------------------------------------------------------------ leaving play

void Bullet::recyle() {
    sky::RefPtr<Bullet> keepAlive(this);  // a full pool lets the bullet go
    BulletFac::getInstance()->recyleBullet(this);
    setPhysicsBody(nullptr);  // out of the world; the bullet keeps the body for its next flight
    setVisible(false);
    unscheduleUpdate();
    stopSpeedUpAction();
    m_flying = false;
}

void Bullet::bulletPause() {
    if (m_body) m_body->setEnabled(false);
}

void Bullet::bulletResume() {
    if (m_body) m_body->setEnabled(true);
}

// --------------------------------------------------------- speed-up trail

// The flicker (down to 0.8 of its height in SCALETIME, back in SCALETIME) is
// worked out in update() from the trail's own clock: hundreds of bullets in
// flight would otherwise each step an endless action every frame.
void Bullet::showSpeedUpAction() {
    if (!m_trail) return;
    m_trail->setVisible(true);
    m_trail->setScaleY(1.f);
    m_trailClock = 0.f;
    m_trailOn = true;
}

void Bullet::stopSpeedUpAction() {
    if (!m_trail) return;
    m_trail->setVisible(false);
    m_trail->setScaleY(1.f);
    m_trail->stopAllActions();
    m_trailOn = false;
}

void Bullet::flickerTrail(float dt) {
    m_trailClock = std::fmod(m_trailClock + dt, 2.f * SCALETIME);
    const float t = m_trailClock < SCALETIME ? m_trailClock / SCALETIME : 2.f - m_trailClock / SCALETIME;
    m_trail->setScaleY(1.f - 0.2f * t);
}
