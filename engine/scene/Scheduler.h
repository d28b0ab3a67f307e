// Per-frame updates and named timers, owned by the Director.
//
// Order: every frame, updates run first (in the order they were asked for),
// then timers (in the order they were scheduled). Timers and updates added
// during a pass start with the next frame; ones removed during a pass do not run
// again, and a timer may cancel itself from its own callback.
//
// Finished timers keep their storage for the next one scheduled, so a timer
// set again and again (a sound's pause between shots) allocates nothing once
// warm, beyond what its callback and name need the first time.
//
// Thread rule: game thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace sky {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// See Node::schedule for the meaning of interval, repeat and delay (seconds).
    /// The target is kept alive while its callback runs; a paused target
    /// (Node::isPaused) keeps its timers and update but is not called.
    void schedule(Node* target, const std::string& name, Callback callback, float interval,
                  unsigned repeat, float delay);
    void unschedule(Node* target, const std::string& name);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& name) const;

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);

    /// Drops every record of the target (it is being destroyed).
    void forgetTarget(Node* target);

    void tick(float dt);

    size_t timerCount() const;

private:
    struct Timer;
    struct Update {
        Node* target;
        bool dead;
    };
    using Counts = std::unordered_map<const Node*, int>;

    void compact();
    void countTimer(const Node* target);
    void uncount(Counts::iterator count);

    std::vector<std::unique_ptr<Timer>> m_timers;
    std::vector<Update> m_updates;
    Counts m_timersPerTarget;
    std::vector<std::unique_ptr<Timer>> m_spareTimers;
    std::vector<Counts::node_type> m_spareCounts;
    bool m_ticking = false;
    bool m_needsCompact = false;
};

}  // namespace sky
