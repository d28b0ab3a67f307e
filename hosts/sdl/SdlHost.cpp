#include "SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "HostSetup.h"
#include "audio/Audio.h"
#include "base/Log.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sdl/MixerAudio.h"
#include "sdl/SdlRenderer.h"
#include "sdl/SdlWindow.h"

namespace sky {

namespace {
using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A frame longer than this (a debugger stop, a dragged window) counts as this
// long, so timers and physics do not leap.
constexpr double kMaxStep = 0.1;
// A driver that claims vsync yet presents faster than this is not waiting for
// any real display (headless X servers do this): pace by sleeping instead.
constexpr double kFastestDisplayFrame = 0.003;
}  // namespace

int SdlHost::run(const SdlSession& session) {
    const HostOptions& options = session.options;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError(std::string("no display (") + SDL_GetError() +
                 "); on a desktop, try scripts/run --headless");
        return 1;
    }
    std::unique_ptr<Application> app = makeApplication(options.demo);
    SdlWindow::Options windowOptions;
    windowOptions.frame = options.frame;
    windowOptions.scale = options.scale;
    windowOptions.attributes = app->contextAttributes();
    windowOptions.fullscreen = session.fullscreen;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(windowOptions);
    if (!window) {
        SDL_Quit();
        return 1;
    }
    int status = 0;
    {
        FontCache fonts(session.fontPath);
        if (fonts.isAvailable()) TextMetrics::setCurrent(&fonts);
        SdlRenderer renderer(window->renderer(), fonts);
        std::unique_ptr<MixerAudio> audio = MixerAudio::open();
        if (audio) Audio::setCurrent(audio.get());
        SdlHost host(session.dataDir, *window);
        host.m_noSave = options.noSave;
        Host::setCurrent(&host);
        Director& director = Director::instance();
        renderer.setOverlay([&host, &director](Renderer& r, Size design) {
            host.m_stats.draw(r, design, director.getRunningScene());
        });

        // Mapping a window on X11 reports it hidden and shown again; those are
        // not the player's doing, so they must not reach the game's hooks.
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_WINDOWEVENT);
        AppLifecycle lifecycle(*app);
        if (lifecycle.launch()) {
            director.setRenderer(&renderer);
            status = host.loop(options, renderer, lifecycle);
            // A save the game could not open: its screen said why; the run still failed.
            if (host.exitStatus() != 0) status = host.exitStatus();
        } else {
            logError("the application did not start");
            status = 1;
        }
        lifecycle.terminate();
        director.reset();  // the scene and the handlers may point into the application
        app.reset();
        Host::setCurrent(nullptr);
        Audio::setCurrent(nullptr);
    }
    window.reset();
    SDL_Quit();
    return status;
}

int SdlHost::loop(const HostOptions& options, SdlRenderer& renderer, AppLifecycle& lifecycle) {
    Director& director = Director::instance();
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    double averageFrame = director.getAnimationInterval();
    bool shotTaken = options.screenshot.empty();
    int status = 0;
    while (!m_quit) {
        SDL_Event event;
        while (!m_quit && SDL_PollEvent(&event)) handle(event, renderer, lifecycle);
        if (m_quit || (options.seconds && seconds(Clock::now() - start) >= *options.seconds)) break;
        if (m_minimised || !m_animating) {
            if (!m_minimised && m_needsRedraw) redraw(renderer);
            // Sleeps until something happens; the timeout keeps --seconds honest.
            if (SDL_WaitEventTimeout(&event, 250)) handle(event, renderer, lifecycle);
            last = Clock::now();
            continue;
        }
        Clock::time_point frameStart = Clock::now();
        renderer.setViewport(m_window.viewport());
        director.step(static_cast<float>(std::min(seconds(frameStart - last), kMaxStep)));  // draws too
        double work = seconds(Clock::now() - frameStart);
        if (!shotTaken && seconds(Clock::now() - start) >= options.at.value_or(1e300)) {
            shotTaken = true;
            if (!m_window.savePng(options.screenshot)) status = 1;
        }
        SDL_RenderPresent(m_window.renderer());
        m_stats.addFrame(seconds(frameStart - last), work);
        averageFrame += 0.1 * (seconds(Clock::now() - frameStart) - averageFrame);
        last = frameStart;
        if (!m_window.hasVsync() || averageFrame < kFastestDisplayFrame) {
            auto interval = std::chrono::duration<double>(director.getAnimationInterval());
            Clock::duration spent = Clock::now() - frameStart;
            if (spent < interval) std::this_thread::sleep_for(interval - spent);
        }
    }
    if (!shotTaken) {
        // No --at, or the run ended first: the picture as it is now.
        renderer.setViewport(m_window.viewport());
        director.drawScene(renderer);
        if (!m_window.savePng(options.screenshot)) status = 1;
    }
    return status;
}

void SdlHost::handle(const SDL_Event& event, SdlRenderer& renderer, AppLifecycle& lifecycle) {
    switch (hostAction(event)) {
        case HostAction::None:
            break;
        case HostAction::Quit:
            m_quit = true;
            break;
        case HostAction::Hidden:
            m_minimised = true;
            cancelTouch();
            lifecycle.enterBackground();
            break;
        case HostAction::Background:
            cancelTouch();
            lifecycle.enterBackground();
            break;
        case HostAction::Foreground:
            m_minimised = false;
            m_needsRedraw = true;
            lifecycle.enterForeground();
            break;
        case HostAction::DeviceLost:
            // The textures went with the device; the caches make them again on use.
            renderer.textures().clear();
            renderer.texts().clear();
            m_needsRedraw = true;
            break;
        case HostAction::Redraw:
            m_needsRedraw = true;
            break;
        case HostAction::BackKey:
            Director::instance().queueBackKey();
            break;
        case HostAction::ToggleFrameStats:
            m_stats.setVisible(!m_stats.isVisible());
            break;
        case HostAction::Pointer:
            mouse(event);
            break;
    }
}

void SdlHost::mouse(const SDL_Event& event) {
    const bool motion = event.type == SDL_MOUSEMOTION;
    if (!motion && event.button.button != SDL_BUTTON_LEFT) return;
    Director& director = Director::instance();
    Vec2 frame;
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        if (!m_window.toFrame(event.button.x, event.button.y, false, &frame)) return;  // on a bar
        m_touching = true;
        m_lastTouch = director.frameToDesign(frame);
        director.queueTouch({TouchPhase::Began, m_lastTouch});
    } else if (m_touching) {
        m_window.toFrame(motion ? event.motion.x : event.button.x, motion ? event.motion.y : event.button.y,
                         true, &frame);
        m_lastTouch = director.frameToDesign(frame);
        director.queueTouch({motion ? TouchPhase::Moved : TouchPhase::Ended, m_lastTouch});
        if (!motion) m_touching = false;
    }
}

void SdlHost::cancelTouch() {
    if (!m_touching) return;
    m_touching = false;
    Director::instance().queueTouch({TouchPhase::Cancelled, m_lastTouch});
}

void SdlHost::redraw(SdlRenderer& renderer) {
    m_needsRedraw = false;
    renderer.setViewport(m_window.viewport());
    Director::instance().drawScene(renderer);
    SDL_RenderPresent(m_window.renderer());
}

}  // namespace sky
