// The game in an SDL2 window: the desktop's window and the Android app's
// screen share this host; each platform's entry (hosts/desktop/main.cpp,
// hosts/android/AndroidMain.cpp) prepares the runtime and calls run().
//
// - The mouse is the single touch (on a phone SDL reports the first finger as
//   the mouse): left button down/drag/up begin, move and end it; losing the
//   window (focus, minimise, the app leaving the screen) while pressed cancels it.
// - What each event means is HostEvents.h: minimised, hidden, focus lost or the
//   app going to the background run "entered background" (the game saves
//   there); coming back runs "will enter foreground". Quitting runs the
//   background hook first (so what it saves is saved), then the terminate hook.
// - While hidden, or while the game has stopped the animation, the loop
//   waits for events instead of spinning; a stopped but visible window is
//   still redrawn when exposed or resized.
// - Esc and the Android back key are the back key; F3 toggles the
//   frame-statistics overlay.
// - Frames are paced by vsync when the driver offers it, else (or when the
//   driver claims vsync but does not wait) by sleeping to the frame interval.
//
// Thread rule: main thread (on Android, SDL's thread that calls SDL_main).
#pragma once

#include <memory>
#include <string>

#include "HostEvents.h"
#include "HostOptions.h"
#include "render/FrameStats.h"
#include "scene/Application.h"
#include "sdl/FontCache.h"

union SDL_Event;

namespace sky {

class SdlRenderer;
class SdlWindow;

/// What a platform entry hands the host, after setting up the runtime
/// (setUpRuntime, or the Android start-up).
struct SdlSession {
    HostOptions options;
    /// The save's folder; empty with --no-save.
    std::string dataDir;
    /// Read through SDL_RWFromFile: on Android a relative path is an APK asset.
    std::string fontPath = kDejaVuSansPath;
    /// A phone's window covers the screen; the desktop's is a resizable window.
    bool fullscreen = false;
};

class SdlHost final : public Host {
public:
    /// Runs a whole session and returns the process exit code. SDL must not be started yet.
    static int run(const SdlSession& session);

    const std::string& dataDir() const override { return m_dataDir; }
    void setFrameStatsVisible(bool visible) override { m_stats.setVisible(visible); }
    void placeFrameStats(Vec2 topRight) override { m_stats.setTopRight(topRight); }
    void stopAnimation() override { m_animating = false; }
    void startAnimation() override { m_animating = true; }
    void requestQuit() override { m_quit = true; }
    bool playsWithoutSave() const override { return m_noSave; }

private:
    SdlHost(std::string dataDir, SdlWindow& window) : m_dataDir(std::move(dataDir)), m_window(window) {}
    /// Frames until the window closes, the game quits or --seconds pass; the exit status.
    int loop(const HostOptions& options, SdlRenderer& renderer, AppLifecycle& lifecycle);
    void handle(const SDL_Event& event, SdlRenderer& renderer, AppLifecycle& lifecycle);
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
