// The soak: eight hours of game time from a new player's save, the bot at the
// controls, stepped as fast as the machine goes. What it measures is whether
// a long session holds still: the process's resident memory and the number of
// nodes in the scene at the start and end of every game hour, printed as a
// table (and the first and last as counters). There is no peer to run beside
// it; its figures are compared with themselves, hour against hour.
//
// Not part of the test run: build soak_bench (Release) and run it by hand;
// SKY_SOAK_HOURS shortens it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Bot.h"
#include "GameHarness.h"
#include "battle/BattleStats.h"
#include "data/User.h"
#include "game/ViewBase.h"
#include "game/ViewMgr.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {

constexpr int kHours = 8;
constexpr double kSecondsPerHour = 3600.0;

/// Resident set size of this process in KiB, from the kernel's status file; 0 when unreadable.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

size_t sceneNodes() {
    const sky::Scene* scene = sky::Director::instance().getRunningScene();
    return scene ? scene->countNodes() : 0;
}

void BM_SoakEightGameHours(benchmark::State& state) {
    const char* hoursText = std::getenv("SKY_SOAK_HOURS");
    const int hours = hoursText ? std::max(1, std::atoi(hoursText)) : kHours;
    for (auto _ : state) {
        skytest::GameHarness::Options options;
        options.seed = 8;
        skytest::GameHarness game(options);
        if (!game.launch()) {
            state.SkipWithError("the game did not start");
            return;
        }
        skybot::Bot bot;
        sky::Director& director = sky::Director::instance();
        const float dt = director.getAnimationInterval();
        const long framesPerHour = static_cast<long>(kSecondsPerHour / dt + 0.5);
        std::printf(
            "hour  RSS start (MiB)  RSS end (MiB)  nodes start  nodes end  level  top unlocked  kills\n");
        long firstRss = 0, lastRss = 0;
        size_t firstNodes = 0, lastNodes = 0;
        for (int hour = 1; hour <= hours; ++hour) {
            const long rssStart = residentKiB();
            const size_t nodesStart = sceneNodes();
            for (long f = 0; f < framesPerHour; ++f) {
                bot.beforeFrame(*director.getRunningScene(), ViewMgr::getInstance()->getTopView(), dt);
                game.step();
            }
            const long rssEnd = residentKiB();
            const size_t nodesEnd = sceneNodes();
            std::printf("%4d  %15.1f  %13.1f  %11zu  %9zu  %5d  %12d  %5llu\n", hour, rssStart / 1024.0,
                        rssEnd / 1024.0, nodesStart, nodesEnd, game.user().getLevel(),
                        game.user().getUnLockTowerTopLevel(),
                        static_cast<unsigned long long>(BattleStats::get().kills));
            std::fflush(stdout);
            if (hour == 1) firstRss = rssStart, firstNodes = nodesStart;
            lastRss = rssEnd;
            lastNodes = nodesEnd;
        }
        state.counters["rss_start_MiB"] = firstRss / 1024.0;
        state.counters["rss_end_MiB"] = lastRss / 1024.0;
        state.counters["nodes_start"] = static_cast<double>(firstNodes);
        state.counters["nodes_end"] = static_cast<double>(lastNodes);
    }
}
BENCHMARK(BM_SoakEightGameHours)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
