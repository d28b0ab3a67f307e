// One frame of timers and actions for a crowd of nodes, each running a
// sequence of moves and fades (what a busy battle asks of the runtime).
#include <benchmark/benchmark.h>

#include "scene/Action.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {

void BM_FrameOfActions(benchmark::State& state) {
    using namespace sky;
    Director& director = Director::instance();
    director.reset();
    RefPtr<Scene> scene = Scene::create();
    director.runScene(scene);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        RefPtr<Node> n = Node::create();
        scene->addChild(n);
        n->runAction(RepeatForever(Sequence(MoveBy(0.5f, Vec2{10.f, 0.f}), FadeTo(0.3f, 80),
                                            MoveBy(0.5f, Vec2{-10.f, 0.f}), FadeTo(0.3f, 255))));
        n->schedule("tick", [](float) {}, 0.1f);
    }
    for (auto _ : state) director.step(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * count);
    director.reset();
}
BENCHMARK(BM_FrameOfActions)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
