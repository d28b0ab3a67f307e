// The desktop's stand-in for the host application's own thread. Simulated
// services report their results from here through the same bridge callbacks a
// real host uses, so the desktop exercises the hand-over to the game thread.
//
// call() waits until its function has run: the report is then queued for the
// game thread before the frame that made it goes on, which keeps headless runs
// with the same seed identical.
//
// Thread rule: call() from any thread but this one; the functions run on it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

class HostThread {
public:
    HostThread();
    /// Waits for the function running now, then ends the thread.
    ~HostThread();
    HostThread(const HostThread&) = delete;
    HostThread& operator=(const HostThread&) = delete;

    /// Runs `fn` on the host thread and returns when it has run.
    void call(std::function<void()> fn);

private:
    void loop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::function<void()> m_next;
    uint64_t m_started = 0;
    uint64_t m_finished = 0;
    bool m_stop = false;
    std::thread m_thread;  // last: starts when everything above exists
};
