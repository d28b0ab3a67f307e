#include "audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "audio/NullAudio.h"

namespace sky {

namespace {
Audio* g_current = nullptr;
}  // namespace

Audio& Audio::current() {
    static NullAudio silent;  // a local, so that static initialisers elsewhere may already play
    return g_current ? *g_current : silent;
}

void Audio::setCurrent(Audio* audio) {
    g_current = audio;
}

float Audio::clampVolume(float volume) {
    return std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
}

}  // namespace sky
