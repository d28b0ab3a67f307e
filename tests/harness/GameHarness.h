// Boots the whole game headless for integration tests: the registered
// application (the game's AppDelegate) launched as the hosts launch it, with a
// temporary data folder, a fixed frame size and seed, the build's asset folder
// and the null renderer. Tests step frames, touch nodes where they stand,
// press the back key, and read the managers and the save.
//
// One harness per process: the game's managers live for the whole process, so
// a second boot would find them already built (each test of a CTest run has a
// process of its own). A restart is therefore a restart of the save: read the
// store written by one run in the next test, or reopen it by hand.
//
// Thread rule: the test's thread is the game thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "TempDir.h"
#include "base/Geometry.h"
#include "render/NullRenderer.h"
#include "scene/Application.h"

class GameData;
class GameMgr;
class User;
class ViewMgr;

namespace sky {
class KeyValueStore;
class Node;
}  // namespace sky

namespace skytest {

class GameHarness final : public sky::Host {
public:
    struct Options {
        sky::Size frame{1080.f, 1920.f};  ///< device pixels; picks the layout folder
        uint32_t seed = 1;
        /// Empty: a fresh temporary folder, removed afterwards.
        std::string dataDir;
        /// Empty: the build's asset folder.
        std::string assetDir;
    };

    GameHarness();
    explicit GameHarness(Options options);
    /// Terminates the game as a host does at the end of a run.
    ~GameHarness() override;

    /// Runs the launch hook; false when the game did not start. A save without
    /// a sign-in claim gets today's first, so the daily popup stays away.
    bool launch();
    /// Steps whole frames of 1/60 s (skipped while the game stopped animation).
    void step(int frames = 1);
    void stepSeconds(double seconds);
    void enterBackground();
    void enterForeground();

    /// A touch that begins and ends at a design-space point, in the next frame.
    void tap(sky::Vec2 point);
    /// Taps the centre of the first node named `name` in the running scene;
    /// false when there is none.
    bool tapNode(const std::string& name);
    /// The back key (Esc), handled in the next frame.
    void backKey();
    sky::Node* findNode(const std::string& name) const;
    /// The centre of a node's content box in design space.
    static sky::Vec2 centreOf(const sky::Node* node);

    GameMgr& game() const;
    User& user() const;
    ViewMgr& views() const;
    GameData& data() const;
    sky::KeyValueStore& store() const;
    /// The id of the view on top, or -1.
    int topViewId() const;
    const sky::NullRenderer& renderer() const { return m_renderer; }

    // sky::Host
    const std::string& dataDir() const override { return m_dataDir; }
    void setFrameStatsVisible(bool visible) override { m_frameStats = visible; }
    void placeFrameStats(sky::Vec2 topRight) override { m_frameStatsPlace = topRight; }
    void stopAnimation() override { m_animating = false; }
    void startAnimation() override { m_animating = true; }
    void requestQuit() override { m_quit = true; }

    bool frameStatsVisible() const { return m_frameStats; }
    /// Where the game put the overlay's top right corner (design pixels), if it did.
    const std::optional<sky::Vec2>& frameStatsPlace() const { return m_frameStatsPlace; }
    bool isAnimating() const { return m_animating; }
    bool quitRequested() const { return m_quit; }

private:
    std::unique_ptr<TempDir> m_tempDir;
    std::string m_dataDir;
    std::unique_ptr<sky::Application> m_app;
    std::unique_ptr<sky::AppLifecycle> m_lifecycle;
    sky::NullRenderer m_renderer;
    bool m_frameStats = false;
    std::optional<sky::Vec2> m_frameStatsPlace;
    bool m_animating = true;
    bool m_quit = false;
};

}  // namespace skytest
