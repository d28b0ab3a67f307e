/*
 * Averages frame samples over a short window, formats the published figures as one line and paints
 * it on a dark box sized by the current TextMetrics. Until the first window closes the figures
 * read zero.
 */
#include "render/FrameStats.h"

#include <cstdio>

#include "physics/PhysicsWorld.h"
#include "render/Renderer.h"
#include "scene/Scene.h"

namespace sky {

namespace {
constexpr double kWindowSeconds = 0.5;
constexpr float kFontSize = 34.f;  // design pixels: readable on a phone-sized window
constexpr float kMargin = 12.f;
}  // namespace

void FrameStats::addFrame(double frameSeconds, double workSeconds) {
    m_windowTime += frameSeconds;
    m_windowWork += workSeconds;
    ++m_windowFrames;
    if (m_windowTime < kWindowSeconds) return;
    // Dividing by the time really gathered allows for the last frame overshooting the window: 31
    // frames in 0.52 s give 59.6.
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
    // snprintf returns the length it wanted, which can exceed the buffer; without this test the
    // remaining size could wrap around.
    if (world && n > 0 && static_cast<size_t>(n) < sizeof line)
        std::snprintf(line + n, sizeof line - n, "  bodies %zu", world->getBodyCount());
    return line;
}

void FrameStats::draw(Renderer& renderer, Size visibleSize, const Scene* scene) const {
    if (!m_visible) return;
    std::string line = text(scene);
    Size box = TextMetrics::current().measure(line, kFontSize);
    box.width += 2 * kMargin;
    Affine at;
    // y points up, so the box's bottom edge sits one box height plus the margin below the top.
    at.ty = visibleSize.height - box.height - kMargin;
    renderer.fillRect(at, box, Color4B{0, 0, 0, 170});
    renderer.drawText(line, kFontSize, at, box, TextAlign::Center, Color3B{120, 255, 120}, 1.f);
}

}  // namespace sky
