// Latency of single save writes: our store against a raw SQLite upsert with the
// same settings (WAL, synchronous=NORMAL, one prepared autocommit statement per
// write), the raw one with SQLite's automatic checkpoint as it ships. Each run
// makes 100,000 writes over the handful of keys a game session rewrites, half
// integers and half texts, and reports the spread of single-write times.
//
// Two paces:
// - burst:100/gap_ms:10 writes 100 values, then leaves the store alone for
//   10 ms, as a frame loop does, only harsher (a frame writes a few values and
//   then waits some 15 ms). A third contender runs here as a control: the raw
//   upsert with no checkpoint at all, showing what the disk and the machine
//   alone cost (its log just grows).
// - burst:0 writes without a break, a stream the game never makes. Our log
//   cannot start over during it and keeps growing (wal_MiB: its size at the end).
//
// BM_CompactLog: what going to the background pays to cut a grown log back
// (about 12 MiB, the size a long session leaves) to nothing; wall time per cut.
//
// Counters: p50, p99, p99.9 and max of one write in microseconds; how many
// writes took over 1 ms and over 10 ms; for ours, the background checkpoints,
// the times the background thread started the log over and its syncs of the
// log between checkpoints.
//
// Wall time is what a frame waits, but on a busy machine it also counts the
// moments the writing thread was not running at all. So each write's own CPU
// time is taken beside it (cpu_*), and every write over 1 ms is checked for
// whether the thread was preempted during it (slow_preempted): a slow write
// that was preempted may be the machine's doing, one that was not is ours
// (or the disk's).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "store/KeyValueStore.h"

namespace {

constexpr int kWrites = 100000;
const char* const kKeys[] = {"coin",
                             "saveMoney",
                             "star",
                             "curExepressValue",
                             "level",
                             "turrets",
                             "buff",
                             "turretPrices",
                             "privilege",
                             "lastOffLine",
                             "signInDateKey",
                             "signInWeekKey",
                             "unLockTowerTopLevel",
                             "sound",
                             "vibration",
                             "gift"};
constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];

// A fresh folder per run, removed afterwards, so both contenders start alike.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "skymerge-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A coin amount as the game stores it: a long decimal text that changes each write.
std::string coinText(int i) {
    return std::to_string(1000000007LL * (i + 1)) + "0000000000";
}

double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Times the scheduler took this thread off a core against its will.
long preemptions() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

// Percentiles, the maximum and the counts over 1 and 10 ms of one spread of
// write times, as counters named `prefix` + p50_us and so on.
void reportSpread(benchmark::State& state, const std::string& prefix, std::vector<double> micros) {
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<size_t>(q * (micros.size() - 1))]; };
    auto over = [&](double limit) {
        return static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), limit));
    };
    state.counters[prefix + "p50_us"] = at(0.50);
    state.counters[prefix + "p99_us"] = at(0.99);
    state.counters[prefix + "p99.9_us"] = at(0.999);
    state.counters[prefix + "max_us"] = micros.back();
    state.counters[prefix + "over_1ms"] = over(1000.0);
    state.counters[prefix + "over_10ms"] = over(10000.0);
}

template <typename Write>
void measure(benchmark::State& state, Write write) {
    const int burst = static_cast<int>(state.range(0));
    const auto gap = std::chrono::milliseconds(state.range(1));
    std::vector<double> wall, cpu;
    wall.reserve(kWrites);
    cpu.reserve(kWrites);
    int slowPreempted = 0;
    int i = 0;
    for (auto _ : state) {
        const long preemptedBefore = preemptions();
        const double cpuStart = threadCpuMicros();
        const auto start = std::chrono::steady_clock::now();
        write(i);
        const auto end = std::chrono::steady_clock::now();
        cpu.push_back(threadCpuMicros() - cpuStart);
        wall.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        if (wall.back() > 1000.0 && preemptions() != preemptedBefore) ++slowPreempted;
        ++i;
        if (burst > 0 && i % burst == 0) std::this_thread::sleep_for(gap);
    }
    reportSpread(state, "", std::move(wall));
    reportSpread(state, "cpu_", std::move(cpu));
    state.counters["slow_preempted"] = slowPreempted;
}

