// A queue of functions that any thread may fill and that the game thread runs
// at the start of the next frame, in the order they were posted. This is how
// host callbacks (ads, store, JNI) reach the game.
//
// Thread rule: post() from any thread; runPending() on the game thread only.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace sky {

class GameThreadQueue {
public:
    void post(std::function<void()> fn);
    /// Runs what was posted before this call; functions they post wait for the next call.
    void runPending();
    size_t pendingCount() const;
    /// Drops everything posted and not yet run.
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_pending;
    std::vector<std::function<void()>> m_running;
};

}  // namespace sky
