#include "store/WalCheckpointer.h"

#include <pthread.h>
#include <sched.h>
#include <sqlite3.h>

#include <chrono>

#include "base/Log.h"

namespace sky::detail {

namespace {

// How long the game must go without a commit before the log is started over:
// long against the gaps between the writes of one frame, short against the
// wait between frames.
constexpr std::chrono::microseconds kQuietTime{1000};

// Log growth, in pages, after which the log is synced at the next quiet moment
// (256 KiB); the disk writes the same bytes either way. With no quiet moment for
// four steps it is synced anyway: a sync that runs beside game writes slows
// them a little, and over 1 MiB one now and then held a write for milliseconds.
constexpr int kSyncStepPages = 64;
constexpr int kStepsBeforeBusySync = 4;

// Between checkpoints the thread runs as a batch thread: it still gets its fair
// share of the processor, but waking it never preempts the game thread that
// asked (it would otherwise often land on the game thread's core and run
// first). While it holds the write lock it runs as a normal thread again, so a
// busy machine does not keep a waiting game write waiting longer.
void setBatchPriority(bool batch) {
#ifdef SCHED_BATCH
    sched_param param{};
    param.sched_priority = 0;
    pthread_setschedparam(pthread_self(), batch ? SCHED_BATCH : SCHED_OTHER, &param);
#else
    (void)batch;
#endif
}

}  // namespace

WalCheckpointer::~WalCheckpointer() {
    stop();
}

bool WalCheckpointer::start(const std::string& dbPath, int thresholdPages, std::string* error) {
    stop();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(dbPath.c_str(), &db_, flags, nullptr);
    // A connection attaches to the log only once it has read something; a
    // checkpoint through a connection that never read does nothing.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        *error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_wal_autocheckpoint(db_, 0);
    sqlite3_wal_hook(db_, &WalCheckpointer::onOwnCommit, this);
    // This connection starts the log over; SQLite then cuts the file back to
    // the limit, so a burst of writes does not leave a log of its size behind.
    sqlite3_exec(db_, ("PRAGMA journal_size_limit = " + std::to_string(kLogSizeLimitBytes)).c_str(), nullptr,
                 nullptr, nullptr);
    threshold_ = thresholdPages;
    askAt_ = thresholdPages;
    syncAt_ = kSyncStepPages;
    lastPages_ = 0;
    stopping_ = false;
    requested_ = false;
    checkpointAsked_ = false;
    syncAsked_ = false;
    thread_ = std::thread([this] { run(); });
    return true;
}

void WalCheckpointer::onCommit(int walPages) {
    commits_.fetch_add(1, std::memory_order_relaxed);
    if (walPages < lastPages_) {  // the log started over
        askAt_ = threshold_;
        syncAt_ = kSyncStepPages;
    }
    lastPages_ = walPages;
    if (walPages >= askAt_) {
        // The checkpoint syncs the log itself.
        askAt_ = walPages + threshold_;
        syncAt_ = walPages + kSyncStepPages;
        request(checkpointAsked_);
    } else if (walPages >= syncAt_) {
        syncAt_ = walPages + kSyncStepPages;
        request(syncAsked_);
    }
}

void WalCheckpointer::request(std::atomic<bool>& job) {
    job.store(true);
    if (requested_.exchange(true)) return;
    {
        // Held only for flag changes, never across a checkpoint; taking it here
        // keeps the wake-up from slipping past a thread that is about to wait.
        std::lock_guard<std::mutex> lock(mutex_);
    }
    wake_.notify_one();
}

void WalCheckpointer::stop() {
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

void WalCheckpointer::run() {
    setBatchPriority(true);
    // Set after a checkpoint: the log holds copied frames and waits to start over.
    bool pendingRestart = false;
    // Set after a step of growth: the log waits for a sync in a quiet moment.
    bool pendingSync = false;
    int stepsWaiting = 0;  // steps of growth since the last sync
    for (;;) {
        std::unique_lock<std::mutex> lock(mutex_);
        auto woken = [this] { return requested_.load() || stopping_; };
        long seen = commits_.load(std::memory_order_relaxed);
        if (pendingRestart || pendingSync) {
            wake_.wait_for(lock, kQuietTime, woken);
        } else {
            wake_.wait(lock, woken);
        }
        if (stopping_) return;
        if (requested_) {
            requested_ = false;
            lock.unlock();
            if (checkpointAsked_.exchange(false)) {
                syncAsked_ = false;
                pendingSync = false;
                stepsWaiting = 0;
                pendingRestart = checkpoint() || pendingRestart;
            } else if (syncAsked_.exchange(false)) {
                if (++stepsWaiting < kStepsBeforeBusySync) {
                    pendingSync = true;
                } else {
                    syncLog();
                    pendingSync = false;
                    stepsWaiting = 0;
                }
            }
        } else if (commits_.load(std::memory_order_relaxed) == seen) {
            lock.unlock();
            // Starting the log over copies it back, which syncs it first.
            if (pendingRestart) {
                pendingRestart = restartLog() == Restart::Retry;
            } else if (pendingSync) {
                syncLog();
            }
            pendingSync = false;
            stepsWaiting = 0;
        }
    }
}

// Returns whether the checkpoint ran.
bool WalCheckpointer::checkpoint() {
    int logFrames = 0;
    int copiedFrames = 0;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
    if (rc == SQLITE_OK) {
        completed_.fetch_add(1, std::memory_order_relaxed);
        failureReported_ = false;
        return true;
    }
    if (rc != SQLITE_BUSY && !failureReported_) {
        // The values stay safe in the log; only its size keeps growing.
        logError(std::string("save checkpoint failed: ") + sqlite3_errmsg(db_));
        failureReported_ = true;
    }
    return false;
}

// Writes the log's new frames to the disk. Outside any transaction: a sync
// takes no lock, and the frames it finds are all committed or being written.
void WalCheckpointer::syncLog() {
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK || !log ||
        !log->pMethods) {
        return;
    }
    int rc = log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
    if (rc == SQLITE_OK) {
        syncs_.fetch_add(1, std::memory_order_relaxed);
    } else if (!failureReported_) {
        // Nothing is lost: the checkpoint syncs again, and reports its own failure.
        logError("save log sync failed: " + std::string(sqlite3_errstr(rc)));
        failureReported_ = true;
    }
}

// Copies what is left and starts the log over, while the game is quiet. Retry
// means at the next quiet moment; when the log cannot start over for another
// reason, this gives up until the next checkpoint, since each try adds a frame.
WalCheckpointer::Restart WalCheckpointer::restartLog() {
    long commitsBefore = commits_.load(std::memory_order_relaxed);
    int logFrames = 0;
    int copiedFrames = 0;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames) !=
        SQLITE_OK) {
        return Restart::GiveUp;
    }
    completed_.fetch_add(1, std::memory_order_relaxed);
    // A checkpoint copies only what was committed when it began.
    if (commits_.load(std::memory_order_relaxed) != commitsBefore) return Restart::Retry;
    if (copiedFrames < logFrames) return Restart::GiveUp;
    setBatchPriority(false);
    Restart result = writeRestartFrame();
    setBatchPriority(true);
    if (result == Restart::Done) restarts_.fetch_add(1, std::memory_order_relaxed);
    return result;
}

WalCheckpointer::Restart WalCheckpointer::writeRestartFrame() {
    // Without a busy timeout this fails at once if the game is writing.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return Restart::Retry;
    // Rewriting the version with its own value changes nothing but makes a
    // commit, and the first commit into a fully copied log starts it over.
    sqlite3_stmt* read = nullptr;
    std::string rewrite;
    if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
        sqlite3_step(read) == SQLITE_ROW) {
        rewrite = "PRAGMA user_version = " + std::to_string(sqlite3_column_int(read, 0));
    }
    sqlite3_finalize(read);
    ownCommitPages_ = 0;
    bool wrote =
        !rewrite.empty() && sqlite3_exec(db_, rewrite.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (sqlite3_exec(db_, wrote ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return Restart::GiveUp;
    }
    return wrote && ownCommitPages_ == 1 ? Restart::Done : Restart::GiveUp;
}

int WalCheckpointer::onOwnCommit(void* self, sqlite3*, const char*, int pages) {
    static_cast<WalCheckpointer*>(self)->ownCommitPages_ = pages;
    return SQLITE_OK;
}

}  // namespace sky::detail
