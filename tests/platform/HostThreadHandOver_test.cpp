// The hand-over from host threads to the game thread, also built with
// ThreadSanitizer (scripts/test): a host thread fires callbacks while the game
// thread steps frames, and every game-thread partner must see the arguments of
// its own callback, in the order they were sent, with no data race.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "RecordingPlatform.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "event/VexObserver.h"
#include "platform/ADMgr.h"
#include "platform/PlatFormBridge.h"
#include "platform/desktop/DesktopPlatForm.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {

using skytest::RecordingPlatform;

constexpr int kCallbacks = 10000;

enum Kind { LoadError, PlayError, PayError, RequestError, LoadDid, Closed, Paying, kKinds };

// Hears the bus events the mix produces. A play error reaches the bus as the
// failure event of "no source" (0); the error it carried is read from ADMgr at
// that moment. A reward without source sends 0 as well, but leaves the last
// play error as it was, so only changes are kept.
class BusLog : public VexObserver {
public:
    BusLog() {
        for (int id : {0, int(IapPaying)}) GameSubject::getInstance()->addObserver(id, this);
    }
    ~BusLog() override {
        for (int id : {0, int(IapPaying)}) GameSubject::getInstance()->removeObserver(id, this);
    }
    void onNotify(void*, int id, void*) override {
        if (id == IapPaying) {
            ++paying;
            return;
        }
        const std::string& message = ADMgr::getInstance()->getPlayErrorMessage();
        if (!message.empty() && (playErrors.empty() || playErrors.back() != message)) {
            playErrors.push_back(message);
            EXPECT_EQ(message, "play " + std::to_string(ADMgr::getInstance()->getPlayErrorCode()));
        }
    }
    int paying = 0;
    std::vector<std::string> playErrors;
};

std::vector<std::string> numbered(const std::string& prefix, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

TEST(HostThreadHandOver, EveryPartnerSeesItsOwnArgumentsInOrder) {
    sky::Director& director = sky::Director::instance();
    director.reset();
    auto recording = std::make_unique<RecordingPlatform>();
    RecordingPlatform* platform = recording.get();
    PlatFormBridge* bridge = PlatFormBridge::getInstance();
    bridge->setPlatform(std::move(recording));
    BusLog bus;

    // What the host will send, decided up front so both threads know it.
    std::mt19937 pick(7);
    std::vector<int> kinds(kCallbacks);
    int sent[kKinds] = {};
    for (int& k : kinds) ++sent[k = static_cast<int>(pick() % kKinds)];

    std::atomic<bool> done{false};
    std::atomic<int> frames{0};
    std::thread host([&] {
        int next[kKinds] = {};
        for (int k : kinds) {
            const int i = next[k]++;
            switch (k) {
                case LoadError:
                    bridge->onAdLoadError(i, "load " + std::to_string(i));
                    break;
                case PlayError:
                    bridge->onAdPlayError(i, "play " + std::to_string(i));
                    break;
                case PayError:
                    bridge->iapPayError(i, "pay " + std::to_string(i));
                    break;
                case RequestError:
                    bridge->requestError(i, "request " + std::to_string(i));
                    break;
                case LoadDid:
                    bridge->onAdLoadDid();
                    break;
                case Closed:
                    bridge->onAdClosed();
                    break;
                case Paying:
                    bridge->iapPaying();
                    break;
            }
            // Now and then wait for a frame, so that frames surely fall between the callbacks.
            if (i % 100 == 99)
                for (const int seen = frames; frames == seen;) std::this_thread::yield();
        }
        done = true;
    });
    while (!done || director.gameThreadQueue().pendingCount() > 0) {
        director.step(1.f / 60.f);
        ++frames;
    }
    host.join();
    director.step(1.f / 60.f);  // a failed request ends one frame later

    std::vector<std::string> loadErrors, payErrors, requestErrors;
    int loadsDone = 0, requests = 0;
    for (const RecordingPlatform::Event& e : platform->events) {
        if (e.name == "ad_request_failed") {
            loadErrors.push_back(e.data["error"]);
            EXPECT_EQ(e.data["error"], "load " + std::to_string(e.data["error_code"].get<int>()));
        } else if (e.name == "iap_result") {
            const std::string err = e.data["err"];
            (err.rfind("pay ", 0) == 0 ? payErrors : requestErrors).push_back(err);
            EXPECT_EQ(err.substr(err.find(' ') + 1), std::to_string(e.data["err_code"].get<int>()));
        } else if (e.name == "ad_request_success") {
            ++loadsDone;
        } else if (e.name == "ad_request") {
            ++requests;
        }
    }
    EXPECT_EQ(loadErrors, numbered("load ", sent[LoadError]));
    EXPECT_EQ(payErrors, numbered("pay ", sent[PayError]));
    EXPECT_EQ(requestErrors, numbered("request ", sent[RequestError]));
    EXPECT_EQ(bus.playErrors, numbered("play ", sent[PlayError]));
    EXPECT_EQ(loadsDone, sent[LoadDid]);
    EXPECT_EQ(platform->loads, requests);
    EXPECT_GE(requests, sent[Closed]) << "every reward asks for the next video";
    EXPECT_LE(requests, sent[Closed] + sent[PlayError] + sent[LoadError])
        << "and only a reward, a failed video or the retry of a failed load asks";
    EXPECT_EQ(bus.paying, sent[Paying]);
    EXPECT_GT(frames, kCallbacks / kKinds / 100) << "the frames ran while the host was sending";

    bridge->setPlatform(nullptr);
}

// The desktop's simulated video, round trip: the game thread asks, the host
// thread answers through the bridge, the game thread hears it.
TEST(HostThreadHandOver, TheDesktopVideoAnswersFromItsHostThread) {
    sky::Director& director = sky::Director::instance();
    director.reset();
    director.runScene(sky::Scene::create());
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("skymerge-handover-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        DesktopServices services;
        services.overlay = false;
        services.dataDir = dir.string();
        PlatFormBridge::getInstance()->setPlatform(std::make_unique<DesktopPlatForm>(services));
        ADMgr* ads = ADMgr::getInstance();
        for (int round = 0; round < 20; ++round) {
            ads->loadAD();
            for (int i = 0; i < 70 && ads->getState() != ADMgr::Ready; ++i) director.step(1.f / 60.f);
            ASSERT_EQ(ads->getState(), ADMgr::Ready) << "round " << round;
            ASSERT_TRUE(ads->playAD(ADSource::StarBuy));
            for (int i = 0; i < 320 && ads->getState() != ADMgr::Loading; ++i) director.step(1.f / 60.f);
            ASSERT_EQ(ads->getState(), ADMgr::Loading) << "round " << round;
        }
        PlatFormBridge::getInstance()->setPlatform(nullptr);
    }
    director.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
