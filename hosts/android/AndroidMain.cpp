// SDL_main: where SDL's Java activity (GameActivity, on SDLActivity) starts the
// game, on SDL's own thread, once libskymerge.so is loaded. It asks SDL what
// the phone reports and hands it to AndroidStart.h, then plays in the same SDL
// host as the desktop (hosts/sdl/SdlHost.h).
//
// The calls that exist only on Android are the one #ifdef below; elsewhere
// (an ARM Linux build, the desktop's compile check) SDL's per-user folder
// stands in for the app's internal storage.
#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "AndroidStart.h"
#include "HostSetup.h"
#include "SdlHost.h"
#include "base/Log.h"
#include "layout/PngImageSize.h"
#include "platform/PlatFormBridge.h"
#include "sdl/SdlAssetArchive.h"

namespace {

// Logcat is where a phone's messages go; stderr goes nowhere there.
void logToSdl(sky::LogLevel level, const std::string& message) {
    const SDL_LogPriority priority = level == sky::LogLevel::Error     ? SDL_LOG_PRIORITY_ERROR
                                     : level == sky::LogLevel::Warning ? SDL_LOG_PRIORITY_WARN
                                                                       : SDL_LOG_PRIORITY_INFO;
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority, "%s", message.c_str());
}

// The app's private files folder, which Android keeps across updates and
// deletes with the app.
std::string internalStorage() {
#ifdef __ANDROID__
    const char* path = SDL_AndroidGetInternalStoragePath();
    return path ? path : "";
#else
    char* path = SDL_GetPrefPath("Skymerge", "skymerge");
    const std::string copy = path ? path : "";
    SDL_free(path);
    return copy;
#endif
}

// GameActivity reports the insets from its first layout pass, which may come
// just after this thread starts; the layouts must not load before them.
void waitForSafeArea() {
    for (int waited = 0; waited < 500 && !skyandroid::safeAreaReported(); waited += 10) SDL_Delay(10);
    if (!skyandroid::safeAreaReported())
        sky::logWarning("the activity reported no safe area in time; laying out without insets");
}

}  // namespace

extern "C" SDLMAIN_DECLSPEC int SDL_main(int, char**) {
    sky::setLogSink(logToSdl);
    // The back key is the game's (it asks before quitting); without this SDL
    // would also finish the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    // Video stays up for the host, whose SDL_Init only counts it once more and whose
    // SDL_Quit ends it, so the phone's display is not opened twice.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        sky::logError(std::string("SDL's video did not start: ") + SDL_GetError());
        return 1;
    }
    SDL_DisplayMode screen{};
    if (SDL_GetDesktopDisplayMode(0, &screen) != 0) screen.w = screen.h = 0;

    sky::FileReader& files = sky::FileReader::shared();
    if (const std::string problem =
            skyandroid::useAssetArchive(files, std::make_shared<sky::SdlAssetArchive>());
        !problem.empty()) {
        sky::logError(problem);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Skymerge", problem.c_str(), nullptr);
        SDL_Quit();
        return 1;
    }
    sky::installPngImageSizes(files);

    waitForSafeArea();
    sky::SdlSession session;
    session.options = skyandroid::phoneOptions(screen.w, screen.h, skyandroid::safeArea());
    // Without a folder the game shows why it cannot keep anything, as for any
    // save it cannot open: never a game that looks normal and keeps nothing.
    session.dataDir = skyandroid::saveDirIn(internalStorage().c_str());
    session.fontPath = skyandroid::kFontAsset;
    session.fullscreen = true;
    sky::applyScreen(session.options);

    // The bridge's own platform, AndroidPlatForm, reaches GameActivity through JNI.
    PlatFormBridge::getInstance()->setPlatform(nullptr);
    const int status = sky::SdlHost::run(session);
    sky::setLogSink(nullptr);
    // The game's managers live for the process, and SDL 2's activity keeps the
    // process and calls SDL_main again on the next launch: a finished session
    // (its save written) ends the process, so each launch starts fresh.
    std::exit(status);
}
