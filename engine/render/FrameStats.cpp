/*
 * Averages frame samples over half-second windows and draws the result as one line of text on a
 * dark box. Samples only gather until a window closes; the shown figures then change together and
 * hold until the next one closes. Text, box and drawing all read those held figures, so they agree
 * within a frame.
 */
#include "render/FrameStats.h"

#include <cstdio>

#include "physics/PhysicsWorld.h"
#include "render/Renderer.h"
#include "scene/Scene.h"

namespace sky {

namespace {
constexpr double kWindowSeconds = 0.5;
constexpr float kMargin = 6.f;
}  // namespace

void FrameStats::addFrame(double frameSeconds, double workSeconds) {
    m_windowTime += frameSeconds;
    m_windowWork += workSeconds;
    ++m_windowFrames;
    if (m_windowTime < kWindowSeconds) return;
    // The window holds at least one frame and half a second here, so neither division meets zero.
    // Eight frames of 0.0625 s with 0.002 s of work each give 16 fps and 2 ms.
    m_fps = m_windowFrames / m_windowTime;
    m_workMs = 1000.0 * m_windowWork / m_windowFrames;
    m_windowTime = m_windowWork = 0.0;
    m_windowFrames = 0;
}

std::string FrameStats::text(const Scene* scene) const {
    char line[128];
    int n = std::snprintf(line, sizeof line, "%.1f fps  %.2f ms  nodes %zu", m_fps, m_workMs,
                          scene ? scene->countNodes() : size_t{0});
    const PhysicsWorld* world = scene ? scene->findSystem<PhysicsWorld>() : nullptr;
    // snprintf returns the length it wanted, which may exceed the buffer. The bodies part is added
    // only if the first part fitted, and it starts on that part's terminator.
    if (world && n > 0 && static_cast<size_t>(n) < sizeof line)
        std::snprintf(line + n, sizeof line - n, "  bodies %zu", world->getBodyCount());
    return line;
}

Rect FrameStats::box(Size visibleSize, const Scene* scene) const {
    Size size = TextMetrics::current().measure(text(scene), FONTSIZE);
    // Room for a margin on both sides; draw centres the text, which splits it evenly.
    size.width += 2 * kMargin;
    const Vec2 corner = m_placed ? m_topRight : Vec2{visibleSize.width, visibleSize.height};
    // y points up, so the box extends left and down from its top right corner.
    return Rect(corner.x - size.width, corner.y - size.height, size.width, size.height);
}

void FrameStats::draw(Renderer& renderer, Size visibleSize, const Scene* scene) const {
    if (!m_visible) return;
    const Rect at = box(visibleSize, scene);
    Affine place;
    place.tx = at.origin.x;
    place.ty = at.origin.y;
    renderer.fillRect(place, at.size, Color4B{0, 0, 0, 150});
    renderer.drawText(text(scene), FONTSIZE, place, at.size, TextAlign::Center, Color3B{120, 255, 120}, 1.f);
}

}  // namespace sky
