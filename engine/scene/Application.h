// The meeting point of a game and the host that runs it.
//
// A game implements Application and registers it once (SKY_REGISTER_APPLICATION
// in one of its source files). Every host (desktop window, headless runner,
// Android activity) creates that object, drives its hooks through AppLifecycle,
// and offers the services of Host while it runs. Without a registered game the
// hosts show a small demo of the runtime instead.
//
// Hook order, guaranteed by AppLifecycle: applicationDidFinishLaunching once;
// then any number of applicationDidEnterBackground /
// applicationWillEnterForeground pairs, strictly alternating (a host may report
// the same change twice, say minimise and focus loss; the second is dropped);
// then, when the run ends, applicationDidEnterBackground if the game was in
// front (so what that hook saves is saved) and applicationWillTerminate.
//
// Thread rule: game thread only.
#pragma once

#include <memory>
#include <string>

#include "base/Geometry.h"

namespace sky {

/// Colour, depth and stencil bits and multisampling of the drawing surface,
/// which the host asks for before creating it.
struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 24, stencil = 8;
    int samples = 0;
};

class Application {
public:
    virtual ~Application() = default;

    /// What the drawing surface should offer; asked once, before launch.
    virtual ContextAttributes contextAttributes() const { return {}; }
    /// The host is ready: frame size set, asset folders and data folder known,
    /// audio installed. The game builds its first scene and runs it. Returning
    /// false ends the run at once (nothing to show).
    virtual bool applicationDidFinishLaunching() = 0;
    /// The player left (minimised, lost focus, closing): save, pause.
    virtual void applicationDidEnterBackground() = 0;
    /// The player is coming back.
    virtual void applicationWillEnterForeground() = 0;
    /// The last call before the host shuts down (release audio and the like).
    virtual void applicationWillTerminate() {}
    /// Lines the headless host prints when a run ends (a bot's report); may be empty.
    virtual std::string runSummary() const { return std::string(); }
};

/// What a running application may ask of its host.
class Host {
public:
    virtual ~Host() = default;

    /// The folder for the save and other player files, already created; empty
    /// when none could be found or made (the host has said why).
    virtual const std::string& dataDir() const = 0;
    /// Shows or hides the frame-statistics overlay (drawn only where frames are shown).
    virtual void setFrameStatsVisible(bool visible) = 0;
    /// Puts the overlay's top right corner at `topRight` (design pixels, y up): a
    /// corner of the screen the game keeps free. Hosts without the overlay ignore it.
    virtual void placeFrameStats(Vec2 topRight) { (void)topRight; }
    /// Stops stepping and drawing frames until startAnimation(); the host keeps
    /// handling its events meanwhile. The game does this in the background.
    virtual void stopAnimation() = 0;
    virtual void startAnimation() = 0;
    /// Ends the run after the current frame, with the usual closing hooks.
    virtual void requestQuit() = 0;
    /// True when the player asked for a throwaway game (no save at all); an
    /// empty dataDir() is then no failure.
    virtual bool playsWithoutSave() const { return false; }

    /// The status the process ends with; the application sets it non-zero when
    /// it cannot run as asked (a save it cannot open), and the host keeps it.
    void setExitStatus(int status) { m_exitStatus = status; }
    int exitStatus() const { return m_exitStatus; }

    /// The host running now, or null (unit tests run without one). A host sets
    /// itself before launch and clears itself before it is destroyed.
    static Host* current();
    static void setCurrent(Host* host);

private:
    int m_exitStatus = 0;
};

/// Drives an application's hooks in the order described at the top.
class AppLifecycle {
public:
    explicit AppLifecycle(Application& app) : m_app(app) {}
    AppLifecycle(const AppLifecycle&) = delete;
    AppLifecycle& operator=(const AppLifecycle&) = delete;

    /// Calls the launch hook; returns its answer. Only once.
    bool launch();
    /// No-ops when already there, before launch, or after terminate.
    void enterBackground();
    void enterForeground();
    /// Background first if still in front, then the terminate hook. Only the first call counts.
    void terminate();

    bool isLaunched() const { return m_launched; }
    bool isInBackground() const { return m_background; }

private:
    Application& m_app;
    bool m_launched = false;
    bool m_background = false;
    bool m_terminated = false;
};

using ApplicationFactory = std::unique_ptr<Application> (*)();

/// Registers the game's application. One game per process: a second
/// registration is a programming error.
bool registerApplication(ApplicationFactory factory);
/// A new application from the registered factory, or null when none is registered.
std::unique_ptr<Application> createApplication();

}  // namespace sky

/// Registers `Type` (default-constructible, derived from sky::Application) as
/// the game's application, from a static initialiser. Hosts link the game
/// library whole, so the registration is never dropped by the linker.
#define SKY_REGISTER_APPLICATION(Type)                                                     \
    namespace {                                                                            \
    const bool skyApplicationRegistered = ::sky::registerApplication(                      \
        []() -> std::unique_ptr<::sky::Application> { return std::make_unique<Type>(); }); \
    }
