// Command-line options of the desktop and headless hosts.
//
//   --frame WxH         frame size in device pixels (picks the layout folder), default 1080x1920
//   --insets TOP,BOTTOM safe insets in device pixels (a cutout, a status bar, a gesture bar), default 0,0
//   --data-dir DIR      folder of the save (default: see store/DataDir.h)
//   --assets DIR        asset folder (default: the one next to the executable)
//   --seed N            seeds the shared random engine for a repeatable run
//   --scale S           desktop: window pixels per frame pixel (default: fit the screen)
//   --seconds S         run this many seconds, then close as if the window were closed
//                       (headless: game seconds, default 10; desktop: wall seconds, default: no end)
//   --screenshot FILE   write the frame at --at seconds as PNG (headless: offscreen; desktop: the window)
//   --at S              when to take the screenshot (default: at the end of the run)
//   --demo              run the runtime demo instead of the game
//   --no-save           play a throwaway game: no save is opened or written
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Geometry.h"

namespace sky {

enum class HostKind { Desktop, Headless };

struct HostOptions {
    Size frame{1080.f, 1920.f};
    float insetTop = 0.f;  // device pixels
    float insetBottom = 0.f;
    std::string dataDir;
    std::string assetsDir;
    std::optional<uint32_t> seed;
    float scale = 0.f;  // 0: fit the screen
    std::optional<double> seconds;
    std::string screenshot;
    std::optional<double> at;
    bool demo = false;
    bool noSave = false;
    bool help = false;
};

/// Parses argv[1..]. On a bad or unknown option returns false and says why in
/// `error` (one line); the host prints it with usage() and exits.
bool parseHostOptions(int argc, const char* const* argv, HostKind kind, HostOptions* options,
                      std::string* error);
std::string hostUsage(HostKind kind);

}  // namespace sky
