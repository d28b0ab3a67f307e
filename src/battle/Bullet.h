// A bullet: a small physics-driven node that flies straight at a constant
// speed, bounces elastically off obstacles and the screen's edges, and leaves
// play when it crosses the battle band's edges (the top and bottom lines) or
// has been slowed below 0.4 of its speed. Bullets are never destroyed during
// play: BulletPool keeps the idle ones and BulletFac the ones in flight.
//
// Units: pixels, pixels per second, degrees clockwise (node rotation) and
// radians clockwise from straight up (BulletInfo::angle).
//
// Ownership: the physics layer owns a bullet from its first launch on, the
// pool while it waits; the bullet owns its body and keeps it between flights.
//
// Thread rule: game thread only (frame updates and contact callbacks).
#pragma once

#include "base/Ref.h"
#include "physics/PhysicsBody.h"
#include "battle/BulletInfo.h"
#include "scene/Node.h"

namespace sky {
class Sprite;
}

class Bullet : public sky::Node {
public:
    static constexpr int TAG = 1011;
    /// Pictures whose width and height differ by at most this many pixels get a circle body.
    static constexpr float SIZEDUR = 8.f;
    /// Seconds of each half of the speed-up trail's flicker.
    static constexpr float SCALETIME = 0.2f;
    /// "No rotation pending".
    static constexpr float m_rotationInvalid = 1000.f;
    /// World y of the top and of the bottom line; the physics layer sets them.
    static float TOPY;
    static float BTMY;
    /// Whether bullet bodies restore their launch speed after every physics
    /// step (PhysicsWorld's keep-speed). Off in the game; the battle
    /// measurements switch it to compare. A change applies from each
    /// bullet's next flight.
    static bool KEEPSPEED;

    /// Loads "model/Bullet.csb" of the current layout folder and comes hidden;
    /// null (logged by the loader) when the layout cannot be read.
    static sky::RefPtr<Bullet> create();
    Bullet() = default;
    ~Bullet() override;

    /// Scale, picture and body for the next flight; the body waits for launch().
    void setInfo(const BulletInfo& info);
    const BulletInfo& getInfo() const { return m_info; }
    /// Puts the body into the world and starts flying; the caller has placed
    /// the bullet in the physics layer.
    void launch();
    /// After a bounce: turn the picture to the new direction on the next frame.
    void collided();
    /// Takes the bullet out of play and back to the pool. May be called from a
    /// contact callback; the bullet may die here when the pool is full.
    void recyle();

    /// Shows the trail, which then flickers to 0.8 of its height and back every
    /// 2 x SCALETIME while the bullet flies.
    void showSpeedUpAction();
    void stopSpeedUpAction();
    /// Freeze in place and continue with the same velocity.
    void bulletPause();
    void bulletResume();

    void update(float dt) override;

    sky::PhysicsBody* getBody() const { return m_body.get(); }
    /// The tip, where the hit spark is shown; null without a layout.
    sky::Node* getHead() const { return m_head; }
    sky::Node* getTrail() const { return m_trail; }
    sky::Sprite* getSprite() const { return m_sprite; }
    bool isFlying() const { return m_flying; }

    const char* typeName() const override { return "Bullet"; }

private:
    friend class BulletPool;  // marks queued bullets, so that a second recyle() queues nothing

    bool init();
    /// Decides circle or box from the picture and keeps the body when its shape
    /// is unchanged, so that firing allocates nothing once the pool is warm.
    void addBody();
    void flickerTrail(float dt);

    BulletInfo m_info;
    sky::Node* m_csbNode = nullptr;  // child, owned by this node
    sky::Sprite* m_sprite = nullptr;
    sky::Node* m_trail = nullptr;
    sky::Node* m_head = nullptr;
    sky::RefPtr<sky::PhysicsBody> m_body;
    sky::Shape m_bodyShape;
    bool m_bodyKeepsSpeed = false;
    float m_pendingRotation = m_rotationInvalid;
    bool m_flying = false;
    bool m_queued = false;
    bool m_trailOn = false;
    float m_trailClock = 0.f;  // seconds into the trail's flicker
};
