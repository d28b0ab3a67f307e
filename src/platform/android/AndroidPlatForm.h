// The Android platform: rewarded videos through the host activity's static
// methods; everything else is left to the host. The host loads videos on its
// own and reports through the native callC (see HostActivity.h), so loadAD does
// nothing; analytics are dropped; there is no store and nothing vibrates.
//
// Thread rule: game thread (any thread would do: each call attaches itself).
#pragma once

#include "platform/PlatFormDelegate.h"

class AndroidPlatForm : public PlatFormDelegate {
public:
    void init() override {}
    /// GameActivity.showRewardVideoAd(); nothing when it cannot be resolved.
    void playAD() override;
    /// GameActivity.isAdReady(); false when it cannot be resolved or throws.
    bool adIsReady() override;
    void loadAD() override {}
    void bi(const std::string&, const MyJson&) override {}
    void pay(const std::string&) override {}
    void requestProductIds() override {}
    void initIAPProductIds(const std::vector<std::string>*) override {}
    /// The host asks for no network state: always available.
    bool checkNetWork() override { return true; }
    void feedBack(int) override {}
};
