// The Java side of the Android host: the activity class
// com/skymerge/game/GameActivity, reached through JNI.
//
// Loading: JNI_OnLoad (HostActivity.cpp) keeps the JavaVM, a global reference
// to the activity class and the ids of its two static methods, because classes
// of the app cannot be found from threads the JVM did not start (their class
// loader is not the system's). It registers the native method
//   static native void callC(String message)   // "(Ljava/lang/String;)V"
// with RegisterNatives, so a declaration with another signature fails the
// library's loading at once instead of at the first message. A static method
// that cannot be resolved is reported once and left out.
//
// Messages from the host through callC, compared exactly (case-sensitive):
//   "onRewarded"  the player watched the video to its reward point
//   "onAdLoaded"  a video is ready
// Any other text is ignored.
//
// Thread rule: the calls below may come from any thread; one that the JVM does
// not know is attached on first use and detached when it ends. Without a JVM
// (a desktop build never loaded by Java) they do nothing and answer false.
// JNI_OnUnload waits for calls still inside Java before it drops the class.
#pragma once

namespace HostActivity {

/// The class every call goes to, in JNI's slash form.
constexpr const char* CLASS_NAME = "com/skymerge/game/GameActivity";

/// GameActivity.showRewardVideoAd() "()V".
void showRewardVideoAd();
/// GameActivity.isAdReady() "()Z"; false when unresolved or when it throws.
bool isAdReady();

}  // namespace HostActivity
