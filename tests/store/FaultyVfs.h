// A SQLite file layer over the default one that fails every write with
// SQLITE_FULL while armed: a full disk, for the store and the game, without a
// small file system to fill. Installed as the default for as long as it lives,
// so every connection opened meanwhile (the checkpointer's too) goes through it.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace sky::test {

// Wraps SQLite's default file layer and passes calls on to it, except that writes and truncations
// return SQLITE_FULL while the switch is on. SQLite enters through open(), which puts a small
// header before the real file's data; the other functions use that header to reach the real file
// and the owning object. Build it before the connections that should fail are opened, and close
// them before it is destroyed, because their files keep pointing to it.
class FaultyVfs {
public:
    FaultyVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        // The copy keeps the default's entries for whatever is not replaced below.
        vfs_ = *real_;
        vfs_.zName = "skymerge-faulty";
        // SQLite allocates this many bytes per open file, so it must hold the header and the real
        // file behind it. A 24-byte header and a real file of 120 bytes would need 144.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        // Lets the static open() find its way back to this object.
        vfs_.pAppData = this;
        vfs_.xOpen = &FaultyVfs::open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    // The default layer is registered again with the default flag, so later connections go to the
    // real disk.
    ~FaultyVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite keeps the address of vfs_ and open files keep that of the object, so a copy would not
    // be the registered one.
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    /// While true every write and truncation fails as on a full disk.
    void setDiskFull(bool full) { full_.store(full); }
    /// Writes refused so far.
    long refused() const { return refused_.load(); }

private:
    struct File {
        // Must stay the first member: SQLite passes a pointer to it, which is cast back to File.
        sqlite3_file base;
        FaultyVfs* owner;
        sqlite3_file* real;  // lives right after this struct
    };

    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static FaultyVfs* owner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->owner; }
    // Counts a refusal only while the disk is said to be full, so refused() tells a test whether a
    // write was really tried.
    bool refuse() {
        if (!full_.load()) return false;
        refused_.fetch_add(1);
        return true;
    }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
        File* f = reinterpret_cast<File*>(file);
        std::memset(f, 0, sizeof(File));
        f->owner = self;
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        // The real layer gets its own vfs pointer, not the wrapper's, whose pAppData has been
        // replaced.
        int rc = self->real_->xOpen(self->real_, name, f->real, flags, outFlags);
        // SQLite calls xClose even after a failed open if the methods are set. They are therefore
        // set only when the real file has some to forward to.
        f->base.pMethods = f->real->pMethods ? &kMethods : nullptr;
        return rc;
    }

    static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
    static int read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
        return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
    }
    // Refuses before the real file is touched, so its contents stay as they were.
    static int write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
        if (owner(f)->refuse()) return SQLITE_FULL;
        return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (owner(f)->refuse()) return SQLITE_FULL;
        return real(f)->pMethods->xTruncate(real(f), size);
    }
    static int sync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) {
        return real(f)->pMethods->xFileSize(real(f), size);
    }
    static int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
    static int unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
    static int checkReservedLock(sqlite3_file* f, int* out) {
        return real(f)->pMethods->xCheckReservedLock(real(f), out);
    }
    static int fileControl(sqlite3_file* f, int op, void* arg) {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    }
    static int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int deviceCharacteristics(sqlite3_file* f) {
        return real(f)->pMethods->xDeviceCharacteristics(real(f));
    }
    // The shared memory calls pass even on a full disk; the log itself goes through write() and is
    // refused there.
    static int shmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
    static int shmUnmap(sqlite3_file* f, int deleteFlag) {
        return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
    }

    // Version 2: shared memory for the write-ahead log, no memory mapping.
    static constexpr sqlite3_io_methods kMethods = {2,
                                                    &close,
                                                    &read,
                                                    &write,
                                                    &truncate,
                                                    &sync,
                                                    &fileSize,
                                                    &lock,
                                                    &unlock,
                                                    &checkReservedLock,
                                                    &fileControl,
                                                    &sectorSize,
                                                    &deviceCharacteristics,
                                                    &shmMap,
                                                    &shmLock,
                                                    &shmBarrier,
                                                    &shmUnmap,
                                                    nullptr,
                                                    nullptr};

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    // Atomic, as is the counter, so a test can flip the switch while a connection on another
    // thread writes.
    std::atomic<bool> full_{false};
    std::atomic<long> refused_{0};
};

}  // namespace sky::test