void BM_StoreWrite(benchmark::State& state) {
    ScratchDir dir;
    sky::KeyValueStore store;
    if (!store.open(dir.path()).ok()) {
        state.SkipWithError("cannot open the store");
        return;
    }
    measure(state, [&](int i) {
        const std::string key = kKeys[i % kKeyCount];
        if (i % 2 == 0) {
            store.setInt(key, i);
        } else {
            store.setString(key, coinText(i));
        }
    });
    state.counters["checkpoints"] = static_cast<double>(store.checkpointsCompleted());
    state.counters["restarts"] = static_cast<double>(store.logRestarts());
    state.counters["log_syncs"] = static_cast<double>(store.logSyncs());
    std::error_code ec;
    auto walBytes = std::filesystem::file_size(dir.path() + "/save.db-wal", ec);
    state.counters["wal_MiB"] = ec ? 0.0 : static_cast<double>(walBytes) / (1 << 20);
}

void BM_RawSqliteWrite(benchmark::State& state, bool autoCheckpoint) {
    ScratchDir dir;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::string path = dir.path() + "/save.db";
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    bool ready =
        sqlite3_open_v2(path.c_str(), &db, flags, nullptr) == SQLITE_OK &&
        sqlite3_exec(db,
                     "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                     "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;",
                     nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_wal_autocheckpoint(db, autoCheckpoint ? 1000 : 0) == SQLITE_OK &&  // 1000: SQLite's default
        sqlite3_prepare_v3(db,
                           "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) == SQLITE_OK;
    if (!ready) {
        state.SkipWithError(sqlite3_errmsg(db));
    } else {
        bool failed = false;
        measure(state, [&](int i) {
            const std::string key = kKeys[i % kKeyCount];
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            std::string text;
            if (i % 2 == 0) {
                sqlite3_bind_int(upsert, 2, i);
            } else {
                text = coinText(i);
                sqlite3_bind_text(upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
            failed = sqlite3_step(upsert) != SQLITE_DONE || failed;
            sqlite3_reset(upsert);
        });
        if (failed) state.SkipWithError("a raw write failed");
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

void BM_CompactLog(benchmark::State& state) {
    ScratchDir dir;
    sky::KeyValueStore store;
    if (!store.open(dir.path()).ok()) {
        state.SkipWithError("cannot open the store");
        return;
    }
    const std::string wal = dir.path() + "/save.db-wal";
    const std::string value(4000, '7');
    double grownMiB = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        // A stream of writes gives the checkpointer no quiet moment, so the log grows.
        for (int i = 0; std::filesystem::file_size(wal) < (12u << 20); ++i)
            store.setString(kKeys[i % kKeyCount], value + std::to_string(i));
        grownMiB = static_cast<double>(std::filesystem::file_size(wal)) / (1 << 20);
        state.ResumeTiming();
        if (!store.compactLog()) state.SkipWithError("the log was not cut back");
    }
    state.counters["log_before_MiB"] = grownMiB;
    state.counters["log_after_MiB"] = static_cast<double>(std::filesystem::file_size(wal)) / (1 << 20);
}

void paces(benchmark::internal::Benchmark* b) {
    b->ArgNames({"burst", "gap_ms"});
    b->Iterations(kWrites)->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK_CAPTURE(BM_RawSqliteWrite, auto_checkpoint, true)->Apply(paces)->Args({100, 10});
BENCHMARK(BM_StoreWrite)->Apply(paces)->Args({100, 10});
BENCHMARK_CAPTURE(BM_RawSqliteWrite, no_checkpoint, false)->Apply(paces)->Args({100, 10});
BENCHMARK_CAPTURE(BM_RawSqliteWrite, auto_checkpoint, true)->Apply(paces)->Args({0, 0});
BENCHMARK(BM_StoreWrite)->Apply(paces)->Args({0, 0});
BENCHMARK(BM_CompactLog)->Iterations(10)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
