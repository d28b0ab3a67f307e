// JNI_OnLoad and JNI_OnUnload against a hand-made JVM: a function table with
// only the entries the glue uses, so a test can make one of them fail or hold
// a call inside "Java" while another thread unloads the library. (The real
// JVM runs the glue in the JniGlue.* tests.)
#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdarg>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GameHarness.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "data/User.h"
#include "platform/PlatFormBridge.h"
#include "platform/ShakeType.h"
#include "platform/StarIapMgr.h"
#include "platform/android/AndroidPlatForm.h"
#include "platform/android/HostActivity.h"
#include "scene/Director.h"

namespace {

using skytest::LogCapture;

// What the fake JVM saw, in order; one instance per test (each test runs in its own process).
struct FakeJvm {
    bool globalRefFails = false;
    std::atomic<bool> holdCall{false};     // isAdReady waits inside "Java" while this is true
    std::atomic<bool> callEntered{false};  // isAdReady has reached "Java"
    std::atomic<int> deletedGlobals{0};
    std::atomic<bool> deletedDuringCall{false};
    std::atomic<bool> inCall{false};
    std::atomic<int> calls{0};

    // The store's side: Java objects are numbered handles; strings and arrays
    // are kept here. Local references are counted until deleted.
    bool storeNativesMissing = false;  // the activity declares no store natives
    bool payThrows = false;
    bool exceptionPending = false;
    std::mutex lock;
    uintptr_t nextObject = 0x1000;
    std::map<jobject, std::string> strings;
    std::map<jobject, std::vector<jobject>> arrays;
    int liveLocals = 0;
    std::vector<std::vector<std::string>> productRequests;  // what requestProducts received
    std::vector<std::string> payments;                      // what pay received
    std::vector<int> buzzes;
    std::map<std::string, void*> natives;  // registered natives by name

    jobject newObject() {
        ++liveLocals;
        return reinterpret_cast<jobject>(nextObject++);
    }
    jstring javaString(const std::string& text) {
        jobject o = newObject();
        strings[o] = text;
        return static_cast<jstring>(o);
    }
    jobjectArray javaArray(const std::vector<std::string>& texts) {
        jobject o = newObject();
        for (const std::string& t : texts) arrays[o].push_back(javaString(t));
        arrays[o].resize(texts.size());
        return static_cast<jobjectArray>(o);
    }

