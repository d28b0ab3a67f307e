// Loading a layout file: our loader (parse, check every member, build the
// nodes) beside RapidJSON's bare parse of the same text. The file is a shop-like
// page: a scroll view of 50 rows, each a button with three texts and a sprite.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <string>

#include "base/Log.h"
#include "layout/LayoutLoader.h"

namespace {

// Builds the page as text by joining the rows with commas and wrapping them in the scroll view and
// root. With five nodes in each of 50 rows, plus those two, it describes 252 nodes.
std::string shopPage() {
    std::string rows;
    for (int i = 0; i < 50; ++i) {
        if (i) rows += ",";
        // Rows run downwards 100 apart, from 5000 for row 0 to 100 for row 49, which keeps them
        // within the inner height of 5100.
        std::string y = std::to_string(5000 - 100 * i);
        rows += R"({"type": "Button", "name": "buyBtn)" + std::to_string(i) + R"(", "position": [540, )" + y +
                R"(], "size": [1000, 96], "normal": "res/shop/button_xxblue.png", "swallowTouches": false,
                "children": [
                  {"type": "Text", "name": "levelText", "position": [120, 48], "text": "Lv 12", "fontSize": 36},
                  {"type": "Text", "name": "speedText", "position": [400, 60], "text": "1.5/s", "fontSize": 28},
                  {"type": "Text", "name": "price", "position": [800, 48], "text": "$ 1.2K", "fontSize": 36,
                   "textColor": [54, 94, 130]},
                  {"type": "Sprite", "name": "turretFlag", "image": "res/turret/aircraft_12.png",
                   "position": [60, 48], "scale": [0.5, 0.5]}]})";
    }
    return R"({"version": 1, "root": {"type": "Layout", "name": "ShopLayer", "size": [1080, 1920], "children": [
      {"type": "ScrollView", "name": "FlighetList", "size": [1080, 1500], "innerSize": [1080, 5100],
       "scrollBar": false, "children": [)" +
           rows + "]}]}}";
}

void BM_RapidJsonParseOnly(benchmark::State& state) {
    const std::string text = shopPage();
    for (auto _ : state) {
        rapidjson::Document doc;
        // The iterative parser keeps its state on its own stack instead of recursing. Parsing
        // leaves `text` unchanged, so every pass reads the same input.
        doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
        benchmark::DoNotOptimize(doc.IsObject());
    }
    // Both benchmarks count the same text once per iteration, so their bytes per second can be
    // compared directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RapidJsonParseOnly)->Unit(benchmark::kMicrosecond);

void BM_LayoutLoaderBuildsTheTree(benchmark::State& state) {
    const std::string text = shopPage();
    // The empty sink also keeps the output of log messages out of the measured time.
    sky::setLogSink([](sky::LogLevel, const std::string&) {});  // no pictures here: sizes stay zero
    for (auto _ : state) {
        // The reference is dropped at the end of each pass, so releasing the tree is timed too,
        // just as the other benchmark times the document's destruction.
        sky::RefPtr<sky::Node> tree = sky::LayoutLoader::parse(text, "bench.csb");
        // Without this check a load that gives up early would pass for a fast one.
        if (!tree) state.SkipWithError("the page did not load");
        benchmark::DoNotOptimize(tree.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    // The sink is global, so it is taken out again before other benchmarks in the process run.
    sky::setLogSink(nullptr);
}
BENCHMARK(BM_LayoutLoaderBuildsTheTree)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
