/*
 * Drives the platform bridge from both of its sides and checks what comes out at the other. Game
 * requests end up in counters and lists on the fixture's platform object, while host and store
 * callbacks enter through the bridge or an IAPBridge and take effect only once frames() has run,
 * so the tests call it between a callback and its checks. The purchase tests follow one path: pay
 * asks for the product list, the list's arrival starts the payment, and the store's report ends in
 * a credited order or a failure. Credited orders, refused orders and the pending product are
 * looked up as well as the events, because they decide how a later report is treated.
 */
#include "platform/PlatFormBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../game/EventRecorder.h"
#include "PlatformFixture.h"
#include "event/GameEvent.h"
#include "platform/ADMgr.h"
#include "platform/CreditedOrders.h"
#include "platform/IAPBridge.h"
#include "platform/RefusedOrders.h"
#include "platform/SetMgr.h"

namespace {

using skytest::EventRecorder;
using skytest::PlatformTest;

TEST_F(PlatformTest, RequestsGoToThePlatform) {
    // The two flags are given opposite values, so an answer taken from the wrong one shows up in
    // the checks below.
    platform->ready = true;
    platform->network = false;
    bridge()->loadAD();
    bridge()->showAD();
    EXPECT_TRUE(bridge()->isAdReady());
    EXPECT_FALSE(bridge()->checkNetWork());
    bridge()->bi("app_start", MyJson{{"time", "2024:1:2:3:4:5"}});
    SetMgr::getInstance()->openVibration();  // haptics follow the switch; this save has none yet
    for (ShakeType type : {ShakePeek, ShakePop, ShakeNope}) bridge()->feedBack(type);
    EXPECT_EQ(platform->loads, 1);
    EXPECT_EQ(platform->shows, 1);
    ASSERT_EQ(platform->events.size(), 1u);
    EXPECT_EQ(platform->events[0].data, (MyJson{{"time", "2024:1:2:3:4:5"}}));
    EXPECT_EQ(platform->feedBacks, (std::vector<int>{1519, 1520, 1521}));
}

// The caller's vector is emptied after registration. The platform must therefore hold the address
// of the bridge's own list, which still has both ids; a pointer to the caller's vector would now
// lead to an empty one.
TEST_F(PlatformTest, TheProductListIsTheBridgesCopy) {
    std::vector<std::string> ids{"stars_100", "stars_500"};
    bridge()->initProductIds(ids);
    ids.clear();
    ASSERT_EQ(platform->registered, &bridge()->getProductIds());
    EXPECT_EQ(*platform->registered, (std::vector<std::string>{"stars_100", "stars_500"}));
}

TEST_F(PlatformTest, HostCallbacksTakeEffectAtTheNextFrame) {
    // The manager has to be in Loading first, otherwise the check before frames() could not tell a
    // queued callback from one already handled.
    ADMgr::getInstance()->loadAD();
    bridge()->onAdLoadDid();
    EXPECT_EQ(ADMgr::getInstance()->getState(), ADMgr::Loading) << "nothing happens on the host's thread";
    frames();
    EXPECT_EQ(ADMgr::getInstance()->getState(), ADMgr::Ready);

    platform->ready = true;
    ASSERT_TRUE(ADMgr::getInstance()->playAD(ADSource::MoneyBox));
    // Created after playAD, so it hears only what the callbacks below cause.
    EventRecorder heard({MoneyBoxAdDone, MoneyBoxAdFailed});
    // The callbacks the game ignores change nothing.
    bridge()->onAdWillClose();
    bridge()->onAdDidClick();
    bridge()->onAdWillLogImpression();
    bridge()->onRewardVideoPlayComplete();
    bridge()->exit();
    frames();
    EXPECT_TRUE(heard.ids().empty());
    EXPECT_EQ(ADMgr::getInstance()->getSource(), ADSource::MoneyBox);

    bridge()->onAdClosed();  // Android's "onRewarded"
    frames();
    EXPECT_EQ(heard.ids(), (std::vector<int>{MoneyBoxAdDone}));
    // Once the reward is given the manager is loading again, so the next video is already on its
    // way.
    EXPECT_EQ(ADMgr::getInstance()->getState(), ADMgr::Loading);
}

// Callbacks of one kind faster than frames: each partner still sees its own arguments.
TEST_F(PlatformTest, EachPartnerSeesTheArgumentsOfItsOwnCallback) {
    // Both load errors arrive before any frame runs. If the bridge kept one slot per kind of
    // callback, both events would carry code 2 and "second"; instead the first keeps 1 and
    // "first".
    bridge()->onAdLoadError(1, "first");
    bridge()->onAdLoadError(2, "second");
    bridge()->onAdPlayError(7, "closed early");
    frames();
    // The play error asks for the next video at once.
    ASSERT_EQ(platform->eventNames(),
              (std::vector<std::string>{"ad_request_failed", "ad_request_failed", "ad_request"}));
    EXPECT_EQ(platform->events[0].data,
              (MyJson{{"ad_type", 2}, {"error_code", 1}, {"error", "first"}, {"netword", true}}));
    EXPECT_EQ(platform->events[1].data,
              (MyJson{{"ad_type", 2}, {"error_code", 2}, {"error", "second"}, {"netword", true}}));
    // The manager keeps just the latest load error, here 2, and holds the play error's code and
    // message apart from it.
    EXPECT_EQ(ADMgr::getInstance()->getLoadErrorCode(), 2);
    EXPECT_EQ(ADMgr::getInstance()->getPlayErrorCode(), 7);
    EXPECT_EQ(ADMgr::getInstance()->getPlayErrorMessage(), "closed early");
}

// --- Purchases

class PurchaseTest : public PlatformTest {
public:
    using PlatformTest::frames;