    JNINativeInterface_ envTable{};
    JNIInvokeInterface_ vmTable{};
    JNIEnv env{};
    JavaVM vm{};
};

FakeJvm* g_fake = nullptr;

jclass const kLocalClass = reinterpret_cast<jclass>(0x10);
jclass const kGlobalClass = reinterpret_cast<jclass>(0x20);
jmethodID const kMethod = reinterpret_cast<jmethodID>(0x30);
jmethodID const kRequestProducts = reinterpret_cast<jmethodID>(0x31);
jmethodID const kPay = reinterpret_cast<jmethodID>(0x32);
jmethodID const kVibrate = reinterpret_cast<jmethodID>(0x33);
jclass const kStringClass = reinterpret_cast<jclass>(0x40);

jint JNICALL getEnv(JavaVM*, void** env, jint) {
    *env = &g_fake->env;
    return JNI_OK;
}
jclass JNICALL findClass(JNIEnv*, const char* name) {
    if (std::string(name) == "java/lang/String") return kStringClass;
    return std::string(name) == HostActivity::CLASS_NAME ? kLocalClass : nullptr;
}
jobject JNICALL newGlobalRef(JNIEnv*, jobject ref) {
    if (g_fake->globalRefFails) return nullptr;
    return ref == kStringClass ? ref : kGlobalClass;
}
void JNICALL deleteLocalRef(JNIEnv*, jobject ref) {
    if (ref == kLocalClass || ref == kStringClass) return;  // classes are not counted
    const std::lock_guard<std::mutex> lock(g_fake->lock);
    --g_fake->liveLocals;
}
void JNICALL deleteGlobalRef(JNIEnv*, jobject ref) {
    if (ref != kGlobalClass) return;
    ++g_fake->deletedGlobals;
    if (g_fake->inCall) g_fake->deletedDuringCall = true;
}
jint JNICALL registerNatives(JNIEnv*, jclass cls, const JNINativeMethod* methods, jint count) {
    if (cls != kGlobalClass && cls != kLocalClass) return JNI_ERR;
    const bool store = std::string(methods[0].name).rfind("native", 0) == 0;
    if (store && g_fake->storeNativesMissing) {
        g_fake->exceptionPending = true;  // NoSuchMethodError
        return JNI_ERR;
    }
    for (jint i = 0; i < count; ++i) g_fake->natives[methods[i].name] = methods[i].fnPtr;
    return JNI_OK;
}
jmethodID JNICALL getStaticMethodId(JNIEnv*, jclass cls, const char* name, const char*) {
    if (!cls) return nullptr;
    const std::string n(name);
    if (n == "requestProducts") return kRequestProducts;
    if (n == "pay") return kPay;
    if (n == "vibrate") return kVibrate;
    return kMethod;
}
jboolean JNICALL exceptionCheck(JNIEnv*) {
    return g_fake->exceptionPending ? JNI_TRUE : JNI_FALSE;
}
void JNICALL exceptionClear(JNIEnv*) {
    g_fake->exceptionPending = false;
}
jstring JNICALL newStringUtf(JNIEnv*, const char* text) {
    const std::lock_guard<std::mutex> lock(g_fake->lock);
    return g_fake->javaString(text);
}
jobjectArray JNICALL newObjectArray(JNIEnv*, jsize length, jclass element, jobject) {
    if (element != kStringClass) return nullptr;
    const std::lock_guard<std::mutex> lock(g_fake->lock);
    jobjectArray array = static_cast<jobjectArray>(g_fake->newObject());
    g_fake->arrays[array].resize(static_cast<size_t>(length));
    return array;
}
void JNICALL setObjectArrayElement(JNIEnv*, jobjectArray array, jsize i, jobject value) {
    const std::lock_guard<std::mutex> lock(g_fake->lock);
    g_fake->arrays[array].at(static_cast<size_t>(i)) = value;
}
const char* JNICALL getStringUtfChars(JNIEnv*, jstring text, jboolean*) {
    const std::lock_guard<std::mutex> lock(g_fake->lock);
    return g_fake->strings.at(text).c_str();
}
void JNICALL releaseStringUtfChars(JNIEnv*, jstring, const char*) {}
void JNICALL callStaticVoidV(JNIEnv*, jclass cls, jmethodID method, va_list args) {
    ++g_fake->calls;
    if (cls != kGlobalClass) return;
    const std::lock_guard<std::mutex> lock(g_fake->lock);
    if (method == kRequestProducts) {
        std::vector<std::string> ids;
        for (jobject o : g_fake->arrays.at(va_arg(args, jobject))) ids.push_back(g_fake->strings.at(o));
        g_fake->productRequests.push_back(ids);
    } else if (method == kPay) {
        g_fake->payments.push_back(g_fake->strings.at(va_arg(args, jobject)));
        if (g_fake->payThrows) g_fake->exceptionPending = true;
    } else if (method == kVibrate) {
        g_fake->buzzes.push_back(va_arg(args, jint));
    }
}
jboolean JNICALL callStaticBooleanV(JNIEnv*, jclass cls, jmethodID, va_list) {
    ++g_fake->calls;
    if (cls != kGlobalClass) return JNI_FALSE;  // a deleted or never-made reference
    g_fake->inCall = true;
    g_fake->callEntered = true;
    while (g_fake->holdCall) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    g_fake->inCall = false;
    return JNI_TRUE;
}

class JniLoading : public ::testing::Test {
protected:
    void SetUp() override {
        g_fake = &m_fake;
        auto& e = m_fake.envTable;
        e.FindClass = findClass;
        e.NewGlobalRef = newGlobalRef;
        e.DeleteLocalRef = deleteLocalRef;
        e.DeleteGlobalRef = deleteGlobalRef;
        e.RegisterNatives = registerNatives;
        e.GetStaticMethodID = getStaticMethodId;
        e.ExceptionCheck = exceptionCheck;
        e.ExceptionClear = exceptionClear;
        e.CallStaticBooleanMethodV = callStaticBooleanV;
        e.CallStaticVoidMethodV = callStaticVoidV;
        e.NewStringUTF = newStringUtf;
        e.NewObjectArray = newObjectArray;
        e.SetObjectArrayElement = setObjectArrayElement;
        e.GetStringUTFChars = getStringUtfChars;
        e.ReleaseStringUTFChars = releaseStringUtfChars;
        m_fake.vmTable.GetEnv = getEnv;
        m_fake.env.functions = &m_fake.envTable;
        m_fake.vm.functions = &m_fake.vmTable;
    }
    void TearDown() override { g_fake = nullptr; }

