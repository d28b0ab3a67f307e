// The game side of the JVM test: the JNI glue's library plus the natives of
// com.skymerge.test.GameProbe, through which the Java test drives the game
// thread and reads what the game heard. The platform is the phone's,
// AndroidPlatForm, so videos go through it to GameActivity; its analytics go to
// a scratch folder, as a phone's host gives it the save's folder.
#include <jni.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/Log.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "event/VexObserver.h"
#include "platform/ADMgr.h"
#include "platform/PlatFormBridge.h"
#include "platform/android/AndroidPlatForm.h"
#include "platform/android/HostActivity.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {

class Heard : public VexObserver {
public:
    Heard() {
        for (int id : kIds) GameSubject::getInstance()->addObserver(id, this);
    }
    void onNotify(void*, int id, void*) override { ids.push_back(id); }
    std::vector<int> ids;

private:
    static constexpr int kIds[] = {0,
                                   AdLoaded,
                                   AdLoadFailed,
                                   MoneyBoxAdDone,
                                   MoneyBoxAdFailed,
                                   UFORewardAdDone,
                                   UFORewardAdFailed,
                                   IapPayComplete,
                                   IapPayFailed};
};

Heard* g_heard = nullptr;                    // game thread (the Java test's main thread)
std::vector<std::string>* g_logs = nullptr;  // under the log's own lock

jstring text(JNIEnv* env, const std::string& s) {
    return env->NewStringUTF(s.c_str());
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_skymerge_test_GameProbe_boot(JNIEnv*, jclass) {
    g_logs = new std::vector<std::string>();
    sky::setLogSink([](sky::LogLevel, const std::string& line) { g_logs->push_back(line); });
    sky::Director& director = sky::Director::instance();
    director.reset();
    director.runScene(sky::Scene::create());
    static char folder[] = "/tmp/skymerge-jvm-XXXXXX";
    PlatFormBridge::getInstance()->setPlatform(
        std::make_unique<AndroidPlatForm>(mkdtemp(folder) ? folder : ""));
    std::atexit([] { std::filesystem::remove_all(folder); });
    g_heard = new Heard();  // lives as long as the JVM: the bus keeps its pointer
}

JNIEXPORT void JNICALL Java_com_skymerge_test_GameProbe_step(JNIEnv*, jclass, jint frames) {
    for (int i = 0; i < frames; ++i) sky::Director::instance().step(1.f / 60.f);
}

JNIEXPORT jboolean JNICALL Java_com_skymerge_test_GameProbe_playAd(JNIEnv*, jclass, jint source) {
    return ADMgr::getInstance()->playAD(static_cast<ADSource>(source)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_com_skymerge_test_GameProbe_adState(JNIEnv*, jclass) {
    return ADMgr::getInstance()->getState();
}

JNIEXPORT jstring JNICALL Java_com_skymerge_test_GameProbe_heard(JNIEnv* env, jclass) {
    std::string out;
    for (int id : g_heard->ids) out += (out.empty() ? "" : ",") + std::to_string(id);
    return text(env, out);
}

JNIEXPORT jstring JNICALL Java_com_skymerge_test_GameProbe_logs(JNIEnv* env, jclass) {
    std::string out;
    for (const std::string& line : *g_logs) out += line + "\n";
    return text(env, out);
}

JNIEXPORT void JNICALL Java_com_skymerge_test_GameProbe_buy(JNIEnv* env, jclass, jstring productId,
                                                            jobjectArray sold) {
    std::vector<std::string> ids;
    for (jsize i = 0; i < env->GetArrayLength(sold); ++i) {
        jstring id = static_cast<jstring>(env->GetObjectArrayElement(sold, i));
        const char* chars = env->GetStringUTFChars(id, nullptr);
        ids.emplace_back(chars);
        env->ReleaseStringUTFChars(id, chars);
        env->DeleteLocalRef(id);
    }
    const char* chars = env->GetStringUTFChars(productId, nullptr);
    const std::string product(chars);
    env->ReleaseStringUTFChars(productId, chars);
    PlatFormBridge::getInstance()->initProductIds(ids);
    PlatFormBridge::getInstance()->pay(product, 1);
}

JNIEXPORT jboolean JNICALL Java_com_skymerge_test_GameProbe_readyFromNativeThread(JNIEnv*, jclass) {
    bool ready = false;
    std::thread native([&ready] { ready = HostActivity::isAdReady(); });
    native.join();
    return ready ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
