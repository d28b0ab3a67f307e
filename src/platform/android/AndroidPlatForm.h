// The Android platform: rewarded videos, the store and vibration through the
// host activity's static methods (HostActivity.h). The host loads videos on
// its own and reports through the native callC, so loadAD does nothing; the
// store's results come back through the activity's natives into the store
// bridge. Analytics events are kept, one JSON line each, in the save's folder
// (AnalyticsLog), where a phone's analytics library can take them over.
//
// A store call that cannot reach Java (no activity, no store in it, or the call
// threw) ends the purchase at once as a failure (NO_STORE) instead of leaving
// the player waiting for an answer that never comes.
//
// Thread rule: game thread (any thread would do: each call attaches itself).
#pragma once

#include <string>
#include <vector>

#include "platform/PlatFormDelegate.h"
#include "platform/desktop/AnalyticsLog.h"

class AndroidPlatForm : public PlatFormDelegate {
public:
    /// The failure code of a purchase that could not reach the phone's store.
    static constexpr int NO_STORE = -11;

    /// `analyticsDir` empty: the running host's data folder.
    explicit AndroidPlatForm(std::string analyticsDir = std::string())
        : m_analytics(std::move(analyticsDir)) {}

    void init() override {}
    /// GameActivity.showRewardVideoAd(); nothing when it cannot be resolved.
    void playAD() override;
    /// GameActivity.isAdReady(); false when it cannot be resolved or throws.
    bool adIsReady() override;
    void loadAD() override {}
    void bi(const std::string& name, const MyJson& payload) override { m_analytics.append(name, payload); }
    /// GameActivity.pay(productId).
    void pay(const std::string& productId) override;
    /// GameActivity.requestProducts with the registered identifiers.
    void requestProductIds() override;
    /// Keeps a copy for the next product request.
    void initIAPProductIds(const std::vector<std::string>* ids) override;
    /// The host asks for no network state: always available.
    bool checkNetWork() override { return true; }
    /// GameActivity.vibrate, a short buzz per pattern.
    void feedBack(int shakeType) override;

private:
    std::vector<std::string> m_productIds;
    AnalyticsLog m_analytics;
};
