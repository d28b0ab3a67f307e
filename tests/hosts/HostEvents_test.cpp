// What the SDL host does with each event: the desktop's window events and the
// phone's application events must reach the same lifecycle hooks.
#include "HostEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace sky {
namespace {

SDL_Event appEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

struct Case {
    const char* name;
    SDL_Event event;
    HostAction action;
};

TEST(HostEvents, PhoneAndDesktopEventsReachTheSameHooks) {
    const Case cases[] = {
        // The phone: the app leaves the screen (save there), comes back, is ended.
        {"app will enter background", appEvent(SDL_APP_WILLENTERBACKGROUND), HostAction::Hidden},
        {"app did enter foreground", appEvent(SDL_APP_DIDENTERFOREGROUND), HostAction::Foreground},
        {"app terminating", appEvent(SDL_APP_TERMINATING), HostAction::Quit},
        // The second half of each pair comes right after the first: one hook call each way.
        {"app did enter background", appEvent(SDL_APP_DIDENTERBACKGROUND), HostAction::None},
        {"app will enter foreground", appEvent(SDL_APP_WILLENTERFOREGROUND), HostAction::None},
        {"low memory", appEvent(SDL_APP_LOWMEMORY), HostAction::None},
        // A GL context lost in the background takes every texture with it.
        {"render device reset", appEvent(SDL_RENDER_DEVICE_RESET), HostAction::DeviceLost},
        {"render targets reset", appEvent(SDL_RENDER_TARGETS_RESET), HostAction::Redraw},
        // The desktop's window.
        {"quit", appEvent(SDL_QUIT), HostAction::Quit},
        {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), HostAction::Hidden},
        {"hidden", windowEvent(SDL_WINDOWEVENT_HIDDEN), HostAction::Hidden},
        {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), HostAction::Background},
        {"restored", windowEvent(SDL_WINDOWEVENT_RESTORED), HostAction::Foreground},
        {"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), HostAction::Foreground},
        {"exposed", windowEvent(SDL_WINDOWEVENT_EXPOSED), HostAction::Redraw},
        {"resized", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), HostAction::Redraw},
        {"closed", windowEvent(SDL_WINDOWEVENT_CLOSE), HostAction::Quit},
        {"moved", windowEvent(SDL_WINDOWEVENT_MOVED), HostAction::None},
        // Keys: the phone's back key is the desktop's Esc; held keys repeat nothing.
        {"android back key", key(SDLK_AC_BACK), HostAction::BackKey},
        {"escape", key(SDLK_ESCAPE), HostAction::BackKey},
        {"back key held", key(SDLK_AC_BACK, 1), HostAction::None},
        {"F3", key(SDLK_F3), HostAction::ToggleFrameStats},
        {"another key", key(SDLK_a), HostAction::None},
        // A finger on a phone comes as the mouse (SDL's touch-to-mouse events).
        {"button down", appEvent(SDL_MOUSEBUTTONDOWN), HostAction::Pointer},
        {"motion", appEvent(SDL_MOUSEMOTION), HostAction::Pointer},
        {"button up", appEvent(SDL_MOUSEBUTTONUP), HostAction::Pointer},
    };
    for (const Case& c : cases) EXPECT_EQ(hostAction(c.event), c.action) << c.name;
}

}  // namespace
}  // namespace sky
