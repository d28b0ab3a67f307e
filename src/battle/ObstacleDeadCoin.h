// The coin burst of a destroyed obstacle: four coins pop out around the
// obstacle and fly to a target (the coin counter, or the money box for an
// obstacle cleared away). The HUD creates one per obstacle death.
//
// Units: pixels; the target is in the node's own space.
//
// Ownership: its parent owns it; it removes itself when the last coin arrives.
//
// Thread rule: game thread only.
#pragma once

#include "base/Geometry.h"
#include "scene/Node.h"

class ObstacleDeadCoin : public sky::Node {
public:
    static constexpr float COINBEGINSCALE = 0.1f;
    static constexpr float COINENDSCALE = 1.f;
    static constexpr float ONESTEPTIME = 0.2f;  ///< seconds of the pop
    static constexpr float TWOSTEPTIME = 0.5f;  ///< seconds of the flight

    ObstacleDeadCoin() = default;

    /// Loads "model/obstacleDeadAnim.csb" of the current layout folder and
    /// hides the node; false (logged by the loader) without it.
    bool init();
    void setTargetPos(sky::Vec2 target) { m_target = target; }
    sky::Vec2 getTargetPos() const { return m_target; }
    void play();

    const char* typeName() const override { return "ObstacleDeadCoin"; }

private:
    sky::Node* m_csbNode = nullptr;  // child, owned by this node
    sky::Vec2 m_target;
};
