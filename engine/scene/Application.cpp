/*
 * Holds the current host and the registered application factory for the process, and turns a
 * host's raw state changes into ordered application hooks by means of three flags.
 */
#include "scene/Application.h"

#include "base/Assert.h"

namespace sky {

namespace {
Host* g_host = nullptr;

// A function-local static: registrations run from other files' static initialisers.
ApplicationFactory& registeredFactory() {
    static ApplicationFactory factory = nullptr;
    return factory;
}
}  // namespace

Host* Host::current() {
    return g_host;
}

void Host::setCurrent(Host* host) {
    g_host = host;
}

bool AppLifecycle::launch() {
    SKY_ASSERT(!m_launched, "an application is launched once");
    // Set before the hook runs and kept even if it returns false, so terminate() still gives the
    // closing hooks after a failed launch.
    m_launched = true;
    return m_app.applicationDidFinishLaunching();
}

void AppLifecycle::enterBackground() {
    if (!m_launched || m_terminated || m_background) return;
    m_background = true;
    m_app.applicationDidEnterBackground();
}

void AppLifecycle::enterForeground() {
    if (!m_launched || m_terminated || !m_background) return;
    m_background = false;
    m_app.applicationWillEnterForeground();
}

void AppLifecycle::terminate() {
    if (m_terminated) return;
    // Must come before m_terminated is set, since enterBackground() does nothing afterwards; it
    // also does nothing before launch or when already in the background.
    enterBackground();
    if (!m_launched) {
        m_terminated = true;  // nothing ran, so nothing needs a goodbye
        return;
    }
    m_terminated = true;
    m_app.applicationWillTerminate();
}

bool registerApplication(ApplicationFactory factory) {
    SKY_ASSERT(factory != nullptr, "register a factory, not null");
    SKY_ASSERT(registeredFactory() == nullptr, "only one application may register");
    registeredFactory() = factory;
    return true;
}

std::unique_ptr<Application> createApplication() {
    ApplicationFactory factory = registeredFactory();
    return factory ? factory() : nullptr;
}

}  // namespace sky
