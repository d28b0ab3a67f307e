// The Android app's entry as a desktop program: main() calls SDL_main exactly
// as SDLActivity does on a phone, so the tests can run the phone's start-up,
// its asset archive and its save on this machine (SDL's dummy video driver).
#include <SDL.h>

int main(int argc, char** argv) {
    return SDL_main(argc, argv);
}
