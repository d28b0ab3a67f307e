// The advertising callbacks a host reports rewarded-video results through.
//
// Thread rule: implementations accept calls from any thread.
#pragma once

#include <string>

class FaceBookAdsOnDelegate {
public:
    virtual ~FaceBookAdsOnDelegate() = default;

    virtual void onAdLoadDid() = 0;
    virtual void onAdLoadError(int code, const std::string& message) = 0;
    virtual void onAdWillClose() = 0;
    /// The player watched the video to its reward point.
    virtual void onAdClosed() = 0;
    virtual void onAdDidClick() = 0;
    virtual void onAdWillLogImpression() = 0;
    virtual void onRewardVideoPlayComplete() = 0;
    /// A shown video ended without its reward (the player closed it early,
    /// playback broke). Android never reports one.
    virtual void onAdPlayError(int code, const std::string& message) = 0;
};
