// An audio back end that keeps what the game asks of it: the effects it
// preloads and plays, in order, and the effect volume. Plays always succeed.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "audio/Audio.h"

namespace skytest {

class RecordingAudio final : public sky::Audio {
public:
    bool preloadEffect(const std::string& path) override {
        preloaded.push_back(path);
        return true;
    }
    bool playEffect(const std::string& path) override {
        played.push_back(path);
        return true;
    }
    void setEffectVolume(float v) override { volume = clampVolume(v); }
    float effectVolume() const override { return volume; }
    void pauseAll() override {}
    void resumeAll() override {}
    void shutdown() override {}

    int plays(const std::string& path) const {
        return static_cast<int>(std::count(played.begin(), played.end(), path));
    }

    std::vector<std::string> preloaded;
    std::vector<std::string> played;
    float volume = 1.f;
};

}  // namespace skytest
