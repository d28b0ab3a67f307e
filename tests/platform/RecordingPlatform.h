// A platform that keeps every request the game makes of it, answers
// adIsReady() as told, and hands nothing back by itself: tests play the host
// by calling the bridge's callbacks.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/MyJson.h"
#include "platform/PlatFormDelegate.h"

namespace skytest {

class RecordingPlatform : public PlatFormDelegate {
public:
    struct Event {
        std::string name;
        MyJson data;
    };

    void init() override {}
    void playAD() override { ++shows; }
    bool adIsReady() override {
        ++readyChecks;
        return ready;
    }
    void loadAD() override { ++loads; }
    void bi(const std::string& name, const MyJson& data) override { events.push_back({name, data}); }
    void pay(const std::string& productId) override { payments.push_back(productId); }
    void requestProductIds() override { ++productRequests; }
    void initIAPProductIds(const std::vector<std::string>* ids) override { registered = ids; }
    bool checkNetWork() override { return network; }
    void feedBack(int shakeType) override { feedBacks.push_back(shakeType); }

    /// Names of the analytics events, in order.
    std::vector<std::string> eventNames() const {
        std::vector<std::string> names;
        for (const Event& e : events) names.push_back(e.name);
        return names;
    }

    bool ready = false;
    bool network = true;
    int shows = 0;
    int readyChecks = 0;
    int loads = 0;
    int productRequests = 0;
    std::vector<Event> events;
    std::vector<std::string> payments;
    const std::vector<std::string>* registered = nullptr;
    std::vector<int> feedBacks;
};

}  // namespace skytest
