/*
 * Plays one whole session of the game in an SDL2 window and turns its outcome into an exit status.
 * The static entry point brings up SDL, the window, fonts, audio and the application, makes the
 * host object current, and takes things down again afterwards. In between, a loop drains SDL
 * events, steps the Director, which also draws, and presents the frame. Event handling turns the
 * mouse into touches queued on the Director and window changes into lifecycle calls, and steers
 * the loop through flags on the host.
 */
#include "DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "HostSetup.h"
#include "audio/Audio.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sdl/FontCache.h"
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

int DesktopHost::run(const HostOptions& options) {
    if (!setUpRuntime(options)) return 1;
    std::string dataDir = resolveSaveDir(options);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "skymerge: no display (%s); try scripts/run --headless\n", SDL_GetError());
        return 1;
    }
    // The application is made before the window because the window is opened with the context
    // attributes it asks for.
    std::unique_ptr<Application> app = makeApplication(options.demo);
    SdlWindow::Options windowOptions;
    windowOptions.frame = options.frame;
    windowOptions.scale = options.scale;
    windowOptions.attributes = app->contextAttributes();
    std::unique_ptr<SdlWindow> window = SdlWindow::open(windowOptions);
    if (!window) {
        SDL_Quit();
        return 1;
    }
    int status = 0;
    {
        // These locals live in an inner block so that they are destroyed before the window and SDL
        // are shut down below.
        FontCache fonts;
        if (fonts.isAvailable()) TextMetrics::setCurrent(&fonts);
        SdlRenderer renderer(window->renderer(), fonts);
        std::unique_ptr<MixerAudio> audio = MixerAudio::open();
        if (audio) Audio::setCurrent(audio.get());
        DesktopHost host(std::move(dataDir), *window);
        host.m_noSave = options.noSave;
        Host::setCurrent(&host);
        Director& director = Director::instance();
        // The running scene is looked up at each draw, so the overlay follows scene changes.
        renderer.setOverlay([&host, &director](Renderer& r, Size design) {
            host.m_stats.draw(r, design, director.getRunningScene());
        });

        // Mapping a window on X11 reports it hidden and shown again; those are
        // not the player's doing, so they must not reach the game's hooks.
        SDL_PumpEvents();
        // The flush drops only what is already queued, hence the pump first. Other kinds of event,
        // such as a quit request, stay in the queue for the loop.
        SDL_FlushEvent(SDL_WINDOWEVENT);
        AppLifecycle lifecycle(*app);
        if (lifecycle.launch()) {
            director.setRenderer(&renderer);
            status = host.loop(options, renderer, lifecycle);
            // A save the game could not open: its screen said why; the run still failed.
            if (host.exitStatus() != 0) status = host.exitStatus();
        } else {
            std::fprintf(stderr, "skymerge: the application did not start\n");
            status = 1;
        }
        // Reached after a failed launch too. The hook runs while the application, host and audio
        // still exist; the Host and Audio pointers are cleared last, just before the objects
        // behind them are destroyed.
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

// Each pass handles the waiting events first, then either sleeps (minimised or animation stopped)
// or steps, draws, presents and paces one frame. A failed screenshot makes the status 1 but does
// not end the run.
int DesktopHost::loop(const HostOptions& options, SdlRenderer& renderer, AppLifecycle& lifecycle) {
    Director& director = Director::instance();
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    double averageFrame = director.getAnimationInterval();
    // With no screenshot asked for, the shot counts as taken, which switches off both places that
    // save one.
    bool shotTaken = options.screenshot.empty();
    int status = 0;
    while (!m_quit) {
        SDL_Event event;
        while (!m_quit && SDL_PollEvent(&event)) handle(event, lifecycle);
        if (m_quit || (options.seconds && seconds(Clock::now() - start) >= *options.seconds)) break;
        if (m_minimised || !m_animating) {
            if (!m_minimised && m_needsRedraw) redraw(renderer);
            // Sleeps until something happens; the timeout keeps --seconds honest.
            if (SDL_WaitEventTimeout(&event, 250)) handle(event, lifecycle);
            // Restarting the clock here keeps the time spent waiting out of the next step.
            last = Clock::now();
            continue;
        }
        Clock::time_point frameStart = Clock::now();
        renderer.setViewport(m_window.viewport());
        // The step is the time since the previous frame began, capped: after a stall of 0.5 s the
        // game moves on by 0.1 s.
        director.step(static_cast<float>(std::min(seconds(frameStart - last), kMaxStep)));  // draws too
        double work = seconds(Clock::now() - frameStart);
        // Without --at the limit is 1e300 seconds, which no run reaches, so the shot is left to
        // the code after the loop. The picture is read before the present, since SDL does not keep
        // the back buffer's contents after it.
        if (!shotTaken && seconds(Clock::now() - start) >= options.at.value_or(1e300)) {
            shotTaken = true;
            if (!m_window.savePng(options.screenshot)) status = 1;
        }
        SDL_RenderPresent(m_window.renderer());
        m_stats.addFrame(seconds(frameStart - last), work);
        // A moving average that gives each new frame a tenth of the weight, so one odd frame does
        // not change the pacing. Starting from an interval of 1/60 s, steady 1 ms frames bring it
        // under 3 ms after about 20 frames. It is measured before the sleep below; otherwise
        // sleeping would raise the average and switch itself off again.
        averageFrame += 0.1 * (seconds(Clock::now() - frameStart) - averageFrame);
        // Taken from the start of the frame, so the present and any sleep count towards the next
        // step.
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

void DesktopHost::handle(const SDL_Event& event, AppLifecycle& lifecycle) {
    switch (event.type) {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:  // what X11 window managers without EWMH report on iconify
                    // Only minimising or hiding stops the frames. Losing focus alone also enters
                    // the background, but leaves this flag as it is and the loop running.
                    m_minimised = true;
                    cancelTouch();
                    lifecycle.enterBackground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    cancelTouch();
                    lifecycle.enterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    m_minimised = false;
                    m_needsRedraw = true;
                    lifecycle.enterForeground();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    m_needsRedraw = true;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    m_quit = true;
                    break;
            }
            break;
        case SDL_KEYDOWN:
            // Holding a key down must not queue a string of back presses or make the overlay
            // flicker.
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                Director::instance().queueBackKey();
            else if (event.key.keysym.sym == SDLK_F3)
                m_stats.setVisible(!m_stats.isVisible());
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            mouse(event);
            break;
    }
}

// Turns the left button into one touch: a press begins it, and motion or release counts only while
// it is held.
void DesktopHost::mouse(const SDL_Event& event) {
    const bool motion = event.type == SDL_MOUSEMOTION;
    if (!motion && event.button.button != SDL_BUTTON_LEFT) return;
    Director& director = Director::instance();
    Vec2 frame;
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        // A press outside the picture starts no touch, so the drag and release that follow it are
        // ignored as well.
        if (!m_window.toFrame(event.button.x, event.button.y, false, &frame)) return;  // on a bar
        m_touching = true;
        m_lastTouch = director.frameToDesign(frame);
        director.queueTouch({TouchPhase::Began, m_lastTouch});
    } else if (m_touching) {
        // The result is not checked here, unlike for the press: a touch that has begun must still
        // get its moves and its end when the pointer leaves the picture.
        m_window.toFrame(motion ? event.motion.x : event.button.x, motion ? event.motion.y : event.button.y,
                         true, &frame);
        m_lastTouch = director.frameToDesign(frame);
        director.queueTouch({motion ? TouchPhase::Moved : TouchPhase::Ended, m_lastTouch});
        if (!motion) m_touching = false;
    }
}

void DesktopHost::cancelTouch() {
    if (!m_touching) return;
    // With the flag cleared, a later button release sends no second end for the same touch, and a
    // repeated cancel does nothing.
    m_touching = false;
    Director::instance().queueTouch({TouchPhase::Cancelled, m_lastTouch});
}

// Draws the scene without stepping the Director, so no game time passes.
void DesktopHost::redraw(SdlRenderer& renderer) {
    m_needsRedraw = false;
    renderer.setViewport(m_window.viewport());
    Director::instance().drawScene(renderer);
    SDL_RenderPresent(m_window.renderer());
}

}  // namespace sky
