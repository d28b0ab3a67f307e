/*
 * Each delay is a one-shot timer, keyed by its name, on a single node that is moved into the
 * running scene when needed.
 */
#include "platform/desktop/ServiceClock.h"

#include "scene/Director.h"
#include "scene/Scene.h"

ServiceClock::ServiceClock() : m_node(sky::Node::create()) {
    m_node->setName("serviceClock");
}

ServiceClock::~ServiceClock() {
    m_node->unscheduleAllTimers();
    m_node->removeFromParent();
}

void ServiceClock::after(const std::string& name, float seconds, std::function<void()> fn) {
    sky::Scene* scene = sky::Director::instance().getRunningScene();
    // The node may still hang in a scene that no longer runs, so it leaves that parent before
    // joining the new one; m_node keeps it alive in between.
    if (scene && !m_node->isRunning()) {
        m_node->removeFromParent();
        scene->addChild(m_node);
    }
    m_node->scheduleOnce(
        name, [fn = std::move(fn)](float) { fn(); }, seconds);
}

void ServiceClock::cancel(const std::string& name) {
    m_node->unschedule(name);
}

bool ServiceClock::isArmed(const std::string& name) const {
    return m_node->isScheduled(name);
}
