/*
 * Keeps the latest safe area in one process-wide value behind a mutex. safeArea() and
 * safeAreaReported() each take the lock on their own, so a first report may arrive between the two
 * calls.
 */
#include "SafeArea.h"

#include <algorithm>
#include <mutex>

namespace skyandroid {

namespace {
std::mutex g_safeAreaLock;
SafeArea g_safeArea;
bool g_reported = false;
}  // namespace

void setSafeArea(const SafeArea& area) {
    const std::lock_guard<std::mutex> lock(g_safeAreaLock);
    g_safeArea = {std::max(area.left, 0), std::max(area.top, 0), std::max(area.right, 0),
                  std::max(area.bottom, 0)};
    g_reported = true;
}

SafeArea safeArea() {
    const std::lock_guard<std::mutex> lock(g_safeAreaLock);
    return g_safeArea;
}

bool safeAreaReported() {
    const std::lock_guard<std::mutex> lock(g_safeAreaLock);
    return g_reported;
}

}  // namespace skyandroid
