// The frame-statistics overlay: frames per second, the time a frame's work
// takes, the nodes in the running scene and, when the scene has a physics
// world, its bodies. The host feeds it one sample per frame and asks it to draw
// on top of the scene.
//
// Thread rule: game thread only.
#pragma once

#include <string>

#include "base/Geometry.h"

namespace sky {

class Renderer;
class Scene;

class FrameStats {
public:
    /// One frame: `frameSeconds` from the start of this frame to the start of
    /// the next (waiting included), `workSeconds` spent stepping and drawing.
    void addFrame(double frameSeconds, double workSeconds);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    /// The overlay's line, e.g. "60.0 fps  2.31 ms  nodes 214  bodies 37"
    /// (bodies only when the scene has a PhysicsWorld). Figures are averages
    /// over the last half second.
    std::string text(const Scene* scene) const;
    /// Draws the line, small, with its top right corner at the place set by
    /// setTopRight (by default the visible area's top right corner), when visible.
    void draw(Renderer& renderer, Size visibleSize, const Scene* scene) const;
    /// Where the line's top right corner goes, in design pixels (y up): a free
    /// corner of the game's screen, so the overlay covers nothing the player reads.
    void setTopRight(Vec2 topRight) {
        m_topRight = topRight;
        m_placed = true;
    }
    /// The box the line takes, in design pixels, for a visible area.
    Rect box(Size visibleSize, const Scene* scene) const;
    static constexpr float FONTSIZE = 20.f;  ///< design pixels: small, still legible

private:
    // Samples gather for half a second, then become the shown figures, so the
    // numbers stay readable instead of flickering every frame.
    double m_windowTime = 0.0;
    double m_windowWork = 0.0;
    int m_windowFrames = 0;
    double m_fps = 0.0;
    double m_workMs = 0.0;
    bool m_visible = false;
    Vec2 m_topRight;
    bool m_placed = false;
};

}  // namespace sky
