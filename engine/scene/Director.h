// The Director runs one scene and owns the frame.
//
// Frame order (one call of step(dt)):
//   1. the game-thread queue (functions posted by other threads)
//   2. touch events queued by the host
//   3. per-frame updates, then timers (Scheduler)
//   4. actions (ActionManager)
//   5. the scene's systems, physics among them (deferred removals end the step)
//   6. drawing, when a renderer is set
// While the engine is paused (the app is in the background) only 1 and 2 run.
//
// Screen: the design width maps to the frame width (fixed-width policy) and the
// visible height follows the frame's aspect ratio.
//
// Thread rule: game thread only, except gameThreadQueue().post(), which any
// thread may call.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "scene/ActionManager.h"
#include "scene/GameThreadQueue.h"
#include "scene/Scheduler.h"

namespace sky {

class Renderer;
class Scene;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// A touch in design space (pixels, origin bottom-left).
struct TouchEvent {
    TouchPhase phase;
    Vec2 location;
};

class Director {
public:
    /// The process-wide director, created on first use.
    static Director& instance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    /// Makes `scene` the running scene; the old one exits first. Null stops running.
    void runScene(const RefPtr<Scene>& scene);
    Scene* getRunningScene() const { return m_scene.get(); }

    /// Frame size in device pixels, and the design size the game lays out in.
    void setFrameSize(Size frame);
    Size getFrameSize() const { return m_frame; }
    void setDesignSize(Size design);
    Size getDesignSize() const { return m_design; }
    /// What the player sees, in design pixels: design width by frame-following height.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return {}; }
    /// Device pixels per design pixel.
    float getFrameScale() const;
    /// Converts a frame point (device pixels, origin top-left, y down) to design space.
    Vec2 frameToDesign(Vec2 framePoint) const;

    /// Seconds per frame the host aims for (1/60 by default).
    void setAnimationInterval(float seconds) { m_interval = seconds; }
    float getAnimationInterval() const { return m_interval; }

    /// Background: timers, actions and physics stop until resume().
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }

    /// Runs one frame of dt seconds (see the order above). Never sleeps.
    void step(float dt);
    /// Frames run since start and game seconds covered by them.
    uint64_t getFrameCount() const { return m_frames; }
    double getTotalTime() const { return m_totalTime; }
    float getLastDelta() const { return m_lastDelta; }

    /// Queues a touch for the next frame's input stage.
    void queueTouch(TouchEvent touch);
    /// The input stage hands each queued touch to this handler (the UI's dispatcher).
    void setTouchHandler(std::function<void(const TouchEvent&)> handler);
    /// The back key (Esc on the desktop) goes to this handler in the input stage.
    void queueBackKey();
    void setBackKeyHandler(std::function<void()> handler);
    /// While a taker is set (a modal layer over everything, such as a video),
    /// the back key goes to it alone and the handler hears nothing. `owner`
    /// names the taker, so only it can clear it; a later taker replaces an
    /// earlier one.
    void setBackKeyTaker(const void* owner, std::function<void()> taker);
    void clearBackKeyTaker(const void* owner);
    bool hasBackKeyTaker() const { return m_backTakerOwner != nullptr; }

    /// Draws after each step while set; the caller keeps ownership.
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* getRenderer() const { return m_renderer; }
    /// Draws the running scene once with the given renderer.
    void drawScene(Renderer& renderer);

    Scheduler& scheduler() { return *m_scheduler; }
    ActionManager& actionManager() { return *m_actions; }
    GameThreadQueue& gameThreadQueue() { return m_queue; }

    /// Ends the running scene and clears every queue, timer and action (tests,
    /// shutdown). Queued functions are dropped.
    void reset();

private:
    Director();

    RefPtr<Scene> m_scene;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actions;
    GameThreadQueue m_queue;
    std::vector<TouchEvent> m_touches;
    int m_backKeys = 0;
    std::function<void(const TouchEvent&)> m_touchHandler;
    std::function<void()> m_backHandler;
    const void* m_backTakerOwner = nullptr;
    std::function<void()> m_backTaker;
    Renderer* m_renderer = nullptr;
    Size m_frame{1080.f, 1920.f};
    Size m_design{1080.f, 1920.f};
    float m_interval = 1.f / 60.f;
    bool m_paused = false;
    uint64_t m_frames = 0;
    double m_totalTime = 0.0;
    float m_lastDelta = 0.f;
};

}  // namespace sky
