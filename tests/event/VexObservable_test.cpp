#include "event/VexObservable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Assert.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "event/VexObserver.h"

namespace {

using ::testing::ElementsAre;
using Log = std::vector<std::string>;

// Writes its name to a shared log when called, then runs an optional reaction.
class Recorder : public VexObserver {
public:
    Recorder(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}

    void onNotify(void* sender, int id, void* data) override {
        m_log.push_back(m_name + ":" + std::to_string(id));
        lastSender = sender;
        lastData = data;
        if (reaction) reaction(id);
    }

    std::function<void(int id)> reaction;
    void* lastSender = nullptr;
    void* lastData = nullptr;

private:
    std::string m_name;
    Log& m_log;
};

class VexObservableTest : public ::testing::Test {
protected:
    // Sends `id` and hands back who heard it, in order.
    Log send(int id) {
        log.clear();
        bus.notify(nullptr, id, nullptr);
        return log;
    }

    VexObservable bus;
    Log log;
    Recorder a{"A", log}, b{"B", log}, c{"C", log}, d{"D", log};
};

TEST_F(VexObservableTest, DeliversInRegistrationOrderOncePerObserver) {
    bus.addObserver(7, &b);
    bus.addObserver(7, &a);
    bus.addObserver(7, &b);  // already there: stays in its first place
    bus.addObserver(7, &c);

    EXPECT_TRUE(bus.notify(nullptr, 7, nullptr));
    EXPECT_THAT(log, ElementsAre("B:7", "A:7", "C:7"));
}

TEST_F(VexObservableTest, NotifyReportsWhetherAnyoneWasRegistered) {
    EXPECT_FALSE(bus.notify(nullptr, 7, nullptr));  // id never seen

    bus.addObserver(7, &a);
    EXPECT_TRUE(bus.notify(nullptr, 7, nullptr));
    EXPECT_FALSE(bus.notify(nullptr, 8, nullptr));  // another id: nobody there

    bus.removeObserver(7, &a);
    EXPECT_FALSE(bus.notify(nullptr, 7, nullptr));  // the list is empty again
    EXPECT_THAT(log, ElementsAre("A:7"));
}

TEST_F(VexObservableTest, RemovalKeepsTheOrderAndIgnoresStrangers) {
    bus.addObserver(7, &a);
    bus.addObserver(7, &b);
    bus.addObserver(7, &c);

    bus.removeObserver(7, &d);       // never added
    bus.removeObserver(8, &a);       // id without a list
    bus.removeObserver(7, nullptr);  // null is never registered
    EXPECT_THAT(send(7), ElementsAre("A:7", "B:7", "C:7"));

    bus.removeObserver(7, &b);
    bus.removeObserver(7, &b);  // twice: the second does nothing
    EXPECT_THAT(send(7), ElementsAre("A:7", "C:7"));

    bus.addObserver(7, &b);  // comes back at the end
    EXPECT_THAT(send(7), ElementsAre("A:7", "C:7", "B:7"));
}

int g_asserts = 0;

TEST_F(VexObservableTest, AddingNullIsAProgrammingError) {
    if (!sky::kSkyAssertsOn) GTEST_SKIP() << "asserts are compiled out (NDEBUG)";
    sky::AssertHandler previous =
        sky::setAssertHandler([](const char*, const char*, const char*, int) { ++g_asserts; });
    bus.addObserver(7, nullptr);
    sky::setAssertHandler(previous);

    EXPECT_EQ(g_asserts, 1);
    EXPECT_FALSE(bus.notify(nullptr, 7, nullptr));  // nothing was registered
}

TEST_F(VexObservableTest, EachIdKeepsItsOwnOrder) {
    bus.addObserver(1, &a);
    bus.addObserver(1, &b);
    bus.addObserver(2, &b);
    bus.addObserver(2, &a);

    EXPECT_THAT(send(1), ElementsAre("A:1", "B:1"));
    EXPECT_THAT(send(2), ElementsAre("B:2", "A:2"));
}

// One observer of [A, B, C] takes one of them off while the event is delivered.
struct RemovalCase {
    const char* what;
    char remover;
    char removed;
    std::vector<std::string> thisDelivery;
    std::vector<std::string> nextDelivery;
};

void PrintTo(const RemovalCase& k, std::ostream* os) {
    *os << k.what;
}

class RemovalDuringDelivery : public VexObservableTest, public ::testing::WithParamInterface<RemovalCase> {
protected:
    Recorder& byName(char n) { return n == 'A' ? a : n == 'B' ? b : c; }
};

TEST_P(RemovalDuringDelivery, NoOneStillRegisteredIsSkipped) {
    const RemovalCase& k = GetParam();
    for (Recorder* r : {&a, &b, &c}) bus.addObserver(7, r);
    Recorder& removed = byName(k.removed);
    byName(k.remover).reaction = [&](int id) { bus.removeObserver(id, &removed); };

    EXPECT_THAT(send(7), ::testing::ElementsAreArray(k.thisDelivery)) << k.what;
    EXPECT_THAT(send(7), ::testing::ElementsAreArray(k.nextDelivery)) << k.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemovalDuringDelivery,
    ::testing::Values(RemovalCase{"first removes itself", 'A', 'A', {"A:7", "B:7", "C:7"}, {"B:7", "C:7"}},
                      RemovalCase{"middle removes itself", 'B', 'B', {"A:7", "B:7", "C:7"}, {"A:7", "C:7"}},
                      RemovalCase{
                          "later removes an earlier one", 'B', 'A', {"A:7", "B:7", "C:7"}, {"B:7", "C:7"}},
                      RemovalCase{"earlier removes a later one", 'A', 'B', {"A:7", "C:7"}, {"A:7", "C:7"}},
                      RemovalCase{"middle removes the last", 'B', 'C', {"A:7", "B:7"}, {"A:7", "B:7"}}));

TEST_F(VexObservableTest, ObserverDestroyedDuringDeliveryIsNeverCalledAgain) {
    // A popup that closes on an event: it leaves the bus and dies inside the
    // delivery, and so does another one that the first closes.
    auto closing = std::make_unique<Recorder>("P", log);
    auto closedByP = std::make_unique<Recorder>("Q", log);
    bus.addObserver(7, &a);
    bus.addObserver(7, closing.get());
    bus.addObserver(7, &b);
    bus.addObserver(7, closedByP.get());
    bus.addObserver(7, &c);
    closing->reaction = [&](int id) {
        bus.removeObserver(id, closedByP.get());
        closedByP.reset();
        bus.removeObserver(id, closing.get());
        closing.reset();  // destroys the observer that is running this reaction
    };

    EXPECT_THAT(send(7), ElementsAre("A:7", "P:7", "B:7", "C:7"));
    EXPECT_THAT(send(7), ElementsAre("A:7", "B:7", "C:7"));
}

TEST_F(VexObservableTest, ObserverAddedDuringDeliveryHearsTheSameEvent) {
    // Enough newcomers to make the list grow while it is walked, each also given
    // a list for an id the bus has never seen.
    Log newcomersLog;
    std::vector<std::unique_ptr<Recorder>> newcomers;
    for (int i = 0; i < 64; ++i) newcomers.push_back(std::make_unique<Recorder>("N", newcomersLog));
    bus.addObserver(7, &a);
    bus.addObserver(7, &b);
    bool added = false;
    a.reaction = [&](int id) {
        if (added) return;
        added = true;
        bus.addObserver(id, &d);
        bus.addObserver(id, &b);  // already registered: no second call
        for (int i = 0; i < static_cast<int>(newcomers.size()); ++i) {
            bus.addObserver(id, newcomers[i].get());
            bus.addObserver(1000 + i, newcomers[i].get());
        }
    };

    EXPECT_THAT(send(7), ElementsAre("A:7", "B:7", "D:7"));
    EXPECT_EQ(newcomersLog.size(), newcomers.size());
    EXPECT_THAT(send(7), ElementsAre("A:7", "B:7", "D:7"));  // each still once
    EXPECT_EQ(newcomersLog.size(), 2 * newcomers.size());
}

TEST_F(VexObservableTest, SendFromInsideADeliveryCompletesFirst) {
    bus.addObserver(1, &a);
    bus.addObserver(1, &b);
    bus.addObserver(2, &c);
    bus.addObserver(2, &d);
    a.reaction = [&](int id) {
        if (id == 1) {
            EXPECT_TRUE(bus.notify(&a, 2, nullptr));
        }
    };

    EXPECT_THAT(send(1), ElementsAre("A:1", "C:2", "D:2", "B:1"));
}

TEST_F(VexObservableTest, NestedSendOfTheSameIdWithRemovalStaysConsistent) {
    // A sends the same id again from its first call; B leaves the bus on every
    // call. The inner delivery reaches everyone; the outer one then skips only B.
    for (Recorder* r : {&a, &b, &c}) bus.addObserver(7, r);
    bool sentAgain = false;
    a.reaction = [&](int id) {
        if (sentAgain) return;
        sentAgain = true;
        bus.notify(nullptr, id, nullptr);
    };
    b.reaction = [&](int id) { bus.removeObserver(id, &b); };

    EXPECT_THAT(send(7), ElementsAre("A:7", "A:7", "B:7", "C:7", "C:7"));
    EXPECT_THAT(send(7), ElementsAre("A:7", "C:7"));
}

TEST_F(VexObservableTest, PassesSenderAndPayloadThrough) {
    bus.addObserver(GameEvent::ObstacleCoinDrop, &a);
    ObstacleCoinDropData copied{};
    a.reaction = [&](int) {
        if (a.lastData) copied = *static_cast<ObstacleCoinDropData*>(a.lastData);
    };
    int sender = 0;

    {
        ObstacleCoinDropData drop{{120.5f, -3.f}, true};  // the sender's own local
        EXPECT_TRUE(bus.notify(&sender, GameEvent::ObstacleCoinDrop, &drop));
        EXPECT_EQ(a.lastData, &drop);
    }
    EXPECT_EQ(a.lastSender, &sender);
    EXPECT_EQ(copied.position, sky::Vec2(120.5f, -3.f));
    EXPECT_TRUE(copied.destroyedByFire);

    bus.notify(nullptr, GameEvent::ObstacleCoinDrop, nullptr);
    EXPECT_EQ(a.lastSender, nullptr);
    EXPECT_EQ(a.lastData, nullptr);
}

TEST(GameSubject, IsOneBusForTheWholeGame) {
    VexObservable* bus = GameSubject::getInstance();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(GameSubject::getInstance(), bus);

    Log log;
    Recorder hud("HUD", log);
    GameSubject::getInstance()->addObserver(GameEvent::CoinChanged, &hud);
    EXPECT_TRUE(bus->notify(nullptr, GameEvent::CoinChanged, nullptr));
    GameSubject::getInstance()->removeObserver(GameEvent::CoinChanged, &hud);
    EXPECT_FALSE(bus->notify(nullptr, GameEvent::CoinChanged, nullptr));
    EXPECT_THAT(log, ElementsAre("HUD:10030"));
}

}  // namespace