    /// The store as a store library drives it: through IAPBridge.
    void report(const std::string& product, IOSiAPPaymentEvent event, int errorCode = 0,
                const std::string& error = "", const std::string& order = "", const std::string& time = "") {
        // The store is handed local copies, so the const arguments stay untouched, and the copies
        // live until frames() has delivered the report.
        std::string p = product, e = error, o = order, t = time;
        store.onPay(p, event, 1, errorCode, e, o, t);
        frames();
    }
    // Takes a purchase up to the point where the platform has been asked for payment: the finished
    // product request is what releases it, one frames() call later. What the store then says is
    // left to report().
    void startPurchase(const std::string& product) {
        bridge()->pay(product, 1);
        store.onRequestProductsFinish();
        frames();
    }
    // Picks the purchase outcomes out of the recorded analytics, in the order they were sent, so
    // other events do not disturb the counts.
    std::vector<MyJson> results() const {
        std::vector<MyJson> out;
        for (const auto& e : platform->events)
            if (e.name == "iap_result") out.push_back(e.data);
        return out;
    }

    IAPBridge store;
    EventRecorder heard{IapPayComplete, IapPayFailed, IapPaying};

protected:
    void SetUp() override {
        PlatformTest::SetUp();
        bridge()->initProductIds({"stars_100", "stars_500"});
        // The data pointer is read as a string for IapPayComplete alone, and the product is copied
        // while the event is being delivered. The lambda captures nothing, which is why the copy
        // goes into a static.
        heard.onData = [](int id, void* data) {
            if (id == IapPayComplete) lastProduct() = *static_cast<std::string*>(data);
        };
    }
    static std::string& lastProduct() {
        static std::string product;
        return product;
    }
};

TEST_F(PurchaseTest, ACompletedPurchaseIsCreditedOnce) {
    bridge()->pay("stars_100", 1);
    EXPECT_EQ(bridge()->getPendingProductId(), "stars_100");
    // At this point only the list was requested; the payment follows after onRequestProductsFinish
    // and a frame.
    EXPECT_EQ(platform->productRequests, 1) << "the list first";
    EXPECT_TRUE(platform->payments.empty());
    store.onRequestProductsFinish();
    frames();
    EXPECT_EQ(platform->payments, (std::vector<std::string>{"stars_100"}));

    report("stars_100", IAPPaymentPurchasing);
    report("stars_100", IAPPaymentPurchased, 0, "", "GPA.1", "2024:5:6:7:8:9");
    EXPECT_EQ(heard.ids(), (std::vector<int>{IapPaying, IapPayComplete}));
    EXPECT_EQ(lastProduct(), "stars_100");
    ASSERT_EQ(results().size(), 1u);
    EXPECT_EQ(results()[0], (MyJson{{"level", 0},
                                    {"result", true},
                                    {"purchase_time", "2024:5:6:7:8:9"},
                                    {"orderid", "GPA.1"},
                                    {"err_code", 0},
                                    {"err", ""}}));
    // A newly made CreditedOrders finds the order, so the record does not live in the object that
    // added it.
    EXPECT_TRUE(CreditedOrders().contains("GPA.1"));
    EXPECT_EQ(toasts(), 0);
}

// No purchasing report comes first, so IapPayComplete is the only event heard.
TEST_F(PurchaseTest, ARestoredPaymentCountsAsCompleted) {
    startPurchase("stars_100");
    report("stars_100", IAPPaymentRestored, 0, "", "GPA.2", "t");
    EXPECT_EQ(heard.ids(), (std::vector<int>{IapPayComplete}));
}

struct Failure {
    const char* name;
    bool listArrives;  ///< the product request succeeds and the payment starts
    // A plain function pointer: the lambdas in the table capture nothing and reach the fixture
    // through its public members report, store and frames.
    void (*cause)(PurchaseTest&);
    int code;
    const char* message;  ///< the start of "err"
    const char* order;    ///< the order id the analytics name: a refused completion's own
};

// GoogleTest finds this by argument lookup and prints the row's name; without it a failing case
// would show the struct's raw bytes.
void PrintTo(const Failure& f, std::ostream* os) {
    *os << f.name;
}

const Failure kFailures[] = {
    {"StoreDeclines", true, [](PurchaseTest& t) { t.report("stars_100", IAPPaymentFailed, 7, "declined"); },
     7, "declined", ""},
    {"ProductRequestFails", false,
     [](PurchaseTest& t) {
         std::string message = "offline";
         t.store.onRequestProductsError(3, message);
         t.frames(2);  // the failure itself is queued once more
     },
     3, "offline", ""},
    {"UnknownProductCompletes", true,
     [](PurchaseTest& t) { t.report("stars_999", IAPPaymentPurchased, 0, "", "GPA.9", "t"); },
     PlatFormBridge::IAP_PRODUCT_UNKNOWN, "the store completed \"stars_999\"", "GPA.9"},
    {"CompletionWithoutOrder", true,
     [](PurchaseTest& t) { t.report("stars_100", IAPPaymentPurchased, 0, "", "", "t"); },
     PlatFormBridge::IAP_ORDER_MISSING, "the store gave no usable order id", ""},
    {"OrderCreditedBefore", true,
     [](PurchaseTest& t) {
         // The order is entered as credited before the store reports it, so the very first
         // completion in this case is already a repeat.
         CreditedOrders().add("GPA.7");
         t.report("stars_100", IAPPaymentPurchased, 0, "", "GPA.7", "t");
     },
     PlatFormBridge::IAP_ORDER_CREDITED, "order \"GPA.7\" was credited already", "GPA.7"},
};

class PurchaseFailure : public PurchaseTest, public ::testing::WithParamInterface<Failure> {};

// Runs each row to its end and expects one event, one analytics result and one toast. The row's
// order id then selects the last checks: with an id the order must be among the refused ones and
// the purchase still pending; without one, a positive code such as 7 or 3 means the purchase
// itself failed and nothing is pending.
TEST_P(PurchaseFailure, EndsInOneFailure) {
    if (GetParam().listArrives) {
        startPurchase("stars_100");
        EXPECT_EQ(platform->payments.size(), 1u);
    } else {
        bridge()->pay("stars_100", 1);
    }
    GetParam().cause(*this);
    // Extra frames give a second, unwanted failure the chance to appear before the events are
    // counted.
    frames();
    EXPECT_EQ(heard.ids(), (std::vector<int>{IapPayFailed}));
    const std::vector<MyJson> all = results();
    ASSERT_EQ(all.size(), 1u);
    const MyJson& r = all[0];
    EXPECT_EQ(r["result"], false);
    EXPECT_EQ(r["orderid"], GetParam().order);
    EXPECT_EQ(r["err_code"], GetParam().code);
    // rfind from position 0 can match only at the very start, so 0 means that "err" begins with
    // the row's message; the text after it is left open.
    EXPECT_EQ(r["err"].get<std::string>().rfind(GetParam().message, 0), 0u) << r["err"];
    EXPECT_EQ(toasts(), 1);
    if (!GetParam().listArrives) {
        EXPECT_TRUE(platform->payments.empty()) << "no payment without the list";
    }
    // A refused completion is kept in the save with its reason; a failed payment has no order to keep.
    const std::vector<RefusedOrders::Entry> refused = RefusedOrders().all();
    if (GetParam().order[0] != '\0') {
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].order, GetParam().order);
        EXPECT_EQ(refused[0].reason.rfind(GetParam().message, 0), 0u) << refused[0].reason;
        EXPECT_EQ(bridge()->getPendingProductId(), "stars_100") << "the purchase under way still waits";
    } else if (GetParam().code > 0) {
        EXPECT_TRUE(refused.empty());
        EXPECT_EQ(bridge()->getPendingProductId(), "") << "the purchase under way failed";
    }
}

