/*
 * Maps each SDL event to the one action a host should take, passing window events to a second
 * switch and turning anything unlisted into None. It keeps no state and acts on nothing itself;
 * SdlHost::handle carries the action out.
 */
#include "HostEvents.h"

#include <SDL.h>

namespace sky {

namespace {
HostAction windowAction(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:  // what X11 window managers without EWMH report on iconify
            return HostAction::Hidden;
        // Kept apart from Hidden because a window without focus may still be in view: SdlHost goes
        // on stepping after Background but stops drawing after Hidden.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return HostAction::Background;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return HostAction::Foreground;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return HostAction::Redraw;
        case SDL_WINDOWEVENT_CLOSE:
            return HostAction::Quit;
        default:
            return HostAction::None;
    }
}
}  // namespace

HostAction hostAction(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return HostAction::Quit;
        case SDL_APP_WILLENTERBACKGROUND:
            return HostAction::Hidden;
        case SDL_APP_DIDENTERFOREGROUND:
            return HostAction::Foreground;
        case SDL_RENDER_TARGETS_RESET:
            return HostAction::Redraw;
        // Unlike a targets reset, which only needs a new picture, this makes SdlHost clear its
        // texture and text caches first.
        case SDL_RENDER_DEVICE_RESET:
            return HostAction::DeviceLost;
        case SDL_WINDOWEVENT:
            return windowAction(event.window);
        case SDL_KEYDOWN:
            // Holding Esc queues a single back key, and holding F3 toggles the figures once.
            if (event.key.repeat) return HostAction::None;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                return HostAction::BackKey;
            if (event.key.keysym.sym == SDLK_F3) return HostAction::ToggleFrameStats;
            return HostAction::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            return HostAction::Pointer;
        default:
            return HostAction::None;
    }
}

}  // namespace sky
