#include "platform/android/HostActivity.h"

#include <jni.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "base/Log.h"
#include "platform/PlatFormBridge.h"

// Sections: the state kept from loading; attaching threads; calls in flight;
// the two static calls; the native callC; JNI_OnLoad / JNI_OnUnload.

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// Set by JNI_OnLoad and published by its last store, the VM pointer's
// (release): a thread that reads the VM (acquire) sees the rest. Without a VM
// (a desktop run nobody loaded) every call does nothing.
std::atomic<JavaVM*> g_vm{nullptr};
// Calls that may be using the state below; JNI_OnUnload waits until none is left.
std::atomic<int> g_callsInFlight{0};
jclass g_activity = nullptr;  // global reference
jmethodID g_showRewardVideoAd = nullptr;
jmethodID g_isAdReady = nullptr;

// --- Attaching threads

// Detaches, when its thread ends, a thread this file attached.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};

// Android's jni.h declares AttachCurrentThread(JNIEnv**, void*), the JDK's
// AttachCurrentThread(void**, void*): the overload that matches the header
// in use is the one chosen.
[[maybe_unused]] jint attach(jint (JavaVM::*attachFn)(JNIEnv**, void*), JavaVM* vm, JNIEnv** env) {
    return (vm->*attachFn)(env, nullptr);
}
[[maybe_unused]] jint attach(jint (JavaVM::*attachFn)(void**, void*), JavaVM* vm, JNIEnv** env) {
    return (vm->*attachFn)(reinterpret_cast<void**>(env), nullptr);
}

// The calling thread's environment, attaching the thread when the JVM does not know it.
JNIEnv* currentEnv(JavaVM* vm) {
    JNIEnv* env = nullptr;
    const jint got = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (got == JNI_OK) return env;
    if (got != JNI_EDETACHED) {
        sky::logError("JNI: this thread cannot use the JVM (GetEnv said " + std::to_string(got) + ")");
        return nullptr;
    }
    thread_local AttachedThread attached;
    if (attach(&JavaVM::AttachCurrentThread, vm, &env) != JNI_OK) {
        sky::logError("JNI: could not attach a thread to the JVM");
        return nullptr;
    }
    attached.vm = vm;
    return env;
}

// --- Calls in flight

// One call into Java. It counts itself in before it reads the VM pointer, and
// JNI_OnUnload clears the pointer before it reads the count (both sequentially
// consistent): either the call sees no VM and does nothing, or the unload sees
// the call and waits for it, so the class reference is never deleted under it.
class JavaCall {
public:
    JavaCall() {
        g_callsInFlight.fetch_add(1, std::memory_order_seq_cst);
        if (JavaVM* vm = g_vm.load(std::memory_order_seq_cst)) m_env = currentEnv(vm);
    }
    ~JavaCall() { g_callsInFlight.fetch_sub(1, std::memory_order_release); }
    JavaCall(const JavaCall&) = delete;
    JavaCall& operator=(const JavaCall&) = delete;

    /// Null without a loaded library or when this thread cannot use the JVM.
    JNIEnv* env() const { return m_env; }

private:
    JNIEnv* m_env = nullptr;
};

// A Java exception must not stay pending in native code: clear it and say so
// once per method.
bool clearException(JNIEnv* env, const char* method, std::atomic<bool>& reported) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    if (!reported.exchange(true))
        sky::logError(std::string("JNI: GameActivity.") + method + " threw an exception; it was cleared");
    return true;
}

jmethodID findStatic(JNIEnv* env, const char* name, const char* signature) {
    jmethodID id = env->GetStaticMethodID(g_activity, name, signature);
    if (env->ExceptionCheck()) env->ExceptionClear();  // NoSuchMethodError
    if (!id)
        sky::logError(std::string("JNI: GameActivity has no static ") + name + signature +
                      "; calls to it do nothing");
    return id;
}

// --- callC: the host's messages

void JNICALL callC(JNIEnv* env, jclass, jstring message) {
    if (!message) return;
    const char* chars = env->GetStringUTFChars(message, nullptr);
    if (!chars) return;  // out of memory: the JVM has its OutOfMemoryError pending for the caller
    const std::string text(chars, std::strlen(chars));  // modified UTF-8 has no inner NUL
    env->ReleaseStringUTFChars(message, chars);
    if (text == "onRewarded")
        PlatFormBridge::getInstance()->onAdClosed();
    else if (text == "onAdLoaded")
        PlatFormBridge::getInstance()->onAdLoadDid();
}

}  // namespace

// --- The static calls

namespace HostActivity {

void showRewardVideoAd() {
    static std::atomic<bool> reported{false};
    const JavaCall call;  // first: it makes what JNI_OnLoad stored visible here
    JNIEnv* env = call.env();
    if (!env || !g_showRewardVideoAd) return;
    env->CallStaticVoidMethod(g_activity, g_showRewardVideoAd);
    clearException(env, "showRewardVideoAd", reported);
}

bool isAdReady() {
    static std::atomic<bool> reported{false};
    const JavaCall call;
    JNIEnv* env = call.env();
    if (!env || !g_isAdReady) return false;
    const jboolean ready = env->CallStaticBooleanMethod(g_activity, g_isAdReady);
    if (clearException(env, "isAdReady", reported)) return false;
    return ready == JNI_TRUE;
}

}  // namespace HostActivity

// --- Loading

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) return JNI_ERR;

    // Here the class loader is the one that loaded this library: the app's.
    jclass local = env->FindClass(HostActivity::CLASS_NAME);
    if (!local) {
        env->ExceptionClear();
        sky::logError(std::string("JNI: class ") + HostActivity::CLASS_NAME +
                      " not found; the game cannot start");
        return JNI_ERR;
    }
    g_activity = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!g_activity) {
        env->ExceptionClear();
        sky::logError("JNI: no global reference to GameActivity (out of memory); the game cannot start");
        return JNI_ERR;
    }
    const JNINativeMethod natives[] = {
        {const_cast<char*>("callC"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&callC)},
    };
    if (env->RegisterNatives(g_activity, natives, 1) != JNI_OK) {
        env->ExceptionClear();
        env->DeleteGlobalRef(g_activity);
        g_activity = nullptr;
        sky::logError("JNI: GameActivity must declare \"static native void callC(String)\"");
        return JNI_ERR;
    }
    g_showRewardVideoAd = findStatic(env, "showRewardVideoAd", "()V");
    g_isAdReady = findStatic(env, "isAdReady", "()Z");
    g_vm.store(vm, std::memory_order_release);
    return kJniVersion;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
    g_vm.store(nullptr, std::memory_order_seq_cst);
    // A call that saw the VM may still be inside Java; it ends on its own.
    while (g_callsInFlight.load(std::memory_order_seq_cst) != 0) std::this_thread::yield();
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) == JNI_OK && g_activity)
        env->DeleteGlobalRef(g_activity);
    g_activity = nullptr;
    g_showRewardVideoAd = nullptr;
    g_isAdReady = nullptr;
}
