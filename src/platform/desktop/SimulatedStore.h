// The desktop's store. It knows the products the game registered; a product
// request is answered after REQUEST_SECONDS, a payment reports "purchasing"
// after REQUEST_SECONDS and its outcome after PAY_SECONDS more: completed with
// a new order id ("SIM-<milliseconds>-<n>", unique across runs) or, with
// StoreBehaviour::Fail or an unknown product, failed. Every report comes from
// the host thread through IAPBridge, as a store library's would.
//
// Thread rule: game thread only (results leave through the host thread).
#pragma once

#include <string>
#include <vector>

#include "platform/IAPBridge.h"
#include "platform/desktop/DesktopServices.h"

class HostThread;
class ServiceClock;

class SimulatedStore {
public:
    static constexpr float REQUEST_SECONDS = 0.3f;
    static constexpr float PAY_SECONDS = 1.f;
    static constexpr int DECLINED = 2;
    static constexpr int UNKNOWN_PRODUCT = 4;

    /// `host` and `clock` must outlive this object.
    SimulatedStore(StoreBehaviour behaviour, HostThread& host, ServiceClock& clock);

    void registerProducts(const std::vector<std::string>& ids);
    void requestProducts();
    void pay(const std::string& productId);

private:
    void finishPayment(const std::string& productId);
    bool knows(const std::string& productId) const;

    StoreBehaviour m_behaviour;
    HostThread& m_host;
    ServiceClock& m_clock;
    IAPBridge m_iap;  // touched on the host thread only while the game thread waits for it
    int m_orders = 0;
};
