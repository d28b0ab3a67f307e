// The platform of the desktop and headless hosts: a simulated rewarded video
// (with the countdown overlay in the window, unseen headless), a simulated
// store, analytics appended to analytics.jsonl in the data folder, the network
// always there, and no haptics. Results come back from a host thread of its own
// through the bridge callbacks (see SimulatedVideo.h, SimulatedStore.h).
//
// The host installs it before launch:
//   PlatFormBridge::getInstance()->setPlatform(std::make_unique<DesktopPlatForm>(services));
//
// Thread rule: game thread only.
#pragma once

#include "platform/PlatFormDelegate.h"
#include "platform/desktop/AnalyticsLog.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/HostThread.h"
#include "platform/desktop/ServiceClock.h"
#include "platform/desktop/SimulatedStore.h"
#include "platform/desktop/SimulatedVideo.h"

class DesktopPlatForm : public PlatFormDelegate {
public:
    explicit DesktopPlatForm(const DesktopServices& services);

    void init() override {}
    void playAD() override { m_video.play(); }
    bool adIsReady() override { return m_video.isReady(); }
    void loadAD() override { m_video.load(); }
    void bi(const std::string& name, const MyJson& data) override { m_analytics.append(name, data); }
    void pay(const std::string& productId) override { m_store.pay(productId); }
    void requestProductIds() override { m_store.requestProducts(); }
    void initIAPProductIds(const std::vector<std::string>* ids) override;
    bool checkNetWork() override { return true; }
    /// Nothing vibrates on a desktop.
    void feedBack(int) override {}

    const AnalyticsLog& analytics() const { return m_analytics; }
    const SimulatedVideo& video() const { return m_video; }

private:
    // Declared before the services that report through them, so they go last.
    HostThread m_host;
    ServiceClock m_clock;
    SimulatedVideo m_video;
    SimulatedStore m_store;
    AnalyticsLog m_analytics;
};
