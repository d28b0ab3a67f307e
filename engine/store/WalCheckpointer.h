// Keeps the write-ahead log short without the game thread paying for it.
//
// SQLite's automatic checkpoint runs inside whichever commit makes the log
// cross its threshold, and that game-thread write pays for the copy (about
// 12 ms). The commit that follows a complete checkpoint pays again: it starts
// the log over and syncs the new log header. Here both happen on a thread and
// connection of their own:
// - when the log has grown by the threshold, a PASSIVE checkpoint copies it
//   back into the database; PASSIVE never takes the write lock and never waits,
//   so no commit is held up by it;
// - once the game has made no commit for a moment, which every frame loop
//   provides, the rest is copied and this thread starts the log over itself
//   with a one-frame commit that leaves every value as it was. A game write
//   that lands in that moment waits for it (one sync of the log header).
// Under an endless stream of commits there is no such moment and the log grows
// until the stream pauses.
//
// A checkpoint first syncs the log, and SQLite never syncs it before that in
// WAL mode with synchronous=NORMAL, so the sync would write back everything
// committed since the last one. While that runs, a game write into the log can
// wait in the kernel for most of it: with 16 MiB between syncs, writes of 6 to
// 14 ms were measured. So this thread also syncs the log each time it has grown
// by a small step, in the next quiet moment, keeping every sync short.
//
// Thread rule: start(), stop(), onCommit() and the destructor on the thread that
// owns the database; the checkpoint thread touches only its own connection.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace sky::detail {

class WalCheckpointer {
public:
    /// What the log file is cut back to when it starts over, in bytes.
    static constexpr long kLogSizeLimitBytes = 1 << 20;

    WalCheckpointer() = default;
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Opens its own connection to `dbPath` (already in WAL mode) and starts
    /// the thread; a checkpoint is asked for each time the log has grown by
    /// `thresholdPages`. Returns false with `error` set when the connection fails.
    bool start(const std::string& dbPath, int thresholdPages, std::string* error);

    /// Called after each commit with the log's size in pages. Cheap: an atomic
    /// add, and a wake-up once per sync step or threshold.
    void onCommit(int walPages);

    /// Waits for a running checkpoint to finish, then closes the connection.
    void stop();

    /// Checkpoints completed so far, for tests and benchmarks.
    long completed() const { return completed_.load(std::memory_order_relaxed); }
    /// Times this thread started the log over, for tests and benchmarks.
    long restarts() const { return restarts_.load(std::memory_order_relaxed); }
    /// Syncs of the log between checkpoints, for tests and benchmarks.
    long syncs() const { return syncs_.load(std::memory_order_relaxed); }

private:
    void run();
    void request(std::atomic<bool>& job);
    bool checkpoint();
    void syncLog();
    enum class Restart { Done, Retry, GiveUp };
    Restart restartLog();
    Restart writeRestartFrame();
    static int onOwnCommit(void* self, sqlite3* db, const char* name, int pages);

    sqlite3* db_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<bool> requested_{false};  // some job below is waiting
    std::atomic<bool> checkpointAsked_{false};
    std::atomic<bool> syncAsked_{false};
    bool stopping_ = false;
    std::atomic<long> commits_{0};
    std::atomic<long> completed_{0};
    std::atomic<long> restarts_{0};
    std::atomic<long> syncs_{0};
    // Checkpoint thread only.
    int ownCommitPages_ = 0;
    bool failureReported_ = false;
    // Owner's thread only.
    int threshold_ = 1000;
    int askAt_ = 1000;
    int syncAt_ = 0;
    int lastPages_ = 0;
};

}  // namespace sky::detail