// GoogleTest accepts only unique names of letters, digits and underscores here, which limits what
// a row's name may contain.
INSTANTIATE_TEST_SUITE_P(Causes, PurchaseFailure, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<Failure>& info) { return info.param.name; });

TEST_F(PurchaseTest, AStoreReportingACompletionTwiceCreditsItOnce) {
    startPurchase("stars_100");
    report("stars_100", IAPPaymentPurchased, 0, "", "GPA.3", "t");
    report("stars_100", IAPPaymentPurchased, 0, "", "GPA.3", "t");
    EXPECT_EQ(heard.ids(), (std::vector<int>{IapPayComplete, IapPayFailed}));
    EXPECT_EQ(results()[1]["err_code"], PlatFormBridge::IAP_ORDER_CREDITED);

    // Bought again: a new order is credited, even for the same product.
    startPurchase("stars_100");
    report("stars_100", IAPPaymentPurchased, 0, "", "GPA.4", "t");
    EXPECT_EQ(heard.ids(), (std::vector<int>{IapPayComplete, IapPayFailed, IapPayComplete}));
    // The save holds the credited ids oldest first, one per line. GPA.3 stands there once although
    // it was reported twice.
    EXPECT_EQ(sky::KeyValueStore::shared().getString(CreditedOrders::KEY), "GPA.3\nGPA.4");
}

