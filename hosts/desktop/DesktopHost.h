// The desktop host: the game in an SDL2 window.
//
// - The mouse is the single touch: left button down/drag/up begin, move and end
//   it; losing the window (focus, minimise) while pressed cancels it.
// - Minimising (or hiding) the window or losing focus is "entered background";
//   restoring, showing or regaining focus is "will enter foreground". Closing the window runs the background
//   hook first (so what it saves is saved), then the terminate hook.
// - While minimised, or while the game has stopped the animation, the loop
//   waits for events instead of spinning; a stopped but visible window is
//   still redrawn when exposed or resized.
// - Esc (and the Android back key where SDL reports one) is the back key; F3
//   toggles the frame-statistics overlay.
// - Frames are paced by vsync when the driver offers it, else (or when the
//   driver claims vsync but does not wait) by sleeping to the frame interval.
//
// Thread rule: main thread.
#pragma once

#include <memory>
#include <string>

#include "HostOptions.h"
#include "render/FrameStats.h"
#include "scene/Application.h"

union SDL_Event;

namespace sky {

class SdlRenderer;
class SdlWindow;

class DesktopHost final : public Host {
public:
    /// Runs a whole session and returns the process exit code.
    static int run(const HostOptions& options);

    const std::string& dataDir() const override { return m_dataDir; }
    void setFrameStatsVisible(bool visible) override { m_stats.setVisible(visible); }
    void placeFrameStats(Vec2 topRight) override { m_stats.setTopRight(topRight); }
    void stopAnimation() override { m_animating = false; }
    void startAnimation() override { m_animating = true; }
    void requestQuit() override { m_quit = true; }
    bool playsWithoutSave() const override { return m_noSave; }

private:
    DesktopHost(std::string dataDir, SdlWindow& window) : m_dataDir(std::move(dataDir)), m_window(window) {}
    /// Frames until the window closes, the game quits or --seconds pass; the exit status.
    int loop(const HostOptions& options, SdlRenderer& renderer, AppLifecycle& lifecycle);
    void handle(const SDL_Event& event, AppLifecycle& lifecycle);
    void mouse(const SDL_Event& event);
    void cancelTouch();
    void redraw(SdlRenderer& renderer);

    std::string m_dataDir;
    SdlWindow& m_window;
    FrameStats m_stats;
    bool m_animating = true;
    bool m_quit = false;
    bool m_noSave = false;
    bool m_minimised = false;
    bool m_touching = false;
    Vec2 m_lastTouch;  // design space
    bool m_needsRedraw = false;
};

}  // namespace sky
