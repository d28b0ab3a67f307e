/*
 * Simulates short-lived particles on the CPU and draws each as one image. A config, parsed from a
 * file or passed in, goes through setConfig, which restarts the system. Each update ages and moves
 * the particles, drops the expired ones, then adds newborns through emitOne, which fixes a
 * particle's random values at birth. Drawing only interpolates between those start and end values,
 * so it changes no state.
 */
#include "ui/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "base/Random.h"
#include "render/Renderer.h"
#include "scene/ImageInfo.h"
#include "store/FileReader.h"

namespace sky {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;

float pick(float value, float variance) {
    // Returns without drawing a random number, so which fields have a variance affects the
    // sequence a seeded run sees.
    if (variance <= 0.f) return value;
    std::uniform_real_distribution<float> uniform(value - variance, value + variance);
    return uniform(randomEngine());
}

float pick(const ParticleRange& r) {
    return pick(r.value, r.variance);
}

Color4B pick(Color4B c, Color4B variance) {
    auto channel = [](uint8_t value, uint8_t spread) {
        float v = pick(static_cast<float>(value), static_cast<float>(spread));
        // Clamps before the cast, since value plus spread can leave the byte range: 250 with
        // spread 20 may pick 265, which becomes 255.
        return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f);
    };
    return {channel(c.r, variance.r), channel(c.g, variance.g), channel(c.b, variance.b),
            channel(c.a, variance.a)};
}

float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

uint8_t mix(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(mix(static_cast<float>(a), static_cast<float>(b), t) + 0.5f);
}

}  // namespace

ParticleEmitter::ParticleEmitter() {
    scheduleUpdate();
}

RefPtr<ParticleEmitter> ParticleEmitter::create() {
    return RefPtr<ParticleEmitter>(new ParticleEmitter());
}

RefPtr<ParticleEmitter> ParticleEmitter::create(const std::string& path) {
    return create(FileReader::shared(), path);
}

RefPtr<ParticleEmitter> ParticleEmitter::create(const FileReader& files, const std::string& path) {
    RefPtr<ParticleEmitter> emitter = create();
    emitter->loadFile(files, path);
    return emitter;
}

bool ParticleEmitter::loadFile(const FileReader& files, const std::string& path) {
    ParticleConfig config;
    bool ok = parseParticleFile(files.readText(path), path, config);
    // Drops whatever a failed parse left in the config, so no half-read effect is shown.
    if (!ok) config = ParticleConfig();
    setConfig(config);
    // Must follow setConfig, which clears m_file. The path is kept even when loading failed.
    m_file = path;
    return ok;
}

RefPtr<ParticleEmitter> ParticleEmitter::create(const ParticleConfig& config) {
    RefPtr<ParticleEmitter> emitter(new ParticleEmitter());
    emitter->setConfig(config);
    return emitter;
}

void ParticleEmitter::setConfig(const ParticleConfig& config) {
    SKY_ASSERT(config.maxParticles > 0, "an emitter needs room for at least one particle");
    m_config = config;
    m_file.clear();
    m_imageSize = config.texture.empty() ? Size{} : imageSize(config.texture);
    resetSystem();
}

void ParticleEmitter::resetSystem() {
    m_particles.clear();
    m_elapsed = 0.f;
    m_toEmit = 0.f;
    m_active = m_config.emissionRate > 0.f;
}

void ParticleEmitter::emitOne() {
    const ParticleConfig& c = m_config;
    Particle p;
    // This node's local origin mapped into the parent's space, where the particle stays from now
    // on.
    Vec2 origin = nodeToParentTransform().apply(Vec2{});
    p.position = origin + Vec2{pick(0.f, c.positionVariance.x), pick(0.f, c.positionVariance.y)};
    float angle = pick(c.angle) * kDegToRad;
    // Angles run clockwise from straight up: 0 gives (0, 1) and 90 gives (1, 0).
    p.velocity = Vec2{std::sin(angle), std::cos(angle)} * pick(c.speed);
    p.life = std::max(pick(c.life), 0.f);
    p.startSize = std::max(pick(c.startSize), 0.f);
    // A negative configured end size means the particle keeps its start size. The test reads the
    // configured value, not the random pick.
    p.endSize = c.endSize.value < 0.f ? p.startSize : std::max(pick(c.endSize), 0.f);
    p.startSpin = pick(c.startSpin);
    p.endSpin = c.hasEndSpin ? pick(c.endSpin) : p.startSpin;
    p.startColor = pick(c.startColor, c.startColorVariance);
    p.endColor = c.hasEndColor ? pick(c.endColor, c.endColorVariance) : p.startColor;
    m_particles.push_back(p);
}

