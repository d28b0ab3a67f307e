#include "store/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sky::detail {

namespace {
// The holder writes its pid so the refusal can say who holds the save.
std::string readHolder(int fd) {
    char buffer[32] = {};
    ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
    if (n <= 0) return std::string();
    std::string pid(buffer, static_cast<size_t>(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid;
}
}  // namespace

SaveLock::~SaveLock() {
    release();
}

SaveLock::Result SaveLock::acquire(const std::string& path, std::string* detail) {
    release();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        *detail = "cannot open " + path + ": " + std::strerror(errno);
        return Result::Failed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        Result result = Result::Failed;
        if (error == EWOULDBLOCK) {
            std::string holder = readHolder(fd);
            *detail = holder.empty() ? "another process holds it" : "process " + holder + " holds it";
            result = Result::HeldElsewhere;
        } else {
            *detail = "cannot lock " + path + ": " + std::strerror(error);
        }
        ::close(fd);
        return result;
    }
    // The pid only improves the refusal message; failing to write it is harmless.
    std::string pid = std::to_string(getpid()) + "\n";
    bool wrote = ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) >= 0;
    (void)wrote;
    fd_ = fd;
    return Result::Acquired;
}

void SaveLock::release() {
    if (fd_ < 0) return;
    // Closing the descriptor drops the flock. The file stays: removing it would
    // let a process that opened the old inode and one that creates a new one
    // both believe they hold the save.
    ::close(fd_);
    fd_ = -1;
}

}  // namespace sky::detail
