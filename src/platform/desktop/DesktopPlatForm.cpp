/*
 * Wires the simulated video and store to one shared host thread and clock; a null id list
 * registers nothing.
 */
#include "platform/desktop/DesktopPlatForm.h"

DesktopPlatForm::DesktopPlatForm(const DesktopServices& services)
    : m_video(services.ads, services.overlay, m_host, m_clock),
      m_store(services.store, m_host, m_clock),
      m_analytics(services.dataDir) {}

void DesktopPlatForm::initIAPProductIds(const std::vector<std::string>* ids) {
    if (ids) m_store.registerProducts(*ids);
}
