/*
 * Collects functions under a lock and runs them in batches, one batch per runPending().
 */
#include "scene/GameThreadQueue.h"

namespace sky {

void GameThreadQueue::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.push_back(std::move(fn));
}

void GameThreadQueue::runPending() {
    {
        // The lock covers only the swap, so a running function can call post() without deadlock.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running.swap(m_pending);
    }
    for (auto& fn : m_running) fn();
    m_running.clear();
}

size_t GameThreadQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending.size();
}

void GameThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.clear();
}

}  // namespace sky
