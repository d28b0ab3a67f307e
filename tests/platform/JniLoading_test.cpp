// JNI_OnLoad and JNI_OnUnload against a hand-made JVM: a function table with
// only the entries the glue uses, so a test can make one of them fail or hold
// a call inside "Java" while another thread unloads the library. (The real
// JVM runs the glue in the JniGlue.* tests.)
#include <gtest/gtest.h>
#include <jni.h>

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "platform/android/HostActivity.h"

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

    JNINativeInterface_ envTable{};
    JNIInvokeInterface_ vmTable{};
    JNIEnv env{};
    JavaVM vm{};
};

FakeJvm* g_fake = nullptr;

jclass const kLocalClass = reinterpret_cast<jclass>(0x10);
jclass const kGlobalClass = reinterpret_cast<jclass>(0x20);
jmethodID const kMethod = reinterpret_cast<jmethodID>(0x30);

jint JNICALL getEnv(JavaVM*, void** env, jint) {
    *env = &g_fake->env;
    return JNI_OK;
}
jclass JNICALL findClass(JNIEnv*, const char* name) {
    return std::string(name) == HostActivity::CLASS_NAME ? kLocalClass : nullptr;
}
jobject JNICALL newGlobalRef(JNIEnv*, jobject) {
    return g_fake->globalRefFails ? nullptr : kGlobalClass;
}
void JNICALL deleteLocalRef(JNIEnv*, jobject) {}
void JNICALL deleteGlobalRef(JNIEnv*, jobject ref) {
    if (ref != kGlobalClass) return;
    ++g_fake->deletedGlobals;
    if (g_fake->inCall) g_fake->deletedDuringCall = true;
}
jint JNICALL registerNatives(JNIEnv*, jclass cls, const JNINativeMethod*, jint) {
    return cls == kGlobalClass || cls == kLocalClass ? JNI_OK : JNI_ERR;
}
jmethodID JNICALL getStaticMethodId(JNIEnv*, jclass cls, const char*, const char*) {
    return cls ? kMethod : nullptr;
}
jboolean JNICALL exceptionCheck(JNIEnv*) {
    return JNI_FALSE;
}
void JNICALL exceptionClear(JNIEnv*) {}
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

}  // namespace
