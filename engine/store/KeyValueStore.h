// The player's save: integers and texts by key, in `save.db` (SQLite) inside
// the data folder (see DataDir.h).
//
// Every set is one prepared autocommit upsert in WAL mode with
// synchronous=NORMAL: when the call returns the value survives a crash or kill
// of the process (not a power cut). Sets made while a StoreBatch is alive wait
// in memory and commit together when the batch ends (see StoreBatch.h), so the
// keys one player action changes are saved whole or not at all. A background thread on
// its own connection copies the log back into the database and starts it over
// (see WalCheckpointer.h), so no set pays for a checkpoint; a set that lands
// while that thread starts the log over waits for it, one log-header sync.
// Reads come from a copy in memory loaded at open.
//
// A key holds one value, of the type of its last set. Read as the other type
// (a save edited by hand, or written by another tool), an integer reads as its
// decimal digits and a text of decimal digits within the int range as that
// number; any other text read as an integer gives the default. Each key with
// the unexpected type is reported once.
//
// Opening refuses (clear message, file untouched) a save another process holds
// and a save written by a newer format. A file that is not a readable database,
// or another program's database (see kApplicationId), is renamed to
// `save.db.corrupt-<time>` and a fresh save is started, with one message.
//
// A set that cannot reach the file (disk full, say) keeps its value in memory
// as unsaved; unsaved values are written again, in one transaction, together
// with the next set that is written, or by retryUnsaved() at a quiet moment.
//
// A store that is not open still answers gets and keeps sets in memory, so the
// game runs on; it says once that progress is not being kept.
//
// Thread rule: game thread only (the thread that opened it). The store is not
// safe to share; the checkpointer's thread never touches these members.
#pragma once

#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "store/SaveLock.h"
#include "store/WalCheckpointer.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sky {

enum class StoreStatus {
    Ok,
    Locked,        ///< another process (or another store here) holds the save
    NewerVersion,  ///< written by a newer game; left untouched
    Unusable,      ///< the folder or file cannot be opened or written
};

struct StoreOpenResult {
    StoreStatus status = StoreStatus::Ok;
    std::string message;     ///< the line already logged; empty when all went well
    std::string movedAside;  ///< full path of an unreadable save that was renamed, else empty
    bool ok() const { return status == StoreStatus::Ok; }
};

struct StoreOptions {
    /// Log growth, in pages (4 KiB each), after which the background thread
    /// copies the log back: SQLite's own threshold, so the log stays near 4 MiB.
    int checkpointPages = 1000;
};

class KeyValueStore {
public:
    /// The save format this build writes; saves with a higher one are refused.
    static constexpr int kFormatVersion = 1;
    /// SQLite's application_id of our saves ("SkyM"): a database with another
    /// mark, or with none and tables of its own, is some other program's.
    static constexpr int kApplicationId = 0x536B794D;

    /// The game's store. The host opens it at start-up; it closes at exit.
    static KeyValueStore& shared();

    KeyValueStore() = default;
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Opens `dataDir`/save.db, creating the folder and file when missing.
    /// Problems are logged once and returned; the store must not be open.
    StoreOpenResult open(const std::string& dataDir, const StoreOptions& options = StoreOptions());

    /// Stops the checkpointer and closes the file; the values stay readable
    /// in memory. Safe to call when not open.
    void close();
    bool isOpen() const { return db_ != nullptr; }
    /// For a game that keeps nothing on purpose: writes while not open stay in
    /// memory without the error such writes otherwise log once.
    void keepInMemoryOnPurpose() { memoryOnlyReported_ = true; }

    int getInt(const std::string& key, int defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = std::string()) const;
    bool has(const std::string& key) const;

    /// Durable on return (see above), or at the end of the outermost batch
    /// alive. A failed write is logged once, until a write succeeds again; the
    /// value is kept in memory either way, and unsaved until a later write.
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);

    /// True while some value the game set is not in the file yet because its
    /// write failed (never for values waiting in a live batch, nor when the
    /// store is not open).
    bool hasUnsavedValues() const { return !unsaved_.empty() && batchDepth_ == 0; }

    /// Writes the unsaved values again, in one transaction; for a quiet moment
    /// (a pause, the app going to the background). True when none is left.
    bool retryUnsaved();

    /// Copies the whole log back into the database and cuts the log file back
    /// to nothing. The log otherwise keeps its largest size (the checkpointer
    /// starts it over in place, since cutting it there made game writes wait
    /// for the truncation); this waits for a running checkpoint and for the
    /// disk, a few milliseconds, so call it only where no frame is due (the app
    /// going to the background). True when the log was cut back; nothing to do
    /// when not open. Game thread only.
    bool compactLog();

    /// Test hook for crash tests: the process ends with `_exit(kStoppedExitCode)`
    /// right after the `writes`-th set from now has done its work (in a batch,
    /// before the batch commits). 0 turns it off. Never used by the game.
    static constexpr int kStoppedExitCode = 86;
    void stopProcessAfterWrites(long writes);
    /// Sets made since the store was created, batched or not; for tests.
    long setsMade() const { return setsMade_; }

    /// Runs SQLite's full integrity check; on a problem, `problem` gets its
    /// report. False when not open.
    bool checkIntegrity(std::string* problem = nullptr);

    /// Checkpoints finished by the background thread since open, the times it
    /// started the log over and the times it synced the log between
    /// checkpoints; for tests and benchmarks.
    long checkpointsCompleted() const { return checkpointer_.completed(); }
    long logRestarts() const { return checkpointer_.restarts(); }
    long logSyncs() const { return checkpointer_.syncs(); }

private:
    struct Value {
        bool isInt = false;
        int number = 0;
        std::string text;
    };

    enum class Attempt { Opened, Unreadable, Foreign, Refused };
    Attempt attemptOpen(const std::string& path, StoreOpenResult* result);
    void startFresh(Attempt found, StoreOpenResult* result);
    StoreOpenResult finishOpen(StoreOpenResult result);
    void closeDatabase();
    friend class StoreBatch;
    void beginBatch();
    void endBatch();
    void write(const std::string& key, Value value);
    bool upsert(const std::string& key, const Value& value);
    bool saveUnsaved();
    void reportWriteFailure(const std::string& what, const std::string& reason = std::string());
    void assertGameThread() const;
    static int onWalCommit(void* self, sqlite3* db, const char* name, int pages);

    std::unordered_map<std::string, Value> values_;
    // Keys whose value in values_ the file does not hold yet: set in a live
    // batch, or not written because a write failed.
    std::unordered_set<std::string> unsaved_;
    mutable std::unordered_set<std::string> typeReported_;
    int batchDepth_ = 0;
    long stopAfterWrites_ = 0;
    long setsMade_ = 0;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    detail::SaveLock lock_;
    detail::WalCheckpointer checkpointer_;
    std::string path_;
    std::thread::id owner_;
    bool writeFailureReported_ = false;
    bool memoryOnlyReported_ = false;
};

}  // namespace sky
