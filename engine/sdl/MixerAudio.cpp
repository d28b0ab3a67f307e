#include "sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <vector>

#include "base/Log.h"
#include "store/FileReader.h"

namespace sky {

namespace {
constexpr int kChannels = 16;
}

std::unique_ptr<MixerAudio> MixerAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning(std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    // 1024 frames at 44.1 kHz: 23 ms of latency, short enough for taps and hits.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning(std::string("no sound: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    audio->setEffectVolume(1.f);
    return audio;
}

MixerAudio::~MixerAudio() {
    freeChunks();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL keeps some state until SDL_Quit; when sound was all that used SDL
    // (tests, a future audio-only host), let it go now.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

Mix_Chunk* MixerAudio::chunk(const std::string& path) {
    if (m_shutDown) return nullptr;
    auto found = m_chunks.find(path);
    if (found != m_chunks.end()) return found->second;
    if (m_failed.count(path)) return nullptr;
    std::vector<uint8_t> bytes = FileReader::shared().readBytes(path);
    Mix_Chunk* loaded = nullptr;
    if (bytes.empty()) {
        logError("sound \"" + path + "\" not found");
    } else {
        // Closed here rather than by SDL_mixer, which leaks it when the data is not a sound.
        SDL_RWops* data = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        loaded = Mix_LoadWAV_RW(data, 0);
        SDL_RWclose(data);
        if (!loaded) logError("sound \"" + path + "\" unreadable: " + Mix_GetError());
    }
    if (!loaded) {
        m_failed.insert(path);
        return nullptr;
    }
    m_chunks.emplace(path, loaded);
    return loaded;
}

bool MixerAudio::preloadEffect(const std::string& path) {
    return chunk(path) != nullptr;
}

bool MixerAudio::playEffect(const std::string& path) {
    Mix_Chunk* c = chunk(path);
    return c && Mix_PlayChannel(-1, c, 0) >= 0;
}

void MixerAudio::setEffectVolume(float volume) {
    m_volume = clampVolume(volume);
    Mix_Volume(-1, static_cast<int>(std::lround(m_volume * MIX_MAX_VOLUME)));
}

void MixerAudio::pauseAll() {
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void MixerAudio::resumeAll() {
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

void MixerAudio::shutdown() {
    freeChunks();
    m_shutDown = true;
}

int MixerAudio::playingChannels() const {
    return Mix_Playing(-1);
}

int MixerAudio::pausedChannels() const {
    return Mix_Paused(-1);
}

void MixerAudio::freeChunks() {
    Mix_HaltChannel(-1);  // a chunk must not be freed while a channel plays it
    for (auto& entry : m_chunks) Mix_FreeChunk(entry.second);
    m_chunks.clear();
}

}  // namespace sky
