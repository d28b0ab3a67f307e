#include "store/KeyValueStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "base/Assert.h"
#include "base/Log.h"

namespace sky {

namespace {

const char* const kSaveName = "save.db";

// One table for both types: the value column has no declared type, so SQLite
// keeps each value as it was bound.
const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
const char* const kUpsert =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// The game's writes meet a lock only while the checkpointer starts the log over
// (one header sync); waiting in short steps keeps that wait close to its length,
// where SQLite's own timeout would sleep a whole millisecond first.
int waitForCheckpointer(void*, int attempts) {
    constexpr int kMaxAttempts = 40000;  // about two seconds
    if (attempts >= kMaxAttempts) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
    return 1;
}

bool isUnreadable(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a one-row query and hands back its first column as text.
int queryText(sqlite3* db, const char* sql, std::string* out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            *out = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            out->clear();
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// Renames the save and its WAL side files under one new name that no file has,
// so a second corruption in the same second keeps the first one too.
std::string moveAside(const std::string& path, std::string* error) {
    namespace fs = std::filesystem;
    std::string base = path + ".corrupt-" + timeStamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    fs::rename(path, target, ec);
    if (ec) {
        *error = ec.message();
        return std::string();
    }
    // Keeping the side files beside the renamed save lets SQLite open the pair
    // as it stood, for anyone trying to recover it.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
    }
    return target;
}

}  // namespace

KeyValueStore& KeyValueStore::shared() {
    static KeyValueStore store;
    return store;
}

KeyValueStore::~KeyValueStore() {
    close();
}

StoreOpenResult KeyValueStore::open(const std::string& dataDir, const StoreOptions& options) {
    SKY_ASSERT(!isOpen(), "open() on a store that is already open; close() it first");
    SKY_ASSERT(options.checkpointPages > 0, "checkpointPages must be positive");
    StoreOpenResult result;
    owner_ = std::this_thread::get_id();

    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        result.status = StoreStatus::Unusable;
        result.message = "cannot create the save folder " + dataDir + ": " + ec.message();
        return finishOpen(result);
    }
    std::string why;
    switch (lock_.acquire(dataDir + "/" + kSaveName + ".lock", &why)) {
        case detail::SaveLock::Result::Acquired:
            break;
        case detail::SaveLock::Result::HeldElsewhere:
            result.status = StoreStatus::Locked;
            result.message = "the save in " + dataDir + " is in use by another Skymerge (" + why +
                             "); close that one first";
            return finishOpen(result);
        case detail::SaveLock::Result::Failed:
            result.status = StoreStatus::Unusable;
            result.message = "cannot open the save: " + why;
            return finishOpen(result);
    }

