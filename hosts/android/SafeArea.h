// The screen's safe area on the phone: the edges that the status bar, a notch
// or the gesture bar cover, in pixels of the window. GameActivity reports them
// (WindowInsets) through the native setter in AndroidLibrary.cpp whenever they
// change; SDL_main reads the latest before the game's layouts load.
//
// Thread rule: set on Android's UI thread, read on the game thread; each read
// sees one whole report, never a mix of two.
#pragma once

namespace skyandroid {

struct SafeArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

/// Keeps a report; negative edges count as 0.
void setSafeArea(const SafeArea& area);
/// The last report; all zero before the first.
SafeArea safeArea();
/// Whether any report has come yet.
bool safeAreaReported();

}  // namespace skyandroid
