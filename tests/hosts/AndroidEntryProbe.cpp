// The Android app's entry as a desktop program: main() calls SDL_main exactly
// as SDLActivity does on a phone, so the tests can run the phone's start-up,
// its asset archive and its save on this machine (SDL's dummy video driver).
//
//   android_entry_probe                 plays until SIGTERM (SDL's quit)
//   android_entry_probe --phone-cycle   once SDL's events are up and a second has
//                                       passed, sends what Android's SDL sends when
//                                       the app leaves the screen, comes back and is
//                                       ended, as SDL's Java side does from its own thread
//   android_entry_probe --twice ...     calls SDL_main once more after it returns, as
//                                       SDL 2's activity does on the next launch
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

void push(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

void phoneCycle() {
    using namespace std::chrono_literals;
    while (!SDL_WasInit(SDL_INIT_EVENTS)) std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(1s);
    push(SDL_APP_WILLENTERBACKGROUND);
    push(SDL_APP_DIDENTERBACKGROUND);
    std::this_thread::sleep_for(300ms);
    push(SDL_APP_WILLENTERFOREGROUND);
    push(SDL_APP_DIDENTERFOREGROUND);
    std::this_thread::sleep_for(300ms);
    push(SDL_APP_TERMINATING);
}

}  // namespace

int main(int argc, char** argv) {
    bool twice = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--phone-cycle") == 0) std::thread(phoneCycle).detach();
        twice = twice || std::strcmp(argv[i], "--twice") == 0;
    }
    const int status = SDL_main(argc, argv);
    if (!twice) return status;
    std::fprintf(stderr, "a second session in the same process\n");
    return SDL_main(argc, argv);
}
