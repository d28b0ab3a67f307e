/*
 * Runs the game one frame at a time around a single running scene. Touches and back keys pile up
 * between frames, and step() hands them to the installed handlers before it advances timers,
 * actions and the scene's systems, so game code sees input ahead of that frame's movement. The
 * frame and design sizes give one scale, from which the visible size and touch conversion are
 * derived.
 */
#include "scene/Director.h"

#include "render/Renderer.h"
#include "scene/Scene.h"

namespace sky {

Director& Director::instance() {
    static Director* director = new Director();  // lives for the process, like the game's managers
    return *director;
}

Director::Director() : m_scheduler(std::make_unique<Scheduler>()), m_actions(std::make_unique<ActionManager>()) {}

// The new scene is already in place when the old one exits, so exit callbacks that ask for the
// running scene get the new one. The local reference keeps the old scene alive until its exit is
// done.
void Director::runScene(const RefPtr<Scene>& scene) {
    if (m_scene == scene) return;
    RefPtr<Scene> old = m_scene;
    m_scene = scene;
    if (old) old->exitAsRoot();
    if (m_scene) m_scene->enterAsRoot();
}

void Director::setFrameSize(Size frame) {
    SKY_ASSERT(frame.width > 0.f && frame.height > 0.f, "frame size must be positive");
    m_frame = frame;
}

void Director::setDesignSize(Size design) {
    SKY_ASSERT(design.width > 0.f && design.height > 0.f, "design size must be positive");
    m_design = design;
}

float Director::getFrameScale() const { return m_frame.width / m_design.width; }

// With a 1080x2400 frame and a design width of 720 the scale is 1.5, so the visible size is
// 720x1600; the design height plays no part.
Size Director::getVisibleSize() const { return {m_design.width, m_frame.height / getFrameScale()}; }

Vec2 Director::frameToDesign(Vec2 p) const {
    float s = getFrameScale();
    return {p.x / s, (m_frame.height - p.y) / s};
}

void Director::queueTouch(TouchEvent touch) { m_touches.push_back(touch); }

void Director::setTouchHandler(std::function<void(const TouchEvent&)> handler) {
    m_touchHandler = std::move(handler);
}

void Director::queueBackKey() { ++m_backKeys; }

void Director::setBackKeyHandler(std::function<void()> handler) { m_backHandler = std::move(handler); }

void Director::setBackKeyTaker(const void* owner, std::function<void()> taker) {
    SKY_ASSERT(owner, "a back key taker needs an owner to clear it");
    m_backTakerOwner = owner;
    m_backTaker = std::move(taker);
}

void Director::clearBackKeyTaker(const void* owner) {
    if (owner != m_backTakerOwner) return;
    m_backTakerOwner = nullptr;
    m_backTaker = nullptr;
}

void Director::step(float dt) {
    m_lastDelta = dt;
    m_queue.runPending();

    std::vector<TouchEvent> touches;
    // Swapping first means a touch queued by a handler waits for the next step, and the loop's
    // vector cannot grow under it.
    touches.swap(m_touches);
    for (const TouchEvent& t : touches)
        if (m_touchHandler) m_touchHandler(t);
    for (int keys = m_backKeys; keys > 0; --keys) {
        // Checked again for each key: if the first key's taker clears itself, a second key goes to
        // the handler.
        if (m_backTakerOwner) {
            std::function<void()> take = m_backTaker;  // the taker may clear itself
            if (take) take();
        } else if (m_backHandler) {
            m_backHandler();
        }
    }
    m_backKeys = 0;

    if (!m_paused) {
        m_scheduler->tick(dt);
        m_actions->update(dt);
        if (m_scene) {
            // Holds the scene through its own step, since a system may replace the running scene.
            RefPtr<Scene> keep = m_scene;
            keep->stepSystems(dt);
        }
        ++m_frames;
        m_totalTime += dt;
    }
    if (m_renderer) drawScene(*m_renderer);
}

void Director::drawScene(Renderer& renderer) {
    renderer.beginFrame(getVisibleSize(), Color4B{0, 0, 0, 255});
    if (m_scene) m_scene->visit(renderer, Affine::identity(), 1.f);
    renderer.endFrame();
}

void Director::reset() {
    // The scene leaves first, while the scheduler and action manager it used are still there.
    runScene(nullptr);
    m_touches.clear();
    m_backKeys = 0;
    m_touchHandler = nullptr;
    m_backHandler = nullptr;
    m_backTakerOwner = nullptr;
    m_backTaker = nullptr;
    m_renderer = nullptr;
    m_scheduler = std::make_unique<Scheduler>();
    m_actions = std::make_unique<ActionManager>();
    m_queue.clear();
    m_paused = false;
    m_frames = 0;
    m_totalTime = 0.0;
}

}  // namespace sky
