// Any bytes as a layout file: the loader must answer with a tree or with no
// tree and one error line, never crash, hang or leak. A tree that loads must
// also survive being entered, stepped, drawn and touched.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Log.h"
#include "layout/LayoutLoader.h"
#include "render/Renderer.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/TouchDispatcher.h"

namespace {

class DiscardingRenderer : public sky::Renderer {
public:
    void beginFrame(sky::Size, sky::Color4B) override {}
    void endFrame() override {}
    void drawImage(const std::string&, const sky::Affine&, sky::Size, sky::Color3B, float) override {}
    void fillRect(const sky::Affine&, sky::Size, sky::Color4B) override {}
    void drawText(const std::string&, float, const sky::Affine&, sky::Size, sky::TextAlign, sky::Color3B,
                  float) override {}
    void pushClip(const sky::Rect&) override { ++depth; }
    void popClip() override {
        if (--depth < 0) __builtin_trap();  // every clip a layout opens, it closes
    }
    int depth = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int errors = 0;
    static bool quiet = [] {
        // Only the layout's own verdict counts: a loaded tree may also report the
        // particle files it names, which do not exist here.
        sky::setLogSink([](sky::LogLevel level, const std::string& message) {
            if (level == sky::LogLevel::Error && message.rfind("layout \"", 0) == 0) ++errors;
        });
        return true;
    }();
    (void)quiet;

    errors = 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    sky::RefPtr<sky::Node> tree = sky::LayoutLoader::parse(text, "fuzz.csb");
    if (!tree && errors != 1) __builtin_trap();  // a refused file says so exactly once
    if (!tree) return 0;

    sky::Director& director = sky::Director::instance();
    sky::RefPtr<sky::Scene> scene = sky::Scene::create();
    director.runScene(scene);
    sky::TouchDispatcher dispatcher;
    dispatcher.install(director);
    scene->addChild(tree);
    director.queueTouch({sky::TouchPhase::Began, {540.f, 960.f}});
    director.queueTouch({sky::TouchPhase::Moved, {540.f, 1200.f}});
    director.queueTouch({sky::TouchPhase::Ended, {540.f, 1200.f}});
    DiscardingRenderer renderer;
    director.setRenderer(&renderer);
    for (int i = 0; i < 3; ++i) director.step(1.f / 60.f);
    if (renderer.depth != 0) __builtin_trap();
    dispatcher.uninstall();
    director.reset();
    return 0;
}