void ParticleEmitter::update(float dt) {
    for (Particle& p : m_particles) {
        p.age += dt;
        // Velocity changes before position, so this frame's gravity already affects this frame's
        // move.
        p.velocity += m_config.gravity * dt;
        p.position += p.velocity * dt;
    }
    // Runs before emission so that expired particles free their room for births in the same frame.
    // Particles also finish their lives after emission has stopped, because the active check comes
    // later.
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return p.age >= p.life; }),
                      m_particles.end());
    if (!m_active) return;
    m_elapsed += dt;
    // A negative duration never ends. The frame that reaches the duration still emits below, for
    // its whole dt.
    if (m_config.duration >= 0.f && m_elapsed >= m_config.duration) m_active = false;
    const size_t room = static_cast<size_t>(m_config.maxParticles);
    // Births that find no room wait, but never pile up beyond one full emitter.
    m_toEmit = std::min(m_toEmit + m_config.emissionRate * dt, static_cast<float>(room));
    // Whole particles are born and the fraction carries over: at 50 per second and dt 0.016, the
    // first frame holds 0.8 and emits none, the second reaches 1.6, emits one and keeps 0.6.
    while (m_toEmit >= 1.f && m_particles.size() < room) {
        emitOne();
        m_toEmit -= 1.f;
    }
}

void ParticleEmitter::draw(Renderer& renderer, const Affine& world, float opacity) {
    if (m_config.texture.empty() || opacity <= 0.f) return;
    // Particles are in the parent's space: undo this node's own transform.
    const Affine parentWorld = world * nodeToParentTransform().inverse();
    const bool known = m_imageSize.width > 0.f && m_imageSize.height > 0.f;
    for (const Particle& p : m_particles) {
        // Fraction of life used, 0 at birth. A zero life counts as finished, which avoids dividing
        // by zero.
        float t = p.life > 0.f ? std::min(p.age / p.life, 1.f) : 1.f;
        float width = mix(p.startSize, p.endSize, t);
        Color4B color{mix(p.startColor.r, p.endColor.r, t), mix(p.startColor.g, p.endColor.g, t),
                      mix(p.startColor.b, p.endColor.b, t), mix(p.startColor.a, p.endColor.a, t)};
        if (width <= 0.f || color.a == 0) continue;
        // Without the texture's size, a square of the particle's width.
        Size box = known ? m_imageSize : Size{width, width};
        // Width sets the scale for both axes, keeping the picture's proportions: a 64 by 32
        // picture at width 16 scales by 0.25 and covers 16 by 8.
        float scale = known ? width / m_imageSize.width : 1.f;
        float rad = mix(p.startSpin, p.endSpin, t) * kDegToRad;
        float cs = std::cos(rad) * scale, sn = std::sin(rad) * scale;
        // Turn clockwise about the picture's centre, as Node does.
        Affine m{cs, -sn, sn, cs, 0.f, 0.f};
        // Shifts the picture so that its turned and scaled centre lands on the particle's
        // position. For that 64 by 32 picture without spin, the offset is 8 left and 4 down.
        m.tx = p.position.x - (m.a * box.width * 0.5f + m.c * box.height * 0.5f);
        m.ty = p.position.y - (m.b * box.width * 0.5f + m.d * box.height * 0.5f);
        renderer.drawImage(m_config.texture, parentWorld * m, box, {color.r, color.g, color.b},
                           opacity * static_cast<float>(color.a) / 255.f);
    }
}

}  // namespace sky
