// What a platform supplies to the game: rewarded videos, analytics, the store,
// the network check and haptics. The game never calls a platform directly; it
// goes through PlatFormBridge, which owns exactly one of these.
//
// Thread rule: every operation is called on the game thread. A platform
// reports results back through PlatFormBridge's host callbacks, from any thread.
#pragma once

#include <string>
#include <vector>

#include "platform/MyJson.h"

class PlatFormDelegate {
public:
    virtual ~PlatFormDelegate() = default;

    /// Sets up the platform side; the game itself never calls it.
    virtual void init() = 0;
    /// Shows the loaded rewarded video.
    virtual void playAD() = 0;
    /// Whether a rewarded video can be shown now.
    virtual bool adIsReady() = 0;
    /// Starts loading a rewarded video.
    virtual void loadAD() = 0;
    /// Delivers one analytics event.
    virtual void bi(const std::string& name, const MyJson& data) = 0;
    /// Starts a store purchase of one product.
    virtual void pay(const std::string& productId) = 0;
    /// Asks the store for the product list.
    virtual void requestProductIds() = 0;
    /// Registers the store's product identifiers. The list belongs to the
    /// bridge and stays valid until the next call.
    virtual void initIAPProductIds(const std::vector<std::string>* ids) = 0;
    virtual bool checkNetWork() = 0;
    /// Plays a haptic pattern (a ShakeType code).
    virtual void feedBack(int shakeType) = 0;
};
