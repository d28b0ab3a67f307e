// Building blocks for short synthesised effects: a buffer of float samples at a fixed rate,
// oscillators with a pitch that may change over time, deterministic noise, envelopes and a
// final normalisation. Everything is deterministic: the same code gives the same file.
#pragma once

#include <functional>
#include <vector>

namespace sky::sound {

constexpr int kRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw };

struct Buffer {
    std::vector<float> samples;
    explicit Buffer(double seconds) : samples(static_cast<size_t>(seconds * kRate), 0.0f) {}
    double seconds() const { return samples.size() / double(kRate); }
};

/// Pitch in Hz as a function of time since the tone started (seconds).
using Pitch = std::function<double(double t)>;
/// Gain 0..1 as a function of time since the tone started (seconds).
using Envelope = std::function<double(double t)>;

Pitch constant(double hz);
/// Exponential glide from `from` to `to` Hz over `seconds`, then holds.
Pitch glide(double from, double to, double seconds);
/// Attack (linear) then exponential decay with the given time constant.
Envelope pluck(double attack, double decay);
/// Linear attack, hold, linear release; zero after attack + hold + release.
Envelope ahr(double attack, double hold, double release);

/// Adds a tone starting at `start` seconds, lasting `length` seconds.
void addTone(Buffer& b, double start, double length, Wave wave, const Pitch& pitch, const Envelope& env,
             double gain);
/// Adds noise through a one-pole low-pass whose cutoff (Hz) may change over time.
void addNoise(Buffer& b, double start, double length, const Pitch& cutoff, const Envelope& env, double gain,
              unsigned seed);
/// Scales to the given peak and fades the first and last milliseconds so no click is heard.
void finish(Buffer& b, double peak);

}  // namespace sky::sound
