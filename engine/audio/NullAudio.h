// The silent back end of headless runs and tests. It keeps the state a real
// back end would (what was preloaded, the volume, paused or not), so tests can
// check what the game asked for.
//
// Thread rule: game thread only.
#pragma once

#include <map>
#include <set>
#include <string>

#include "audio/Audio.h"

namespace sky {

class NullAudio final : public Audio {
public:
    /// Preloading succeeds for any path that the shared FileReader finds; a
    /// missing one is logged once.
    bool preloadEffect(const std::string& path) override;
    /// Counts the request; succeeds like preloadEffect, except after shutdown.
    bool playEffect(const std::string& path) override;
    void setEffectVolume(float volume) override;
    float effectVolume() const override { return m_volume; }
    void pauseAll() override { m_paused = true; }
    void resumeAll() override { m_paused = false; }
    void shutdown() override;

    bool isPaused() const { return m_paused; }
    bool isShutDown() const { return m_shutDown; }
    bool isPreloaded(const std::string& path) const { return m_loaded.count(path) > 0; }
    /// Effects asked to play so far (successful or not).
    int playRequests() const { return m_plays; }
    /// Requests to play the effect at `path` so far.
    int playRequests(const std::string& path) const;

private:
    std::set<std::string> m_loaded;
    std::set<std::string> m_missing;
    float m_volume = 1.f;
    int m_plays = 0;
    std::map<std::string, int> m_playsByPath;
    bool m_paused = false;
    bool m_shutDown = false;
};

}  // namespace sky
