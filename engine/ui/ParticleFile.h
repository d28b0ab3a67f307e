// Particle files: what an emitter shows, in our own JSON format
// ("sky-particles", docs/particle-format.md). The game names them ".plist".
//
// Thread rule: any thread (pure parsing).
#pragma once

#include <string>

#include "base/Color.h"
#include "base/Geometry.h"

namespace sky {

/// A value drawn once per particle, uniformly from [value - variance, value + variance].
struct ParticleRange {
    float value = 0.f;
    float variance = 0.f;
};

struct ParticleConfig {
    std::string texture;               ///< asset path, drawn centred on each particle
    bool additive = false;             ///< blend mode asked for ("additive" rather than "alpha")
    int maxParticles = 1;              ///< alive at once; births beyond it wait
    float emissionRate = 0.f;          ///< births per second
    float duration = -1.f;             ///< seconds of emission; negative: until removed
    ParticleRange life;                ///< seconds
    Vec2 positionVariance;             ///< birth offset around the emitter, pixels
    ParticleRange angle;               ///< launch direction, degrees clockwise from straight up
    ParticleRange speed;               ///< pixels per second
    Vec2 gravity;                      ///< pixels per second squared
    ParticleRange startSize;           ///< width at birth, pixels
    ParticleRange endSize{-1.f, 0.f};  ///< width at death; a negative value keeps the start size
    ParticleRange startSpin;           ///< rotation at birth, degrees clockwise
    ParticleRange endSpin;             ///< rotation at death (the start spin unless given)
    bool hasEndSpin = false;
    Color4B startColor;  ///< tint and opacity at birth
    Color4B startColorVariance{0, 0, 0, 0};
    Color4B endColor;  ///< at death (the start colour unless given)
    Color4B endColorVariance{0, 0, 0, 0};
    bool hasEndColor = false;
};

/// Most particles a file may ask for: more would be a mistake, not an effect.
constexpr int kMaxParticlesLimit = 10000;

/// Parses a particle file's text. On failure logs one error naming `source`
/// (and the key, where one is at fault) and returns false, leaving `out` untouched.
bool parseParticleFile(const std::string& text, const std::string& source, ParticleConfig& out);

}  // namespace sky
