/*
 * Runs per-frame node updates and named timers, both driven by tick(). Entries sit in lists in the
 * order they were added; cancelling one only marks it dead, so a callback can cancel anything
 * while tick() walks by index, and compact() removes the dead at the end of the pass. A count of
 * live timers per node lets lookups for a node without timers skip the scan. Removed timers and
 * count entries go to spare lists for reuse.
 */
#include "scene/Scheduler.h"

#include <algorithm>

#include "scene/Node.h"

namespace sky {

struct Scheduler::Timer {
    Node* target;
    std::string name;
    Callback callback;
    float interval;
    unsigned callsLeft;  // kRepeatForever for no end
    float delay;
    // Time since the last due moment; what is left over after a call carries into the next wait.
    double elapsed = 0.0;
    bool firstDone = false;
    bool dead = false;
    bool fresh = true;  // added during the current tick: waits for the next
};

// Defined here because destroying the timer lists needs the complete Timer type, which the header
// only declares.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Node* target, const std::string& name, Callback callback, float interval,
                         unsigned repeat, float delay) {
    // Keeps at most one live timer per target and name, which is why unschedule() can stop at its
    // first match.
    unschedule(target, name);
    std::unique_ptr<Timer> timer;
    if (m_spareTimers.empty()) {
        timer = std::make_unique<Timer>();
    } else {
        timer = std::move(m_spareTimers.back());
        m_spareTimers.pop_back();
    }
    timer->target = target;
    timer->name = name;  // keeps the spare's room
    timer->callback = std::move(callback);
    timer->interval = std::max(0.f, interval);
    // The first call is not a repeat: repeat 2 gives three calls.
    timer->callsLeft = repeat == kRepeatForever ? kRepeatForever : repeat + 1;
    timer->delay = std::max(0.f, delay);
    timer->elapsed = 0.0;
    timer->firstDone = false;
    timer->dead = false;
    // A timer added by an update is already in the list when tick() takes timerCount, so the size
    // alone would not hold it back.
    timer->fresh = m_ticking;
    m_timers.push_back(std::move(timer));
    countTimer(target);
}

void Scheduler::countTimer(const Node* target) {
    auto count = m_timersPerTarget.find(target);
    if (count != m_timersPerTarget.end()) {
        ++count->second;
    } else if (!m_spareCounts.empty()) {
        Counts::node_type entry = std::move(m_spareCounts.back());
        m_spareCounts.pop_back();
        entry.key() = target;
        entry.mapped() = 1;
        m_timersPerTarget.insert(std::move(entry));
    } else {
        m_timersPerTarget.emplace(target, 1);
    }
}

// Extracting invalidates the iterator, so callers must not touch count afterwards.
void Scheduler::uncount(Counts::iterator count) { m_spareCounts.push_back(m_timersPerTarget.extract(count)); }

void Scheduler::unschedule(Node* target, const std::string& name) {
    auto count = m_timersPerTarget.find(target);
    if (count == m_timersPerTarget.end()) return;
    for (auto& t : m_timers) {
        if (!t->dead && t->target == target && t->name == name) {
            t->dead = true;
            m_needsCompact = true;
            if (--count->second == 0) uncount(count);
            return;
        }
    }
}

void Scheduler::unscheduleAll(Node* target) {
    auto count = m_timersPerTarget.find(target);
    if (count == m_timersPerTarget.end()) return;
    uncount(count);
    for (auto& t : m_timers) {
        if (t->target == target && !t->dead) {
            t->dead = true;
            m_needsCompact = true;
        }
    }
}

bool Scheduler::isScheduled(const Node* target, const std::string& name) const {
    if (m_timersPerTarget.find(target) == m_timersPerTarget.end()) return false;
    for (const auto& t : m_timers)
        if (!t->dead && t->target == target && t->name == name) return true;
    return false;
}

