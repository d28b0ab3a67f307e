#include "sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "base/Log.h"
#include "store/FileReader.h"

namespace sky {

namespace {
constexpr int kChannels = 16;

// Sound libraries below SDL (ALSA above all) print their own complaints on
// stderr when there is no sound card, many lines for one missing device. While
// this lives, the process's stderr goes nowhere; our own line follows after.
// Anything another thread prints meanwhile is lost too, which is why it only
// covers opening the device, before the game runs.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) close(nowhere);
    }
    ~QuietStderr() {
        if (m_saved < 0) return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_saved = -1;
};

// Opens SDL's audio and the mixer; on failure, why (SDL's own words).
std::string openDevice() {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    // 1024 frames at 44.1 kHz: 23 ms of latency, short enough for taps and hits.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return why.empty() ? "the device refused" : why;
    }
    return std::string();
}
}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open() {
    const std::string why = openDevice();
    if (!why.empty()) {
        logWarning("no sound device (" + why + "); the game runs silent");
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // SDL_mixer marks a paused channel with SDL's clock in milliseconds, and 0
    // means "not paused": a pause in the clock's first millisecond after start-up
    // would be lost. Waiting that millisecond out here costs at most 1 ms, once.
    while (SDL_GetTicks64() == 0) SDL_Delay(1);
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
