// The options both hosts share (HostKind picks the wording and the desktop's
// own --scale); `skymerge --help` and `skymerge-headless --help` list them.
//
//   --frame WxH         frame size in device pixels (picks the layout folder), default 1080x1920
//   --insets TOP,BOTTOM safe insets in device pixels (a cutout, a status bar, a gesture bar), default 0,0
//   --data-dir DIR      folder of the save (desktop default: see store/DataDir.h; headless
//                       default: a fresh temporary folder, so bots never touch the player's save)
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

#include "CommandLine.h"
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
};

/// Resets *options to the defaults and adds the options above to `line`,
/// which writes into *options while it parses. `options` must outlive `line`.
void addHostOptions(CommandLine* line, HostKind kind, HostOptions* options);
/// What one option alone cannot tell (--at needs --screenshot, ...) and
/// whether the screenshot's file can be written; checked after a parse, before
/// the run. False with one line in `error`.
bool checkHostOptions(const HostOptions& options, std::string* error);

/// The options above alone, parsed and checked: for callers without options
/// of their own.
bool parseHostOptions(int argc, const char* const* argv, HostKind kind, HostOptions* options,
                      std::string* error);

/// The first line of the usage: "usage: skymerge [options]".
std::string usageTitle(HostKind kind);

}  // namespace sky
