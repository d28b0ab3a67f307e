/*
 * Plays a purchase as two chained delays: pay arms "storePurchasing", whose callback reports the
 * purchasing state and arms "storePay", which ends in finishPayment. The reports go through
 * HostThread::call, which blocks the game thread until the bridge has been told.
 */
#include "platform/desktop/SimulatedStore.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "platform/desktop/HostThread.h"
#include "platform/desktop/ServiceClock.h"
#include "util/DateUtils.h"

SimulatedStore::SimulatedStore(StoreBehaviour behaviour, HostThread& host, ServiceClock& clock)
    : m_behaviour(behaviour), m_host(host), m_clock(clock) {}

void SimulatedStore::registerProducts(const std::vector<std::string>& ids) {
    m_iap.init(std::make_unique<std::vector<std::string>>(ids));
}

bool SimulatedStore::knows(const std::string& productId) const {
    const std::vector<std::string>* ids = m_iap.getProductIds();
    // Without a registered list every product counts as unknown.
    return ids && std::find(ids->begin(), ids->end(), productId) != ids->end();
}

void SimulatedStore::requestProducts() {
    m_clock.after("storeRequest", REQUEST_SECONDS,
                  [this] { m_host.call([this] { m_iap.onRequestProductsFinish(); }); });
}

void SimulatedStore::pay(const std::string& productId) {
    // The id is captured by value because the timer fires after pay has returned: purchasing at
    // 0.3 s, the outcome at 1.3 s.
    m_clock.after("storePurchasing", REQUEST_SECONDS, [this, productId] {
        m_host.call([this, productId] {
            std::string product = productId, none, noOrder, noTime;
            m_iap.onPay(product, IAPPaymentPurchasing, 1, 0, none, noOrder, noTime);
        });
        m_clock.after("storePay", PAY_SECONDS, [this, productId] { finishPayment(productId); });
    });
}

void SimulatedStore::finishPayment(const std::string& productId) {
    std::string product = productId;
    std::string noOrder, noTime;
    // Tested before the behaviour, so an unknown id reports UNKNOWN_PRODUCT even when the store is
    // set to fail.
    if (!knows(productId)) {
        std::string message = "Unknown product";
        m_host.call(
            [&] { m_iap.onPay(product, IAPPaymentFailed, 1, UNKNOWN_PRODUCT, message, noOrder, noTime); });
        return;
    }
    if (m_behaviour == StoreBehaviour::Fail) {
        std::string message = "Payment declined";
        // Capturing locals by reference works because call returns only after the function has
        // run.
        m_host.call([&] { m_iap.onPay(product, IAPPaymentFailed, 1, DECLINED, message, noOrder, noTime); });
        return;
    }
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    // The counter restarts with each store object, so the milliseconds tell runs apart, while the
    // counter separates orders within one millisecond.
    std::string orderId = "SIM-" + std::to_string(ms) + "-" + std::to_string(++m_orders);
    std::string time = Ko::DateUtils::getSysCurTimeByStr();
    std::string noError;
    m_host.call([&] { m_iap.onPay(product, IAPPaymentPurchased, 1, 0, noError, orderId, time); });
}
