// The desktop's rewarded-video network. A load is answered after a delay of
// game time, per AdsBehaviour; a play consumes the loaded video and runs it for
// VIDEO_SECONDS, on the countdown overlay or unseen. Results are reported from
// the host thread through the bridge callbacks a real host uses:
//   loaded          onAdLoadDid
//   load failed     onAdLoadError(NO_FILL, "No fill")
//   watched to end  onAdClosed (the reward point, as Android's "onRewarded")
//   closed early    onAdPlayError(CLOSED_EARLY, "Closed before the reward")
//
// Thread rule: game thread only (results leave through the host thread).
#pragma once

#include "base/Ref.h"
#include "platform/desktop/DesktopServices.h"

class HostThread;
class ServiceClock;
class VideoOverlay;

class SimulatedVideo {
public:
    static constexpr float LOAD_SECONDS = 1.f;
    static constexpr float SLOW_LOAD_SECONDS = 8.f;
    static constexpr float VIDEO_SECONDS = 5.f;
    static constexpr int NO_FILL = 1001;
    static constexpr int CLOSED_EARLY = 5001;

    /// `host` and `clock` must outlive this object.
    SimulatedVideo(AdsBehaviour behaviour, bool overlay, HostThread& host, ServiceClock& clock);
    /// Takes a video still on screen away, unreported.
    ~SimulatedVideo();
    SimulatedVideo(const SimulatedVideo&) = delete;
    SimulatedVideo& operator=(const SimulatedVideo&) = delete;

    /// Starts a load unless a video is loaded, loading or playing.
    void load();
    bool isReady() const { return m_loaded; }
    /// Plays the loaded video; without one nothing is shown (a real network
    /// shows nothing either).
    void play();
    bool isPlaying() const { return m_playing; }

private:
    void loaded();
    void watched();
    void closedEarly();

    AdsBehaviour m_behaviour;
    bool m_overlay;
    HostThread& m_host;
    ServiceClock& m_clock;
    bool m_loading = false;
    bool m_loaded = false;
    bool m_playing = false;
    sky::RefPtr<VideoOverlay> m_shown;  // while the overlay plays
};
