// The natives of libskymerge.so beyond the platform bridge's (JNI_OnLoad and
// callC live in src/platform/android/HostActivity.cpp): what GameActivity
// tells the game about the phone's screen.
#include <jni.h>

#include "SafeArea.h"

// GameActivity: static native void nativeSetSafeArea(int left, int top, int right, int bottom).
extern "C" JNIEXPORT void JNICALL Java_com_skymerge_game_GameActivity_nativeSetSafeArea(JNIEnv*, jclass,
                                                                                        jint left, jint top,
                                                                                        jint right,
                                                                                        jint bottom) {
    skyandroid::setSafeArea({left, top, right, bottom});
}
