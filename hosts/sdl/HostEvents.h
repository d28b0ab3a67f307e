// What an SDL event means to a host that plays the game in an SDL window, on
// the desktop and on a phone alike. The window events are the desktop's
// (minimise, focus, close); the application events are the phone's, which SDL
// sends on the game's own thread and, on Android, before it blocks in the
// background, so a save written on Background reaches the disk while the app
// may still be killed.
//
//   Background    minimised, hidden, focus lost, SDL_APP_WILLENTERBACKGROUND
//   Foreground    restored, shown, focus gained, SDL_APP_DIDENTERFOREGROUND
//   Quit          SDL_QUIT, window closed, SDL_APP_TERMINATING
//   BackKey       Esc, the Android back key (SDLK_AC_BACK); repeats are dropped
//   Redraw        exposed or resized, or the renderer's targets reset
//   DeviceLost    the renderer's device reset (Android may drop the GL context in the
//                 background): every texture is gone and must be made again
//
// Thread rule: none (a pure function of the event).
#pragma once

union SDL_Event;

namespace sky {

enum class HostAction {
    None,
    Quit,
    Background,
    /// Like Background, and the window no longer shows (nothing to draw).
    Hidden,
    Foreground,
    Redraw,
    DeviceLost,
    BackKey,
    ToggleFrameStats,
    Pointer,  // mouse (a touch on a phone, as SDL reports it) for the single touch
};

HostAction hostAction(const SDL_Event& event);

}  // namespace sky
