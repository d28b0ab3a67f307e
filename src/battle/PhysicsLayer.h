// The battle layer (view 100): holds the bullets and obstacles, places the
// three lines of the battle area and decides in the contact callbacks what a
// touch between two bodies means. The rules are keyed on the bodies' kind
// groups (KindGroup.h):
//
//   begin (does the pair collide?)       separate (after a bounce)
//   bullet-bullet       no               bullet-obstacle  the obstacle takes the
//   bullet-top/bottom   recycle, no                       bullet's attack, the
//   bullet-warning      no                                bullet re-aims, 7070
//   obstacle-top        enters battle, no bullet-edge      re-aim
//   obstacle-bottom     game over, no
//   obstacle-warning    warning, no
//   anything else       yes (bounces)
//
// Pairs that can never matter (bullet-bullet, bullet-warning line) are
// filtered by the world before its narrow phase.
//
// Space: full screen at the world origin, so its space is world space on every
// screen class; line positions given in any other space are converted.
//
// Ownership: ViewMgr keeps the layer; the layer owns its lines, bullets in
// flight and obstacles as children.
//
// Thread rule: game thread only; the callbacks run inside the physics step.
#pragma once

#include "base/Ref.h"
#include "battle/CollideLine.h"
#include "game/ViewBase.h"

namespace sky {
class Contact;
}
class Bullet;
class Obstacle;

class PhysicsLayer : public ViewBase {
public:
    static constexpr int ZORDER = 5;

    PhysicsLayer() = default;

    /// Tag 100 and z-order 5; the lines come from addPhysicsLine.
    bool init();
    /// Contact rules on the scene's physics world; events 10000 and 10010.
    void enter() override;
    void exit() override;
    /// 10000 (a full page opened) hides the battle, 10010 shows it again.
    void onNotify(void* sender, int id, void* data) override;

    /// Places the top, warning and bottom lines at the heights of these nodes
    /// (the HUD's "topLine", "warningLine" and "bottomLine"), converted through
    /// world space so they sit where the HUD draws them; the lines span the
    /// whole width whatever x the markers have. Replaces lines placed before,
    /// and sets Bullet::TOPY and Bullet::BTMY.
    void addPhysicsLine(const sky::Node* topLine, const sky::Node* warningLine, const sky::Node* bottomLine);
    /// 0 top, 1 warning, 2 bottom; null before addPhysicsLine.
    CollideLine* getLine(int which) const;

    /// The contact rules (the listener calls them).
    bool onContactBegin(sky::Contact& contact);
    void onContactSeparate(sky::Contact& contact);

    const char* typeName() const override { return "PhysicsLayer"; }

private:
    void addPhysicsContactListener();
    void addObserver();
    void remObserver();
    void checkBulletCollideObstacle(Bullet& bullet, Obstacle& obstacle);

    sky::RefPtr<CollideLine> m_lines[3];
};
