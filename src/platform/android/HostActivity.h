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
// The store, a part of its own: the game calls
//   static void requestProducts(String[] productIds)   // "([Ljava/lang/String;)V"
//   static void pay(String productId)                  // "(Ljava/lang/String;)V"
// and the activity's store answers through the natives, registered when the
// activity declares all three (else purchases fail, said once at loading):
//   static native void nativeProductsArrived(String[] known)
//   static native void nativePurchased(String productId, String orderId)
//   static native void nativePurchaseFailed(String productId, int errorCode)
// They go to the store bridge (IAPBridge) exactly as the desktop's simulated
// store's reports do, so the bridge's rules hold: a completion is credited
// once per order id, for a product the game sells; null strings read as empty
// and are refused there. A null product list fails the purchase here, with
// MALFORMED_RESULT and one message. And
//   static void vibrate(int millis)                    // "(I)V", optional
//
// Thread rule: the calls below may come from any thread; one that the JVM does
// not know is attached on first use and detached when it ends. Without a JVM
// (a desktop build never loaded by Java) they do nothing and answer false.
// JNI_OnUnload waits for calls still inside Java before it drops the class.
#pragma once

#include <string>
#include <vector>

namespace HostActivity {

/// The class every call goes to, in JNI's slash form.
constexpr const char* CLASS_NAME = "com/skymerge/game/GameActivity";

/// GameActivity.showRewardVideoAd() "()V".
void showRewardVideoAd();
/// GameActivity.isAdReady() "()Z"; false when unresolved or when it throws.
bool isAdReady();
/// GameActivity.requestProducts(ids); false when the store is missing or the call threw.
/// Ids that are not printable ASCII (no store has such ids, and Android's checked JNI
/// aborts on bytes that are not modified UTF-8) are left out, told once.
bool requestProducts(const std::vector<std::string>& productIds);
/// GameActivity.pay(productId); false when the store is missing, the call threw or the
/// id is not printable ASCII (told once).
bool pay(const std::string& productId);
/// GameActivity.vibrate(millis); nothing when unresolved.
void vibrate(int millis);

/// The error code of a result from Java that the game cannot read.
constexpr int MALFORMED_RESULT = -10;

}  // namespace HostActivity
