#include "platform/android/HostActivity.h"

#include <jni.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "base/Log.h"
#include "platform/IAPBridge.h"
#include "platform/PlatFormBridge.h"
#include "util/DateUtils.h"

// Sections: the state kept from loading; attaching threads; calls in flight;
// the static calls; the natives (callC, the store's results);
// JNI_OnLoad / JNI_OnUnload.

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
jmethodID g_requestProducts = nullptr;
jmethodID g_pay = nullptr;
jmethodID g_vibrate = nullptr;
jclass g_stringClass = nullptr;  // global reference to java/lang/String, for product lists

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

// Null when the activity has no such method; NoSuchMethodError is cleared.
jmethodID lookUpStatic(JNIEnv* env, const char* name, const char* signature) {
    jmethodID id = env->GetStaticMethodID(g_activity, name, signature);
    if (env->ExceptionCheck()) env->ExceptionClear();
    return id;
}

jmethodID findStatic(JNIEnv* env, const char* name, const char* signature) {
    jmethodID id = lookUpStatic(env, name, signature);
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

// A product id as stores write them (letters, digits, '_', '.'; any printable
// ASCII is let through). It is also what NewStringUTF may be given: Android's
// checked JNI aborts the app on bytes that are not modified UTF-8.
bool isStoreProductId(const std::string& id) {
    if (id.empty()) return false;
    for (unsigned char c : id)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

void reportBadProductId(const std::string& id, std::atomic<bool>& reported) {
    if (!reported.exchange(true))
        sky::logError("JNI: product id \"" + id +
                      "\" is no store product id (printable ASCII); it is not sent");
}

// --- The store's results: GameActivity's natives, on the thread its store
// reports on (Android's UI thread). They only copy what Java sent into the
// store bridge, which moves it onto the game thread; the bridge refuses an
// unknown product or a missing order id there, with its one message.

// The store library's listener, as the desktop's simulated store has one.
IAPBridge& storeListener() {
    static IAPBridge listener;
    return listener;
}

// A Java string as UTF-8 (modified UTF-8 has no inner NUL); null reads as "".
// False only when the JVM is out of memory: its OutOfMemoryError is then
// pending for the caller, and the store reports the purchase again later.
bool readJavaText(JNIEnv* env, jstring text, std::string* out) {
    out->clear();
    if (!text) return true;
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return false;
    out->assign(chars, std::strlen(chars));
    env->ReleaseStringUTFChars(text, chars);
    return true;
}

// nativeProductsArrived(String[] known): the store answered the product request.
void JNICALL productsArrived(JNIEnv*, jclass, jobjectArray known) {
    if (!known) {
        std::string why = "the store sent no product list";
        sky::logError("JNI: GameActivity.nativeProductsArrived: " + why + "; the purchase fails");
        storeListener().onRequestProductsError(HostActivity::MALFORMED_RESULT, why);
        return;
    }
    storeListener().onRequestProductsFinish();
}

// nativePurchased(String productId, String orderId): a payment went through.
void JNICALL purchased(JNIEnv* env, jclass, jstring productId, jstring orderId) {
    std::string product, order;
    if (!readJavaText(env, productId, &product) || !readJavaText(env, orderId, &order)) return;
    std::string time = Ko::DateUtils::getSysCurTimeByStr();
    std::string noError;
    storeListener().onPay(product, IAPPaymentPurchased, 1, 0, noError, order, time);
}

// nativePurchaseFailed(String productId, int errorCode): nothing was charged.
void JNICALL purchaseFailed(JNIEnv* env, jclass, jstring productId, jint errorCode) {
    std::string product;
    if (!readJavaText(env, productId, &product)) return;
    std::string message = "the store refused the payment (code " + std::to_string(errorCode) + ")";
    std::string noOrder, noTime;
    storeListener().onPay(product, IAPPaymentFailed, 1, errorCode, message, noOrder, noTime);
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

// The game thread is attached once and never returns to Java while the game
// runs (SDL_main), so no local reference made here is ever freed for it: each
// is deleted as soon as it has been passed on.
bool requestProducts(const std::vector<std::string>& productIds) {
    static std::atomic<bool> reported{false};
    static std::atomic<bool> reportedId{false};
    std::vector<std::string> sendable;
    for (const std::string& id : productIds) {
        if (isStoreProductId(id))
            sendable.push_back(id);
        else
            reportBadProductId(id, reportedId);
    }
    const JavaCall call;
    JNIEnv* env = call.env();
    if (!env || !g_requestProducts || !g_stringClass) return false;
    jobjectArray ids = env->NewObjectArray(static_cast<jsize>(sendable.size()), g_stringClass, nullptr);
    if (!ids) {
        clearException(env, "requestProducts (out of memory)", reported);
        return false;
    }
    for (size_t i = 0; i < sendable.size(); ++i) {
        jstring id = env->NewStringUTF(sendable[i].c_str());
        if (!id) {
            clearException(env, "requestProducts (out of memory)", reported);
            env->DeleteLocalRef(ids);
            return false;
        }
        env->SetObjectArrayElement(ids, static_cast<jsize>(i), id);
        env->DeleteLocalRef(id);
    }
    env->CallStaticVoidMethod(g_activity, g_requestProducts, ids);
    env->DeleteLocalRef(ids);
    return !clearException(env, "requestProducts", reported);
}

bool pay(const std::string& productId) {
    static std::atomic<bool> reported{false};
    static std::atomic<bool> reportedId{false};
    if (!isStoreProductId(productId)) {
        reportBadProductId(productId, reportedId);
        return false;
    }
    const JavaCall call;
    JNIEnv* env = call.env();
    if (!env || !g_pay) return false;
    jstring id = env->NewStringUTF(productId.c_str());
    if (!id) {
        clearException(env, "pay (out of memory)", reported);
        return false;
    }
    env->CallStaticVoidMethod(g_activity, g_pay, id);
    env->DeleteLocalRef(id);
    return !clearException(env, "pay", reported);
}

void vibrate(int millis) {
    static std::atomic<bool> reported{false};
    const JavaCall call;
    JNIEnv* env = call.env();
    if (!env || !g_vibrate) return;
    env->CallStaticVoidMethod(g_activity, g_vibrate, static_cast<jint>(millis));
    clearException(env, "vibrate", reported);
}

}  // namespace HostActivity

// --- Loading

namespace {

// The store is a part of its own: an activity without it (an older shell, the
// JVM tests' small ones) still plays, and is told once that nothing can be bought.
void registerStore(JNIEnv* env) {
    const JNINativeMethod natives[] = {
        {const_cast<char*>("nativeProductsArrived"), const_cast<char*>("([Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&productsArrived)},
        {const_cast<char*>("nativePurchased"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&purchased)},
        {const_cast<char*>("nativePurchaseFailed"), const_cast<char*>("(Ljava/lang/String;I)V"),
         reinterpret_cast<void*>(&purchaseFailed)},
    };
    jclass string = env->FindClass("java/lang/String");
    if (string) {
        g_stringClass = static_cast<jclass>(env->NewGlobalRef(string));
        env->DeleteLocalRef(string);
    }
    if (env->ExceptionCheck()) env->ExceptionClear();
    const bool registered = env->RegisterNatives(g_activity, natives, 3) == JNI_OK;
    if (!registered) env->ExceptionClear();  // NoSuchMethodError
    if (registered && g_stringClass) {
        g_requestProducts = lookUpStatic(env, "requestProducts", "([Ljava/lang/String;)V");
        g_pay = lookUpStatic(env, "pay", "(Ljava/lang/String;)V");
        if (g_requestProducts && g_pay) return;
    }
    g_requestProducts = g_pay = nullptr;
    sky::logError(
        "JNI: GameActivity has no store (static requestProducts(String[]), pay(String) and the natives "
        "nativeProductsArrived(String[]), nativePurchased(String, String), nativePurchaseFailed(String, "
        "int)); "
        "purchases fail");
}

}  // namespace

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
    g_vibrate = findStatic(env, "vibrate", "(I)V");
    registerStore(env);
    g_vm.store(vm, std::memory_order_release);
    return kJniVersion;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
    g_vm.store(nullptr, std::memory_order_seq_cst);
    // A call that saw the VM may still be inside Java; it ends on its own.
    while (g_callsInFlight.load(std::memory_order_seq_cst) != 0) std::this_thread::yield();
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) == JNI_OK) {
        if (g_activity) env->DeleteGlobalRef(g_activity);
        if (g_stringClass) env->DeleteGlobalRef(g_stringClass);
    }
    g_activity = nullptr;
    g_stringClass = nullptr;
    g_showRewardVideoAd = nullptr;
    g_isAdReady = nullptr;
    g_requestProducts = nullptr;
    g_pay = nullptr;
    g_vibrate = nullptr;
}
