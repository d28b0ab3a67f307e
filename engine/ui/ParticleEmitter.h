// ParticleEmitter: a node that emits particles described by a particle file
// (docs/particle-format.md). It starts emitting when it enters the running
// scene and steps its particles in its per-frame update, drawing each one's
// texture centred on it, scaled to the particle's width. Particles are born at
// the emitter's position and then live in its parent's space: moving the
// emitter does not drag the particles already out.
//
// The renderer interface blends alpha only; a file's "additive" blend is kept
// in the config for a renderer that can do it.
//
// Random draws come from the shared engine (sky::randomEngine()), so a seeded
// run repeats.
//
// Thread rule: game thread only.
#pragma once

#include <string>
#include <vector>

#include "scene/Node.h"
#include "ui/ParticleFile.h"

namespace sky {

class FileReader;

class ParticleEmitter : public Node {
public:
    /// An emitter that emits nothing until it gets a file or a config.
    static RefPtr<ParticleEmitter> create();
    /// Reads the particle file through the game's file reader (see loadFile).
    static RefPtr<ParticleEmitter> create(const std::string& path);
    static RefPtr<ParticleEmitter> create(const FileReader& files, const std::string& path);
    static RefPtr<ParticleEmitter> create(const ParticleConfig& config);

    /// Replaces what the emitter shows and starts over. A file that cannot be
    /// read is reported once and leaves an emitter that emits nothing.
    bool loadFile(const FileReader& files, const std::string& path);
    void setConfig(const ParticleConfig& config);

    const ParticleConfig& getConfig() const { return m_config; }
    /// The particle file it was made from (empty when made from a config).
    const std::string& getFile() const { return m_file; }

    /// Emitting now (false after the duration or stopSystem()).
    bool isActive() const { return m_active; }
    /// Stops emitting; particles already out live their life.
    void stopSystem() { m_active = false; }
    /// Clears every particle and emits from the start again.
    void resetSystem();
    size_t getParticleCount() const { return m_particles.size(); }

    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    const char* typeName() const override { return "ParticleEmitter"; }

protected:
    ParticleEmitter();

private:
    struct Particle {
        Vec2 position;  // in the parent's space
        Vec2 velocity;
        float age = 0.f;
        float life = 0.f;
        float startSize = 0.f, endSize = 0.f;  // widths in pixels
        float startSpin = 0.f, endSpin = 0.f;  // degrees clockwise
        Color4B startColor, endColor;
    };
    void emitOne();

    ParticleConfig m_config;
    std::string m_file;
    Size m_imageSize;
    bool m_active = false;
    float m_elapsed = 0.f;
    float m_toEmit = 0.f;  // fraction of a particle carried to the next frame
    std::vector<Particle> m_particles;
};

}  // namespace sky
