// The rewarded video's life cycle on the game side: asks the platform bridge to
// load a video, knows whether one is ready, shows it for one feature (the ad
// source) and announces the result on the event bus with that source's event.
// Features listen for their own events; none of them calls the platform.
//
//   from               trigger                                  to
//   Idle               loadAD(), or playAD with no video         Loading
//   Loading            adLoadComplete()                          Ready
//   any                playAD while the host has a video         Ready
//   Loading or Ready   adLoadError() (a retry waits, below)      Idle
//   Ready              adPlayComplete() (a new load starts)      Loading
//   any                adPlayError() (a new load starts unless   Loading, source None
//                      one runs)
//
// A failed load is retried by itself after 2 s, then 4 s, 8 s ... at most a
// minute between tries; a loaded video sets the wait back to 2 s.
//
// The source is set by playAD, kept while the video runs, and cleared by
// adPlayComplete, a refused playAD and adPlayError. Every request and outcome
// also goes to analytics with ad type ADTYPE.
//
// Thread rule: game thread only; host results arrive through PlatFormBridge.
#pragma once

#include <string>

#include "platform/ADSource.h"

class ADMgr {
public:
    /// The ad type of every analytics event sent here: the rewarded video.
    static constexpr int ADTYPE = 2;
    /// "reason" of a refused show: no video was ready.
    static constexpr int NOT_READY = 1;
    /// Seconds before the first retry of a failed load, and the longest wait.
    static constexpr float FIRSTRETRY = 2.f;
    static constexpr float LASTRETRY = 60.f;
    /// The one-shot timer of the retry, on the running scene.
    static constexpr const char* RETRYKEY = "adLoadRetry";

    enum State : int { Idle = 0, Loading = 2, Ready = 3 };  // 1 is not used

    /// Created on first use, never destroyed.
    static ADMgr* getInstance();

    ADMgr(const ADMgr&) = delete;
    ADMgr& operator=(const ADMgr&) = delete;

    /// Starts a load when idle.
    void loadAD();
    /// Shows a video for `source`: true when one was ready and has been handed
    /// to the host; false otherwise (the caller shows its ad-not-ready tip, and
    /// a load starts when none runs).
    bool playAD(ADSource source);
    /// The readiness check behind playAD.
    void statusAnalysis();

    void adLoadComplete();
    void adLoadError(int code, const std::string& message);
    /// The player earned the reward: the source's success event, then a new load.
    void adPlayComplete();
    /// A shown video ended without reward: the source's failure event, then a new load.
    void adPlayError(int code, const std::string& message);
    /// Sends the source's success or failure event; the state stays.
    void dispatchPlayADResult(bool success);

    int getState() const { return m_state; }
    ADSource getSource() const { return m_source; }
    int getLoadErrorCode() const { return m_loadErrorCode; }
    const std::string& getLoadErrorMessage() const { return m_loadErrorMessage; }
    int getPlayErrorCode() const { return m_playErrorCode; }
    const std::string& getPlayErrorMessage() const { return m_playErrorMessage; }
    /// Seconds the next retry of a failed load will wait.
    float getRetryDelay() const { return m_retryDelay; }

private:
    ADMgr() = default;
    void requestLoad();
    void scheduleRetry();
    void send(int event);

    int m_state = Idle;
    ADSource m_source = ADSource::None;
    int m_loadErrorCode = 0;
    std::string m_loadErrorMessage;
    int m_playErrorCode = 0;
    std::string m_playErrorMessage;
    float m_retryDelay = FIRSTRETRY;
};
