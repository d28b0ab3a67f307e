/*
 * Steps a pretend rewarded video through loading, loaded and playing, with one flag for each
 * state. load() and play() start a wait on the clock or the overlay, and loaded(), watched() and
 * closedEarly() are where those waits end: each updates the flags first and then posts its result
 * to the host thread. play() needs a finished load before it, and one load is good for one play.
 */
#include "platform/desktop/SimulatedVideo.h"

#include "platform/PlatFormBridge.h"
#include "platform/desktop/HostThread.h"
#include "platform/desktop/ServiceClock.h"
#include "platform/desktop/VideoOverlay.h"

SimulatedVideo::SimulatedVideo(AdsBehaviour behaviour, bool overlay, HostThread& host, ServiceClock& clock)
    : m_behaviour(behaviour), m_overlay(overlay), m_host(host), m_clock(clock) {}

SimulatedVideo::~SimulatedVideo() {
    // The scene also holds the overlay, whose callbacks capture this object, so it is ended here
    // without running either.
    if (m_shown) m_shown->dismiss();
}

void SimulatedVideo::load() {
    if (m_loading || m_loaded || m_playing) return;
    switch (m_behaviour) {
        case AdsBehaviour::None:
            m_loading = true;  // and it stays so: no video ever comes
            return;
        case AdsBehaviour::Fail:
            m_loading = true;
            m_clock.after("adLoad", LOAD_SECONDS, [this] {
                m_loading = false;
                m_host.call([] { PlatFormBridge::getInstance()->onAdLoadError(NO_FILL, "No fill"); });
            });
            return;
        case AdsBehaviour::Ready:
        case AdsBehaviour::Slow:
            m_loading = true;
            m_clock.after("adLoad", m_behaviour == AdsBehaviour::Slow ? SLOW_LOAD_SECONDS : LOAD_SECONDS,
                          [this] { loaded(); });
            return;
    }
}

void SimulatedVideo::loaded() {
    m_loading = false;
    m_loaded = true;
    m_host.call([] { PlatFormBridge::getInstance()->onAdLoadDid(); });
}

void SimulatedVideo::play() {
    if (!m_loaded || m_playing) return;
    m_loaded = false;
    m_playing = true;
    if (m_overlay) {
        m_shown = sky::RefPtr<VideoOverlay>(VideoOverlay::show(
            VIDEO_SECONDS, [this] { watched(); }, [this] { closedEarly(); }));
        // show() gives null when no scene runs; the play then falls through to the timer, which
        // ends in the same watched().
        if (m_shown) return;
    }
    m_clock.after("adPlay", VIDEO_SECONDS, [this] { watched(); });
}

void SimulatedVideo::watched() {
    m_playing = false;
    m_shown.reset();
    m_host.call([] { PlatFormBridge::getInstance()->onAdClosed(); });
}

void SimulatedVideo::closedEarly() {
    m_playing = false;
    m_shown.reset();
    m_host.call(
        [] { PlatFormBridge::getInstance()->onAdPlayError(CLOSED_EARLY, "Closed before the reward"); });
}
