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
    /// Draws the line at the top-left of the visible area (design pixels),
    /// when visible.
    void draw(Renderer& renderer, Size visibleSize, const Scene* scene) const;

private:
    // Samples gather for half a second, then become the shown figures, so the
    // numbers stay readable instead of flickering every frame.
    double m_windowTime = 0.0;
    double m_windowWork = 0.0;
    int m_windowFrames = 0;
    double m_fps = 0.0;
    double m_workMs = 0.0;
    bool m_visible = false;
};

}  // namespace sky
