// Game-time delays for the simulated services: a hidden node in the running
// scene carries their timers, so they follow the game's clock (fixed steps in
// headless runs) and stop with the engine in the background.
//
// A delay armed while no scene runs waits until one does: the clock joins the
// running scene the next time a delay is armed.
//
// Thread rule: game thread only.
#pragma once

#include <functional>
#include <string>

#include "base/Ref.h"

namespace sky {
class Node;
}

class ServiceClock {
public:
    ServiceClock();
    /// Cancels every delay and leaves the scene.
    ~ServiceClock();
    ServiceClock(const ServiceClock&) = delete;
    ServiceClock& operator=(const ServiceClock&) = delete;

    /// Calls `fn` once after `seconds` of game time; arming a name again replaces it.
    void after(const std::string& name, float seconds, std::function<void()> fn);
    void cancel(const std::string& name);
    bool isArmed(const std::string& name) const;

private:
    sky::RefPtr<sky::Node> m_node;
};