    path_ = dataDir + "/" + kSaveName;
    const Attempt first = attemptOpen(path_, &result);
    if (first == Attempt::Unreadable || first == Attempt::Foreign) startFresh(first, &result);
    if (result.ok()) {
        std::string error;
        if (!checkpointer_.start(path_, options.checkpointPages, &error)) {
            result.status = StoreStatus::Unusable;
            result.message = "cannot open a second connection to " + path_ + ": " + error;
        }
    }
    return finishOpen(result);
}

// Moves an unreadable save aside (never deleting it) and opens a new one in its
// place. `result->message` holds SQLite's reason on entry.
void KeyValueStore::startFresh(Attempt found, StoreOpenResult* result) {
    const std::string what =
        found == Attempt::Foreign ? " is not a Skymerge save (" : " is not a readable database (";
    std::string reason = result->message;
    std::string error;
    result->movedAside = moveAside(path_, &error);
    if (result->movedAside.empty()) {
        result->status = StoreStatus::Unusable;
        result->message = path_ + what + reason + ") and could not be moved aside: " + error;
        return;
    }
    // Reported here, as one line, because the game goes on with a fresh save.
    logError(path_ + what + reason + "); moved it to " + result->movedAside + " and started a fresh save");
    result->message.clear();
    if (attemptOpen(path_, result) != Attempt::Opened && result->ok()) {
        result->status = StoreStatus::Unusable;
        result->message = "a fresh save at " + path_ + " is unreadable too: " + result->message;
    }
}

// Logs a refusal once and leaves the store closed (and the file untouched).
StoreOpenResult KeyValueStore::finishOpen(StoreOpenResult result) {
    if (result.ok()) return result;
    closeDatabase();
    lock_.release();
    logError(result.message);
    return result;
}

KeyValueStore::Attempt KeyValueStore::attemptOpen(const std::string& path, StoreOpenResult* result) {
    closeDatabase();
    values_.clear();
    unsaved_.clear();
    typeReported_.clear();
    // An unreadable file hands back only SQLite's reason: the caller words the
    // message, since the game goes on with a fresh save.
    auto fail = [&](int rc, const std::string& what, std::string reason = std::string()) {
        if (reason.empty()) reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        closeDatabase();
        if (isUnreadable(rc)) {
            result->message = reason;
            return Attempt::Unreadable;
        }
        result->status = StoreStatus::Unusable;
        result->message = what + ": " + reason;
        return Attempt::Refused;
    };

    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open " + path);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, &waitForCheckpointer, nullptr);

    // The mark and the version are read before anything that writes, so a
    // newer save is refused, and another program's database moved aside,
    // exactly as they were found.
    std::string text;
    rc = queryText(db_, "PRAGMA application_id", &text);
    if (rc != SQLITE_OK) return fail(rc, "cannot read " + path);
    const long long mark = std::atoll(text.c_str());
    rc = queryText(db_, "SELECT count(*) FROM sqlite_master WHERE tbl_name <> 'kv'", &text);
    if (rc != SQLITE_OK) return fail(rc, "cannot read " + path);
    const bool otherTables = std::atoll(text.c_str()) > 0;
    if (mark != kApplicationId && (mark != 0 || otherTables)) {
        closeDatabase();
        result->message =
            mark != 0 ? "it carries another program's mark" : "it holds another program's tables";
        return Attempt::Foreign;
    }
    rc = queryText(db_, "PRAGMA user_version", &text);
    if (rc != SQLITE_OK) return fail(rc, "cannot read " + path);
    int version = std::atoi(text.c_str());
    if (version > kFormatVersion) {
        closeDatabase();
        result->status = StoreStatus::NewerVersion;
        result->message = path + " was written by a newer Skymerge (save format " + std::to_string(version) +
                          ", this one knows up to " + std::to_string(kFormatVersion) +
                          "); it is left untouched";
        return Attempt::Refused;
    }

    rc = queryText(db_, "PRAGMA journal_mode = WAL", &text);
    if (rc != SQLITE_OK) return fail(rc, "cannot switch " + path + " to WAL");
    if (text != "wal") return fail(SQLITE_CANTOPEN, "cannot use " + path, "no write-ahead log here");
    rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot configure " + path);
    // Our hook replaces the automatic checkpoint: commits only hand it on.
    sqlite3_wal_autocheckpoint(db_, 0);
    sqlite3_wal_hook(db_, &KeyValueStore::onWalCommit, this);

    if (version == 0 || mark == 0) {
        // A new save, or one of ours from before the mark: both get it now.
        std::string create = std::string("BEGIN;") + kCreateTable +
                             "PRAGMA user_version = " + std::to_string(std::max(version, kFormatVersion)) +
                             ";PRAGMA application_id = " + std::to_string(kApplicationId) + ";COMMIT;";
        rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "cannot create the save in " + path);
    }
    // A damaged page may not show until it is read; the save is small, so the
    // check costs a few milliseconds at start-up and catches it here.
    rc = queryText(db_, "PRAGMA quick_check", &text);
    if (rc != SQLITE_OK) return fail(rc, "cannot check " + path);
    if (text != "ok") return fail(SQLITE_CORRUPT, "", text);

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &select, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        Value value;
        if (sqlite3_column_type(select, 1) == SQLITE_INTEGER) {
            value.isInt = true;
            value.number = static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_column_int64(select, 1),
                                                                      std::numeric_limits<int>::min(),
                                                                      std::numeric_limits<int>::max()));
        } else {
            const unsigned char* bytes = sqlite3_column_text(select, 1);
            value.text.assign(bytes ? reinterpret_cast<const char*>(bytes) : "",
                              static_cast<size_t>(sqlite3_column_bytes(select, 1)));
        }
        values_[key ? key : ""] = std::move(value);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(rc, "cannot read the values in " + path);

    rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot prepare writes to " + path);
    return Attempt::Opened;
}

void KeyValueStore::close() {
    if (db_ && !saveUnsaved()) {
        logError("closing the save with " + std::to_string(unsaved_.size()) +
                 " values it could not write; they are lost");
    }
    unsaved_.clear();
    checkpointer_.stop();
    closeDatabase();
    lock_.release();
}