TEST_F(PurchaseTest, CreditedOrdersOutliveTheRun) {
    startPurchase("stars_100");
    report("stars_100", IAPPaymentPurchased, 0, "", "GPA.5", "t");
    // Closing the store and opening it again from the same folder plays the restart. The refusal
    // of the second GPA.5 then rests on what was written to disk.
    sky::KeyValueStore::shared().close();
    ASSERT_TRUE(sky::KeyValueStore::shared().open(dir.path()).ok());
    startPurchase("stars_100");
    report("stars_100", IAPPaymentPurchased, 0, "", "GPA.5", "t");
    EXPECT_EQ(heard.ids(), (std::vector<int>{IapPayComplete, IapPayFailed}));
}

// Buy one product, then another before the first completes: each completion
// pays its own product, whichever is pending.
TEST_F(PurchaseTest, OverlappingPurchasesAreEachCreditedOnce) {
    startPurchase("stars_100");
    // The second purchase replaces the first as the pending one, so GPA.10 completes stars_100
    // while stars_500 is pending. It must credit stars_100 and leave the pending id alone; GPA.11
    // then clears it.
    startPurchase("stars_500");
    report("stars_100", IAPPaymentPurchased, 0, "", "GPA.10", "t");
    EXPECT_EQ(lastProduct(), "stars_100");
    EXPECT_EQ(bridge()->getPendingProductId(), "stars_500") << "the later purchase still waits";
    report("stars_500", IAPPaymentPurchased, 0, "", "GPA.11", "t");
    EXPECT_EQ(lastProduct(), "stars_500");
    report("stars_100", IAPPaymentPurchased, 0, "", "GPA.10", "t");  // the store repeats itself
    EXPECT_EQ(heard.ids(), (std::vector<int>{IapPayComplete, IapPayComplete, IapPayFailed}));
    EXPECT_EQ(bridge()->getPendingProductId(), "");
    EXPECT_EQ(toasts(), 1);
}

TEST_F(PurchaseTest, ACompletionAfterARestartIsCreditedOnce) {
    startPurchase("stars_500");
    sky::KeyValueStore::shared().close();
    ASSERT_TRUE(sky::KeyValueStore::shared().open(dir.path()).ok());
    EXPECT_EQ(bridge()->getPendingProductId(), "stars_500") << "the purchase under way outlives the run";
    // No purchase is started after the reopening, so the first report completes the one read back
    // from the save, and the second, with the same order id, is refused.
    report("stars_500", IAPPaymentPurchased, 0, "", "GPA.12", "t");
    report("stars_500", IAPPaymentPurchased, 0, "", "GPA.12", "t");
    EXPECT_EQ(heard.ids(), (std::vector<int>{IapPayComplete, IapPayFailed}));
    EXPECT_EQ(lastProduct(), "stars_500");
    EXPECT_EQ(bridge()->getPendingProductId(), "");
    EXPECT_TRUE(CreditedOrders().contains("GPA.12"));
}

}  // namespace
