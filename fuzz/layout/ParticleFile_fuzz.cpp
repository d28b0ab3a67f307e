// Any bytes as a particle file: parsed or refused with one error line, and a
// parsed config must run an emitter for a while without trouble.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Log.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/ParticleEmitter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int errors = 0;
    static bool quiet = [] {
        sky::setLogSink([](sky::LogLevel level, const std::string&) {
            if (level == sky::LogLevel::Error) ++errors;
        });
        return true;
    }();
    (void)quiet;

    errors = 0;
    sky::ParticleConfig config;
    bool ok =
        sky::parseParticleFile(std::string(reinterpret_cast<const char*>(data), size), "fuzz.plist", config);
    if (ok != (errors == 0) || errors > 1) __builtin_trap();
    if (!ok) return 0;

    sky::Director& director = sky::Director::instance();
    sky::RefPtr<sky::Scene> scene = sky::Scene::create();
    director.runScene(scene);
    scene->addChild(sky::ParticleEmitter::create(config));
    for (int i = 0; i < 30; ++i) director.step(1.f / 30.f);
    director.reset();
    return 0;
}