void Scheduler::scheduleUpdate(Node* target) {
    for (const Update& u : m_updates)
        if (u.target == target && !u.dead) return;
    m_updates.push_back({target, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (Update& u : m_updates) {
        if (u.target == target && !u.dead) {
            u.dead = true;
            m_needsCompact = true;
        }
    }
}

void Scheduler::forgetTarget(Node* target) {
    unscheduleAll(target);
    unscheduleUpdate(target);
}

void Scheduler::tick(float dt) {
    m_ticking = true;
    // Index loops with a size taken up front: callbacks may append, and appended
    // entries wait for the next frame.
    const size_t updateCount = m_updates.size();
    for (size_t i = 0; i < updateCount; ++i) {
        Node* target = m_updates[i].target;
        // Test dead first: a forgotten target may already be destroyed, and its pointer must not
        // be followed.
        if (m_updates[i].dead || target->isPaused()) continue;
        RefPtr<Node> keepAlive(target);
        target->update(dt);
    }

    const size_t timerCount = m_timers.size();
    for (size_t i = 0; i < timerCount; ++i) {
        // Callbacks may grow m_timers and move its slots, but the Timer itself stays put on the
        // heap.
        Timer* t = m_timers[i].get();
        if (t->dead || t->fresh || t->target->isPaused()) continue;
        t->elapsed += dt;
        // Fire as often as the frame covers, so a long frame keeps the count right.
        while (!t->dead) {
            // With delay 2 and interval 0.5 the calls fall at 2.0, 2.5 and 3.0 seconds. An
            // interval of 0.25 and a frame of 0.6 give two calls and leave 0.1.
            double due = t->firstDone ? t->interval : (t->delay > 0.f ? t->delay : t->interval);
            if (t->elapsed + 1e-6 < due) break;
            t->elapsed -= due;
            t->firstDone = true;
            // The last call is retired before it runs, so its callback can schedule the same name
            // again without cancelling anything.
            if (t->callsLeft != kRepeatForever && --t->callsLeft == 0) {
                t->dead = true;
                m_needsCompact = true;
                auto count = m_timersPerTarget.find(t->target);
                if (count != m_timersPerTarget.end() && --count->second == 0) uncount(count);
            }
            RefPtr<Node> keepAlive(t->target);
            // Safe even if the callback replaces or cancels this timer: dead
            // timers are only destroyed after the pass.
            t->callback(t->interval > 0.f ? t->interval : dt);
            // Without this, an endless timer with a due time of 0 would never leave the loop.
            if (t->interval <= 0.f) break;  // a zero interval fires once per frame
            if (t->target->isPaused()) break;
        }
    }
    m_ticking = false;
    for (auto& t : m_timers) t->fresh = false;
    if (m_needsCompact) compact();
}

void Scheduler::compact() {
    // Cleared first, because releasing callbacks below may cancel more timers and ask for another
    // pass.
    m_needsCompact = false;
    const size_t firstSpare = m_spareTimers.size();
    size_t kept = 0;
    for (size_t i = 0; i < m_timers.size(); ++i) {
        if (m_timers[i]->dead) {
            m_spareTimers.push_back(std::move(m_timers[i]));
        } else if (kept != i) {
            // Keeps the order: live A, dead B, live C becomes A, C.
            m_timers[kept++] = std::move(m_timers[i]);
        } else {
            ++kept;
        }
    }
    m_timers.resize(kept);
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), [](const Update& u) { return u.dead; }),
                    m_updates.end());
    // Only now, with the lists whole again: a callback's captures may hold the
    // last reference to a node, whose end unschedules its own timers.
    for (size_t i = firstSpare; i < m_spareTimers.size(); ++i) m_spareTimers[i]->callback = nullptr;
}

size_t Scheduler::timerCount() const { return static_cast<size_t>(
    std::count_if(m_timers.begin(), m_timers.end(), [](const auto& t) { return !t->dead; })); }

}  // namespace sky
