// The reference host: the application stepped at a fixed dt (the Director's
// frame interval) as fast as the machine goes, with the null renderer, the
// silent audio back end and no sleeping. One frame may be rendered offscreen
// to PNG (--screenshot FILE --at SECONDS).
//
// Thread rule: main thread.
#pragma once

#include <cstdint>
#include <string>

#include "HostOptions.h"
#include "scene/Application.h"

namespace sky {

class Offscreen;

class HeadlessHost final : public Host {
public:
    /// Runs a whole session and returns the process exit code.
    static int run(const HostOptions& options);

    const std::string& dataDir() const override { return m_dataDir; }
    /// Nothing is shown, so the overlay has nowhere to go.
    void setFrameStatsVisible(bool) override {}
    /// Game time still passes while stopped; only the steps are skipped.
    void stopAnimation() override { m_animating = false; }
    void startAnimation() override { m_animating = true; }
    void requestQuit() override { m_quit = true; }

private:
    explicit HeadlessHost(std::string dataDir) : m_dataDir(std::move(dataDir)) {}
    /// Steps until --seconds of game time or a quit; the exit status.
    int loop(const HostOptions& options, Offscreen* shot);

    std::string m_dataDir;
    uint64_t m_steps = 0;
    double m_gameTime = 0.0;
    bool m_animating = true;
    bool m_quit = false;
};

}  // namespace sky