    FakeJvm m_fake;
};

TEST_F(JniLoading, LoadsAndAnswersThroughTheClass) {
    ASSERT_EQ(JNI_OnLoad(&m_fake.vm, nullptr), JNI_VERSION_1_6);
    EXPECT_TRUE(HostActivity::isAdReady());
    JNI_OnUnload(&m_fake.vm, nullptr);
    EXPECT_EQ(m_fake.deletedGlobals, 1);
    EXPECT_FALSE(HostActivity::isAdReady()) << "after unloading nothing reaches Java";
    EXPECT_EQ(m_fake.calls, 1);
}

// Out of memory at the global reference: the library refuses to load (the
// activity then fails at once with UnsatisfiedLinkError), says why once, and
// never calls Java through a null class.
TEST_F(JniLoading, AFailedGlobalReferenceRefusesTheLoad) {
    m_fake.globalRefFails = true;
    LogCapture log;
    EXPECT_EQ(JNI_OnLoad(&m_fake.vm, nullptr), JNI_ERR);
    EXPECT_EQ(log.count(sky::LogLevel::Error, "global reference"), 1u);
    EXPECT_FALSE(HostActivity::isAdReady());
    EXPECT_EQ(m_fake.calls, 0);
}

// A call that is inside Java when the library unloads keeps its class
// reference until it returns.
TEST_F(JniLoading, UnloadWaitsForACallInsideJava) {
    ASSERT_EQ(JNI_OnLoad(&m_fake.vm, nullptr), JNI_VERSION_1_6);
    m_fake.holdCall = true;
    std::atomic<bool> answer{false};
    std::thread caller([&] { answer = HostActivity::isAdReady(); });
    while (!m_fake.callEntered) std::this_thread::yield();
    std::atomic<bool> unloaded{false};
    std::thread unloader([&] {
        JNI_OnUnload(&m_fake.vm, nullptr);
        unloaded = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(unloaded) << "the unload did not wait for the call";
    m_fake.holdCall = false;
    caller.join();
    unloader.join();
    EXPECT_TRUE(answer);
    EXPECT_FALSE(m_fake.deletedDuringCall);
    EXPECT_EQ(m_fake.deletedGlobals, 1);
}

// ------------------------------------------------------------------ the store

using Native = void*;

// The store through the glue, with the activity's natives called as its
// store would call them.
class JniStore : public JniLoading {
protected:
    void TearDown() override {
        if (m_loaded) JNI_OnUnload(&m_fake.vm, nullptr);
        JniLoading::TearDown();
    }
    void load() {
        ASSERT_EQ(JNI_OnLoad(&m_fake.vm, nullptr), JNI_VERSION_1_6);
        m_loaded = true;
    }
    template <class... Args>
    void callNative(const std::string& name, Args... args) {
        ASSERT_TRUE(m_fake.natives.count(name)) << name << " was not registered";
        using Fn = void(JNICALL*)(JNIEnv*, jclass, Args...);
        reinterpret_cast<Fn>(m_fake.natives.at(name))(&m_fake.env, kGlobalClass, args...);
    }
    jstring text(const std::string& t) { return m_fake.javaString(t); }

    bool m_loaded = false;
};

// The game thread never returns to Java while it plays, so every local
// reference the glue makes must be deleted by the glue: a list of any length
// and every payment leave none behind.
TEST_F(JniStore, RequestsAndPaymentsReachJavaAndLeaveNoLocalReferences) {
    load();
    std::vector<std::string> many;
    for (int i = 0; i < 300; ++i) many.push_back("stars_" + std::to_string(i));
    const std::vector<std::vector<std::string>> lists = {
        {}, {"stars_60"}, {"stars_60", "stars_330", "gold.pack_2"}, many};
    for (const std::vector<std::string>& ids : lists) {
        ASSERT_TRUE(HostActivity::requestProducts(ids));
        EXPECT_EQ(m_fake.productRequests.back(), ids);
        EXPECT_EQ(m_fake.liveLocals, 0) << "after a list of " << ids.size();
    }
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(HostActivity::pay("stars_330"));
    EXPECT_EQ(m_fake.payments, std::vector<std::string>(50, "stars_330"));
    EXPECT_EQ(m_fake.liveLocals, 0);
}

// Ids no store has, and which Android's checked JNI would abort the app on
// (bytes that are not modified UTF-8), never reach Java: left out of a list,
// refused as a payment, told once.
TEST_F(JniStore, IdsThatAreNoStoreIdsNeverReachJava) {
    load();
    LogCapture log;
    ASSERT_TRUE(
        HostActivity::requestProducts({"stars_60", "caf\xc3\xa9", "", "bad\xff", "two words", "stars_330"}));
    EXPECT_EQ(m_fake.productRequests.back(), (std::vector<std::string>{"stars_60", "stars_330"}));
    for (const char* id : {"bad\xed\xa0\x80", "", "tab\there"}) EXPECT_FALSE(HostActivity::pay(id)) << id;
    EXPECT_TRUE(m_fake.payments.empty());
    EXPECT_EQ(log.count(sky::LogLevel::Error, "no store product id"), 2u)
        << "once for lists, once for payments";
    EXPECT_EQ(m_fake.liveLocals, 0);
}

// A store that throws: the exception does not stay pending in the game's
// thread, the payment fails at once, and it is told once however often.
TEST_F(JniStore, AThrowingStoreFailsThePaymentAndIsToldOnce) {
    load();
    m_fake.payThrows = true;
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(HostActivity::pay("stars_60"));
        EXPECT_FALSE(m_fake.exceptionPending);
    }
    EXPECT_EQ(log.count(sky::LogLevel::Error, "pay threw"), 1u);
    EXPECT_EQ(m_fake.liveLocals, 0);
}

// An activity without the store still loads (videos work) and says once that
// nothing can be bought; the store calls then do nothing.
TEST_F(JniStore, AnActivityWithoutAStoreLoadsAndSaysSoOnce) {
    m_fake.storeNativesMissing = true;
    LogCapture log;
    load();
    EXPECT_FALSE(m_fake.exceptionPending) << "the failed registration left its exception";
    EXPECT_EQ(log.count(sky::LogLevel::Error, "has no store"), 1u);
    EXPECT_FALSE(HostActivity::requestProducts({"stars_60"}));
    EXPECT_FALSE(HostActivity::pay("stars_60"));
    EXPECT_TRUE(m_fake.productRequests.empty());
    EXPECT_TRUE(m_fake.payments.empty());
    EXPECT_TRUE(HostActivity::isAdReady());
}

// The whole round: the game buys, the glue asks the fake Java store, the
// store's answers come back through the natives onto the game thread and into
// the store bridge, which credits an order once and refuses what it cannot
// read, each with one message.
class JniStoreGame : public JniStore {
protected:
    void SetUp() override {
        JniStore::SetUp();
        PlatFormBridge::getInstance()->setPlatform(nullptr);  // the Android platform
        game = std::make_unique<skytest::GameHarness>();
        ASSERT_TRUE(game->launch());
        game->stepSeconds(0.5);
        load();
        for (const StarIapInfo& info : StarIapMgr::getInstance()->getStarIapInfos())
            if (info.purchaseType == StarIapInfo::Store) {
                product = info.id;
                stars = info.itemCount;
                break;
            }
        ASSERT_FALSE(product.empty()) << "the shipped catalogue sells stars";
    }
    void TearDown() override {
        game.reset();
        JniStore::TearDown();
    }
    int64_t starCount() const { return game->user().getStarCount(); }
    /// The game asks to buy; the store lists its products and the game pays.
    void buy() {
        PlatFormBridge::getInstance()->pay(product, 1);
        ASSERT_FALSE(m_fake.productRequests.empty());
        EXPECT_NE(
            std::find(m_fake.productRequests.back().begin(), m_fake.productRequests.back().end(), product),
            m_fake.productRequests.back().end());
        const size_t paid = m_fake.payments.size();
        callNative("nativeProductsArrived", m_fake.javaArray({product}));
        game->step();
        ASSERT_EQ(m_fake.payments.size(), paid + 1);
        EXPECT_EQ(m_fake.payments.back(), product);
    }

    std::unique_ptr<skytest::GameHarness> game;
    std::string product;
    int stars = 0;
};

TEST_F(JniStoreGame, APurchaseFromJavaIsCreditedOncePerOrder) {
    const int64_t before = starCount();
    buy();
    callNative("nativePurchased", text(product), text("GPA.3301-1"));
    EXPECT_EQ(starCount(), before) << "nothing is credited off the game thread";
    game->step();
    EXPECT_EQ(starCount(), before + stars);
    EXPECT_EQ(PlatFormBridge::getInstance()->getPendingProductId(), "");

    LogCapture log;
    callNative("nativePurchased", text(product), text("GPA.3301-1"));  // the store says it again
    game->step();
    EXPECT_EQ(starCount(), before + stars);
    EXPECT_EQ(log.count(sky::LogLevel::Warning, "credited already"), 1u);
}

TEST_F(JniStoreGame, WhatJavaCannotMeanIsRefusedWithOneMessage) {
    struct Case {
        const char* name;
        std::function<void()> send;
        sky::LogLevel level;
        const char* message;
    };
    const int64_t before = starCount();
    const Case cases[] = {
        {"no product", [&] { callNative("nativePurchased", jstring(nullptr), text("GPA.1")); },
         sky::LogLevel::Warning, "does not sell"},
        {"an unknown product", [&] { callNative("nativePurchased", text("stars_free"), text("GPA.2")); },
         sky::LogLevel::Warning, "does not sell"},
        {"no order id", [&] { callNative("nativePurchased", text(product), jstring(nullptr)); },
         sky::LogLevel::Warning, "order id"},
        {"an empty order id", [&] { callNative("nativePurchased", text(product), text("")); },
         sky::LogLevel::Warning, "order id"},
        {"no product list", [&] { callNative("nativeProductsArrived", jobjectArray(nullptr)); },
         sky::LogLevel::Error, "no product list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        c.send();
        game->step(2);  // a failed product request ends as a failed payment one frame later
        EXPECT_EQ(starCount(), before);
        EXPECT_EQ(log.count(c.level, c.message), 1u);
        EXPECT_EQ(log.count(sky::LogLevel::Error) + log.count(sky::LogLevel::Warning), 1u);
    }
    // A refusal spends nothing: a real order still pays.
    buy();
    callNative("nativePurchased", text(product), text("GPA.9"));
    game->step();
    EXPECT_EQ(starCount(), before + stars);
}

// A failed payment ends the wait and pays nothing; a store the game cannot
// reach at all ends it the same way instead of leaving the player waiting.
TEST_F(JniStoreGame, AFailedOrUnreachableStoreEndsThePurchase) {
    const int64_t before = starCount();
    buy();
    callNative("nativePurchaseFailed", text(product), jint(1));
    game->step();
    EXPECT_EQ(starCount(), before);
    EXPECT_EQ(PlatFormBridge::getInstance()->getPendingProductId(), "");

    JNI_OnUnload(&m_fake.vm, nullptr);  // no Java any more
    m_loaded = false;
    LogCapture log;
    PlatFormBridge::getInstance()->pay(product, 1);
    game->step(3);
    EXPECT_EQ(PlatFormBridge::getInstance()->getPendingProductId(), "") << "the purchase is over";
    EXPECT_EQ(log.count(sky::LogLevel::Warning, "did not reach the phone's store"), 1u);
    EXPECT_EQ(starCount(), before);
}

// Until a phone's analytics library takes them, the events stay on the phone.
TEST(AndroidAnalytics, EventsAreKeptInTheSavesFolder) {
    skytest::TempDir dir;
    AndroidPlatForm platform(dir.path());
    platform.bi("ad_request", MyJson{{"ad_type", 2}});
    platform.bi("level_up", MyJson{{"level", 3}});
    std::ifstream in(dir.path() + "/" + AnalyticsLog::FILE_NAME);
    std::vector<MyJson> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(MyJson::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "ad_request");
    EXPECT_EQ(lines[1]["payload"]["level"], 3);
}

// The game's three haptic patterns are short buzzes; anything else buzzes nothing.
TEST_F(JniStore, HapticPatternsBecomeShortBuzzes) {
    load();
    AndroidPlatForm platform;
    LogCapture log;
    for (int pattern : {int(ShakePeek), int(ShakePop), int(ShakeNope), 7}) platform.feedBack(pattern);
    ASSERT_EQ(m_fake.buzzes.size(), 3u);
    EXPECT_LT(m_fake.buzzes[0], m_fake.buzzes[1]);
    EXPECT_LT(m_fake.buzzes[1], m_fake.buzzes[2]);
    EXPECT_EQ(log.count(sky::LogLevel::Warning, "pattern 7"), 1u);
}

}  // namespace
