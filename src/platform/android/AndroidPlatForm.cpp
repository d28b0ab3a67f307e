/*
 * Passes the rewarded-video requests straight on to HostActivity's JNI calls.
 */
#include "platform/android/AndroidPlatForm.h"

#include "platform/android/HostActivity.h"

void AndroidPlatForm::playAD() {
    HostActivity::showRewardVideoAd();
}

bool AndroidPlatForm::adIsReady() {
    return HostActivity::isAdReady();
}
