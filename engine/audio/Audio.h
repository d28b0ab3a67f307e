// Sound effects, as the game asks for them: preload, play, one volume for all
// effects, and pause/resume of everything playing (the app going to the
// background). The desktop plays through SDL_mixer (sdl/MixerAudio.h);
// headless runs and tests use NullAudio.
//
// Paths are asset paths ("sound/MaxFort.mp3"), read through the shared
// FileReader. A sound that cannot be loaded is reported once and then stays
// silent; it is never an error for the caller.
//
// Thread rule: game thread only.
#pragma once

#include <string>

namespace sky {

class Audio {
public:
    virtual ~Audio() = default;

    /// Loads an effect now so that its first play does not stall a frame.
    /// Returns false when the file is missing or unreadable.
    virtual bool preloadEffect(const std::string& path) = 0;
    /// Starts an effect once (loading it first if needed). Returns false when
    /// nothing plays: unreadable file, no free channel, or after shutdown().
    virtual bool playEffect(const std::string& path) = 0;

    /// Volume of every effect, 0 (silent) to 1 (full); values outside are clamped.
    virtual void setEffectVolume(float volume) = 0;
    virtual float effectVolume() const = 0;

    /// Pauses everything that is playing; resumeAll() continues it where it stopped.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;

    /// Stops every sound and frees every loaded effect; later calls do nothing.
    /// The game calls this when it shuts down.
    virtual void shutdown() = 0;

    /// The back end the game plays through; never null (NullAudio until a host
    /// installs another). The host keeps ownership of what it installs and must
    /// call setCurrent(nullptr) before destroying it.
    static Audio& current();
    static void setCurrent(Audio* audio);

protected:
    /// The volume rule every back end applies: clamped to 0..1, NaN is silence.
    static float clampVolume(float volume);
};

}  // namespace sky
