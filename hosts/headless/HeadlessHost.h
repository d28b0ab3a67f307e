// The reference host: the application stepped at a fixed dt (the Director's
// frame interval) as fast as the machine goes, with the null renderer, the
// silent audio back end and no sleeping. One frame may be rendered offscreen
// to PNG (--screenshot FILE --at SECONDS). Without --data-dir it plays on a
// fresh save in the temp folder and says where, so that a bot run never
// touches the player's save.
//
// Thread rule: main thread.
#pragma once

#include <cstdint>
#include <string>

#include "HostOptions.h"
#include "scene/Application.h"

namespace sky {

class Offscreen;

/// Rides along a headless run (the bot and its report): told once the game
/// has launched, around every stepped frame, and when the run ends while the
/// game still runs. Not called for frames skipped in the background.
class RunCompanion {
public:
    virtual ~RunCompanion() = default;
    virtual void launched() {}
    /// `dt` in seconds, the step about to be taken.
    virtual void beforeFrame(float /*dt*/) {}
    /// `gameSeconds` covered by the run so far, this frame included.
    virtual void afterFrame(double /*gameSeconds*/) {}
    /// Lines printed after the host's own summary (may be empty).
    virtual std::string finish(double /*gameSeconds*/, double /*wallSeconds*/, uint64_t /*frames*/) {
        return std::string();
    }
};

class HeadlessHost final : public Host {
public:
    /// Runs a whole session and returns the process exit code. The companion,
    /// if any, is the caller's and must outlive the call.
    static int run(const HostOptions& options, RunCompanion* companion = nullptr);

    const std::string& dataDir() const override { return m_dataDir; }
    /// Nothing is shown, so the overlay has nowhere to go.
    void setFrameStatsVisible(bool) override {}
    /// Game time still passes while stopped; only the steps are skipped.
    void stopAnimation() override { m_animating = false; }
    void startAnimation() override { m_animating = true; }
    void requestQuit() override { m_quit = true; }
    bool playsWithoutSave() const override { return m_noSave; }

private:
    explicit HeadlessHost(std::string dataDir) : m_dataDir(std::move(dataDir)) {}
    /// Steps until --seconds of game time or a quit; the exit status.
    int loop(const HostOptions& options, Offscreen* shot, RunCompanion* companion);

    std::string m_dataDir;
    uint64_t m_steps = 0;
    double m_gameTime = 0.0;
    bool m_animating = true;
    bool m_quit = false;
    bool m_noSave = false;
};

}  // namespace sky
