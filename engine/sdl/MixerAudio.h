// Sound effects through SDL2_mixer on the desktop. Effects are decoded whole at
// preload (SDL_mixer recognises the data, whatever the file name says), then
// mixed on 16 channels.
//
// Thread rule: game thread only; SDL_mixer mixes on its own audio thread.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "audio/Audio.h"

struct Mix_Chunk;

namespace sky {

class MixerAudio final : public Audio {
public:
    /// Opens the default audio device; null, after one log line saying the game
    /// runs silent, when there is none (the host then keeps the silent back end).
    /// What the sound libraries print themselves while opening is kept off stderr.
    /// One at a time per process.
    static std::unique_ptr<MixerAudio> open();
    /// Stops everything, frees every effect and closes the device.
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool preloadEffect(const std::string& path) override;
    bool playEffect(const std::string& path) override;
    void setEffectVolume(float volume) override;
    float effectVolume() const override { return m_volume; }
    void pauseAll() override;
    void resumeAll() override;
    void shutdown() override;

    /// Channels playing now, paused ones included.
    int playingChannels() const;
    int pausedChannels() const;

private:
    MixerAudio() = default;
    Mix_Chunk* chunk(const std::string& path);
    void freeChunks();

    std::unordered_map<std::string, Mix_Chunk*> m_chunks;
    std::set<std::string> m_failed;
    float m_volume = 1.f;
    bool m_shutDown = false;
};

}  // namespace sky
