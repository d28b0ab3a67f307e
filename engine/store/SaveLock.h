// One process per save. SQLite's own locks are per process and would let a
// second game share the file; an flock() on a side file is refused to anyone
// else (another process, or a second store in this one) and the kernel drops it
// when the holder dies, even by SIGKILL, so a crash never leaves a stale lock.
//
// Thread rule: one owner; not shared between threads.
#pragma once

#include <string>

namespace sky::detail {

class SaveLock {
public:
    SaveLock() = default;
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    enum class Result { Acquired, HeldElsewhere, Failed };

    /// Takes the lock on `path` (created if missing) without waiting. On
    /// HeldElsewhere or Failed, `detail` says why, in words for the player.
    Result acquire(const std::string& path, std::string* detail);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace sky::detail
