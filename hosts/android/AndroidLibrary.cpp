// The natives of libskymerge.so beyond the platform bridge's (JNI_OnLoad and
// callC live in src/platform/android/HostActivity.cpp): what GameActivity
// tells the game about the phone's screen.
#include <jni.h>

#include <algorithm>
#include <mutex>

#include "SafeArea.h"

namespace skyandroid {

namespace {
std::mutex g_safeAreaLock;
SafeArea g_safeArea;
}  // namespace

void setSafeArea(const SafeArea& area) {
    const std::lock_guard<std::mutex> lock(g_safeAreaLock);
    g_safeArea = {std::max(area.left, 0), std::max(area.top, 0), std::max(area.right, 0),
                  std::max(area.bottom, 0)};
}

SafeArea safeArea() {
    const std::lock_guard<std::mutex> lock(g_safeAreaLock);
    return g_safeArea;
}

}  // namespace skyandroid

// GameActivity: static native void nativeSetSafeArea(int left, int top, int right, int bottom).
extern "C" JNIEXPORT void JNICALL Java_com_skymerge_game_GameActivity_nativeSetSafeArea(JNIEnv*, jclass,
                                                                                        jint left, jint top,
                                                                                        jint right,
                                                                                        jint bottom) {
    skyandroid::setSafeArea({left, top, right, bottom});
}
