/*
 * Sounds are built in layers: addTone and addNoise add onto what the buffer already holds, so
 * layers may overlap and sum past 1. Pitch and envelope functions take the time since their own
 * layer began, not since the buffer began. finish has to come last, because it scales and fades
 * only what has been mixed by then.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sky::sound {

Pitch constant(double hz) {
    return [hz](double) { return hz; };
}

Pitch glide(double from, double to, double seconds) {
    return [=](double t) { return from * std::pow(to / from, std::min(1.0, t / seconds)); };
}

Envelope pluck(double attack, double decay) {
    return [=](double t) { return t < attack ? t / attack : std::exp(-(t - attack) / decay); };
}

Envelope ahr(double attack, double hold, double release) {
    return [=](double t) {
        if (t < attack) return t / attack;
        if (t < attack + hold) return 1.0;
        return std::max(0.0, 1.0 - (t - attack - hold) / release);
    };
}

namespace {

double waveAt(Wave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(2 * M_PI * p);
        case Wave::Triangle:
            return 4 * std::abs(p - 0.5) - 1;
        case Wave::Square:
            return p < 0.5 ? 0.7 : -0.7;  // softer than full scale: squares sound loud
        case Wave::Saw:
            return 2 * p - 1;
    }
    return 0;
}

}  // namespace

void addTone(Buffer& b, double start, double length, Wave wave, const Pitch& pitch, const Envelope& env,
             double gain) {
    size_t first = static_cast<size_t>(start * kRate);
    size_t count = static_cast<size_t>(length * kRate);
    double phase = 0;
    for (size_t i = 0; i < count && first + i < b.samples.size(); ++i) {
        double t = i / double(kRate);
        // Summing the phase step by step keeps the wave continuous while the pitch moves; pitch(t)
        // * t would bend it wrongly.
        phase += pitch(t) / kRate;
        b.samples[first + i] += static_cast<float>(gain * env(t) * waveAt(wave, phase));
    }
}

void addNoise(Buffer& b, double start, double length, const Pitch& cutoff, const Envelope& env, double gain,
              unsigned seed) {
    size_t first = static_cast<size_t>(start * kRate);
    size_t count = static_cast<size_t>(length * kRate);
    uint32_t state = seed * 2654435761u + 12345u;
    double low = 0;
    for (size_t i = 0; i < count && first + i < b.samples.size(); ++i) {
        double t = i / double(kRate);
        state = state * 1664525u + 1013904223u;
        // Drops the generator's low 8 bits, its least random ones, and maps the other 24 to -1 up
        // to just under 1.
        double white = (state >> 8) / double(1 << 24) * 2 - 1;
        double a = 1 - std::exp(-2 * M_PI * cutoff(t) / kRate);
        low += a * (white - low);
        b.samples[first + i] += static_cast<float>(gain * env(t) * low);
    }
}

void finish(Buffer& b, double peak) {
    float top = 0;
    for (float s : b.samples) top = std::max(top, std::abs(s));
    // A silent buffer keeps factor 1, which avoids dividing by zero.
    float k = top > 0 ? static_cast<float>(peak / top) : 1.0f;
    const size_t fade = kRate / 500;  // 2 ms
    for (size_t i = 0; i < b.samples.size(); ++i) {
        float f = 1.0f;
        if (i < fade) f = i / float(fade);
        // The last sample gets factor 0, like the first; min handles buffers so short that both
        // fades overlap.
        if (b.samples.size() - i <= fade) f = std::min(f, (b.samples.size() - i - 1) / float(fade));
        b.samples[i] *= k * f;
    }
}

}  // namespace sky::sound