bool KeyValueStore::compactLog() {
    assertGameThread();
    if (!db_) return true;
    // On the game's own connection: no game write can land while it runs. Only
    // one checkpoint runs at a time and SQLite does not wait for the other one
    // (the background thread's), so a busy answer is tried again for a while.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int rc = SQLITE_BUSY;
    for (;;) {
        rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if ((rc & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (rc != SQLITE_OK) {
        logWarning(std::string("could not cut the save's log back: ") + sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

void KeyValueStore::closeDatabase() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    // The last connection to close checkpoints and removes the WAL: done here,
    // at shutdown, where a pause costs no frame.
    sqlite3_close(db_);
    db_ = nullptr;
}

int KeyValueStore::onWalCommit(void* self, sqlite3*, const char*, int pages) {
    static_cast<KeyValueStore*>(self)->checkpointer_.onCommit(pages);
    return SQLITE_OK;
}

void KeyValueStore::assertGameThread() const {
    SKY_ASSERT(!isOpen() || std::this_thread::get_id() == owner_,
               "the store is used from a thread other than the one that opened it");
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
    assertGameThread();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (it->second.isInt) return it->second.number;
    const std::string& text = it->second.text;
    const size_t digitsFrom = !text.empty() && text[0] == '-' ? 1 : 0;
    const bool decimal = text.size() > digitsFrom && text.size() - digitsFrom <= 10 &&
                         text.find_first_not_of("0123456789", digitsFrom) == std::string::npos;
    const long long number = decimal ? std::stoll(text) : 0;
    const bool fits =
        decimal && number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    if (typeReported_.insert(key).second) {
        logError("saved \"" + key + "\" is the text \"" + text.substr(0, 40) + "\" where a number belongs; " +
                 (fits ? "read as " + text : "read as " + std::to_string(defaultValue)));
    }
    return fits ? static_cast<int>(number) : defaultValue;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) const {
    assertGameThread();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (!it->second.isInt) return it->second.text;
    const std::string digits = std::to_string(it->second.number);
    if (typeReported_.insert(key).second)
        logError("saved \"" + key + "\" is the number " + digits + " where a text belongs; read as \"" +
                 digits + "\"");
    return digits;
}

bool KeyValueStore::has(const std::string& key) const {
    assertGameThread();
    return values_.count(key) != 0;
}

void KeyValueStore::setInt(const std::string& key, int value) {
    Value v;
    v.isInt = true;
    v.number = value;
    write(key, std::move(v));
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    Value v;
    v.text = value;
    write(key, std::move(v));
}

void KeyValueStore::write(const std::string& key, Value value) {
    assertGameThread();
    ++setsMade_;
    if (!db_) {
        if (!memoryOnlyReported_) {
            logError("the save is not open: progress from now on is kept in memory only");
            memoryOnlyReported_ = true;
        }
        values_[key] = std::move(value);
        return;
    }
    Value& stored = values_[key];
    stored = std::move(value);
    if (batchDepth_ > 0 || !unsaved_.empty()) {
        unsaved_.insert(key);
        if (batchDepth_ == 0) saveUnsaved();
    } else if (upsert(key, stored)) {
        writeFailureReported_ = false;
    } else {
        unsaved_.insert(key);
        reportWriteFailure("\"" + key + "\"");
    }
    if (stopAfterWrites_ > 0 && --stopAfterWrites_ == 0) _exit(kStoppedExitCode);
}

bool KeyValueStore::upsert(const std::string& key, const Value& value) {
    // Bound as static: key and value outlive the step, and nothing is copied.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value.isInt) {
        sqlite3_bind_int(upsert_, 2, value.number);
    } else {
        sqlite3_bind_text(upsert_, 2, value.text.data(), static_cast<int>(value.text.size()), SQLITE_STATIC);
    }
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    return rc == SQLITE_DONE;
}

// Writes every unsaved value in one transaction; on any failure none of them
// counts as written and all stay unsaved for the next attempt.
bool KeyValueStore::saveUnsaved() {
    if (unsaved_.empty()) return true;
    if (!db_) return false;
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it) ok = upsert(*it, values_[*it]);
    ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        std::string reason = sqlite3_errmsg(db_);
        // Some failures end the transaction themselves; what is left of it goes.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        reportWriteFailure(std::to_string(unsaved_.size()) + " values", reason);
        return false;
    }
    if (writeFailureReported_) logInfo("the save is written again; nothing set meanwhile was lost");
    writeFailureReported_ = false;
    unsaved_.clear();
    return true;
}

void KeyValueStore::reportWriteFailure(const std::string& what, const std::string& reason) {
    if (writeFailureReported_) return;
    logError("cannot write " + what + " to the save: " + (reason.empty() ? sqlite3_errmsg(db_) : reason) +
             "; the game keeps them in memory and writes them again with the next change");
    writeFailureReported_ = true;
}

bool KeyValueStore::retryUnsaved() {
    assertGameThread();
    SKY_ASSERT(batchDepth_ == 0, "retryUnsaved() inside a StoreBatch; the batch writes when it ends");
    return saveUnsaved();
}

void KeyValueStore::beginBatch() {
    assertGameThread();
    ++batchDepth_;
}

void KeyValueStore::endBatch() {
    assertGameThread();
    SKY_ASSERT(batchDepth_ > 0, "a StoreBatch ended that never began");
    if (--batchDepth_ == 0) saveUnsaved();
}

void KeyValueStore::stopProcessAfterWrites(long writes) {
    SKY_ASSERT(writes >= 0, "stopProcessAfterWrites() takes a count of writes, 0 to turn it off");
    stopAfterWrites_ = writes;
}

bool KeyValueStore::checkIntegrity(std::string* problem) {
    assertGameThread();
    if (!db_) {
        if (problem) *problem = "the save is not open";
        return false;
    }
    std::string text;
    int rc = queryText(db_, "PRAGMA integrity_check", &text);
    if (rc != SQLITE_OK) text = sqlite3_errmsg(db_);
    if (problem && text != "ok") *problem = text;
    return text == "ok";
}

}  // namespace sky
