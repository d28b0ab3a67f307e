#include "platform/desktop/HostThread.h"

#include "base/Assert.h"

HostThread::HostThread() : m_thread([this] { loop(); }) {}

HostThread::~HostThread() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void HostThread::call(std::function<void()> fn) {
    SKY_ASSERT(std::this_thread::get_id() != m_thread.get_id(),
               "a host function cannot wait for its own thread");
    std::unique_lock<std::mutex> lock(m_mutex);
    // One call at a time: wait for the slot, hand the function over, wait for its end.
    m_wake.wait(lock, [this] { return !m_next && m_started == m_finished; });
    m_next = std::move(fn);
    const uint64_t ticket = ++m_started;
    m_wake.notify_all();
    m_wake.wait(lock, [this, ticket] { return m_finished >= ticket; });
}

void HostThread::loop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_next; });
        if (!m_next) return;  // stopping, and nothing left to run
        std::function<void()> fn = std::move(m_next);
        m_next = nullptr;
        lock.unlock();
        fn();
        lock.lock();
        ++m_finished;
        m_wake.notify_all();
    }
}
