#include "HeadlessHost.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "HostSetup.h"
#include "audio/NullAudio.h"
#include "base/Log.h"
#include "render/NullRenderer.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sdl/FontCache.h"
#include "sdl/Offscreen.h"
#include "store/DataDir.h"

namespace sky {

namespace {
constexpr double kDefaultSeconds = 10.0;

// A run of its own, so that bots and benchmarks never touch the player's save.
// The folder is kept for a look afterwards; the system empties its temp folder.
std::string freshDataDir() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "skymerge-save-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) {
        logError("cannot make a fresh save folder under the temp folder; pass --data-dir DIR");
        return std::string();
    }
    std::printf("skymerge-headless: playing on a fresh save in %s (--data-dir DIR plays on another)\n",
                pattern.c_str());
    return pattern;
}

// Draws the current scene afresh into the offscreen target, since the frames themselves go to the
// null renderer and leave no picture.
bool saveScreenshot(Offscreen& target, const std::string& file) {
    target.render([](Renderer& renderer) { Director::instance().drawScene(renderer); });
    return target.savePng(file);
}
}  // namespace

int HeadlessHost::run(const HostOptions& options, RunCompanion* companion) {
    if (!setUpRuntime(options)) return 1;
    // Only a save asked for by name is played on; otherwise a fresh one of this run's own.
    HeadlessHost host(options.noSave || !options.dataDir.empty() ? resolveSaveDir(options) : freshDataDir());
    host.m_noSave = options.noSave;
    Director& director = Director::instance();

    // Real font metrics even without a window, so texts take the sizes they take on the desktop.
    FontCache fonts;
    if (fonts.isAvailable()) TextMetrics::setCurrent(&fonts);
    std::unique_ptr<Offscreen> shot;
    if (!options.screenshot.empty()) {
        Size frame = options.frame;
        shot = Offscreen::create(static_cast<int>(frame.width), static_cast<int>(frame.height), fonts);
        if (!shot) return 1;
    }
    NullRenderer nullRenderer;
    NullAudio audio;
    Audio::setCurrent(&audio);
    Host::setCurrent(&host);

    std::unique_ptr<Application> app = makeApplication(options.demo);
    AppLifecycle lifecycle(*app);
    int status = 0;
    auto wallStart = std::chrono::steady_clock::now();
    if (lifecycle.launch()) {
        director.setRenderer(&nullRenderer);
        // A save the game could not open ends the run at once, unless a
        // picture of the game's message was asked for; there is no game to follow.
        if (host.exitStatus() != 0) companion = nullptr;
        if (companion) companion->launched();
        if (host.exitStatus() == 0 || shot) status = host.loop(options, shot.get(), companion);
        if (host.exitStatus() != 0) status = host.exitStatus();
    } else {
        std::fprintf(stderr, "skymerge-headless: the application did not start\n");
        status = 1;
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    size_t nodes = director.getRunningScene() ? director.getRunningScene()->countNodes() : 0;
    const std::string companionLines = companion && lifecycle.isLaunched()
                                           ? companion->finish(host.m_gameTime, wall, host.m_steps)
                                           : std::string();
    lifecycle.terminate();

    std::printf(
        "skymerge-headless: %llu frames, %.2f s of game time in %.3f s (%.0fx real time), %zu nodes, "
        "%llu draw calls\n",
        static_cast<unsigned long long>(host.m_steps), host.m_gameTime, wall,
        wall > 0.0 ? host.m_gameTime / wall : 0.0, nodes,
        static_cast<unsigned long long>(nullRenderer.counts().images + nullRenderer.counts().rects +
                                        nullRenderer.counts().texts));
    std::string summary = app->runSummary();
    if (!summary.empty()) std::printf("%s\n", summary.c_str());
    if (!companionLines.empty()) std::printf("%s\n", companionLines.c_str());
    if (shot && status == 0) std::printf("screenshot: %s\n", options.screenshot.c_str());

    director.reset();  // the scene and the handlers may point into the application
    app.reset();
    Host::setCurrent(nullptr);
    Audio::setCurrent(nullptr);
    return status;
}

int HeadlessHost::loop(const HostOptions& options, Offscreen* shot, RunCompanion* companion) {
    Director& director = Director::instance();
    const double seconds = options.seconds.value_or(kDefaultSeconds);
    // Without --at the picture shows the end of the run.
    const double shotAt = options.at.value_or(seconds);
    bool shotTaken = false;
    int status = 0;
    // Time advances by whole frames; the screenshot shows the first frame at or after --at.
    while (!m_quit) {
        // Tested before the end of the run, so a shot due exactly at the last moment is still
        // taken. The tolerance absorbs rounding from adding up many dt values.
        if (shot && !shotTaken && m_gameTime + 1e-9 >= shotAt) {
            shotTaken = true;
            if (!saveScreenshot(*shot, options.screenshot)) status = 1;
        }
        if (m_gameTime + 1e-9 >= seconds) break;
        // Read again on each pass, so a changed frame interval takes effect from the next frame.
        float dt = director.getAnimationInterval();
        // Kept in a local because the step itself may stop or start the animation; each
        // beforeFrame thus gets its matching afterFrame.
        const bool stepping = m_animating;
        if (stepping) {
            if (companion) companion->beforeFrame(dt);
            director.step(dt);
            ++m_steps;
        }
        // Advances while the animation is stopped too; otherwise a game left in that state would
        // never reach the time limit and the loop would not end.
        m_gameTime += dt;
        if (stepping && companion) companion->afterFrame(m_gameTime);
    }
    // Covers a quit before the chosen time: the last scene is saved instead, and a failed save
    // still turns the status to 1.
    if (shot && !shotTaken && !saveScreenshot(*shot, options.screenshot)) status = 1;  // quit early
    return status;
}

}  // namespace sky
