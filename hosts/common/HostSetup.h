// The start-up every host shares, in this order: seed the random engine, find
// the asset folder, install image sizes, set the frame size, and pick the
// application (the registered game, else the demo). The save's folder is the
// host's choice: the desktop plays on the player's, the headless host on a
// fresh one unless told otherwise.
//
// Thread rule: the main thread, before the first frame.
#pragma once

#include <memory>
#include <string>

#include "HostOptions.h"
#include "scene/Application.h"

namespace sky {

/// Applies the options above to the process-wide runtime (Director, FileReader,
/// random engine). False, after one line naming the folder, when there is no
/// asset folder to play with; the host then exits with status 1.
bool setUpRuntime(const HostOptions& options);
/// The screen part of it: the frame size, a first design size and the safe
/// insets (device pixels), before the game's layouts load.
void applyScreen(const HostOptions& options);

/// The save's folder for the options: none with --no-save, else the folder
/// --data-dir names or the player's (store/DataDir.h), created. When it cannot
/// be made it is still returned, so the game can name it to the player.
std::string resolveSaveDir(const HostOptions& options);

/// The asset folder that belongs to this executable: "assets" beside it or up
/// to two folders above (the build tree), or "../share/skymerge/assets" (an
/// install); empty when there is none.
std::string findAssetDir(const std::string& executableDir);
/// Why `dir` is no built asset folder (it is missing, or lacks the folders the
/// build makes); empty when it is one.
std::string assetDirProblem(const std::string& dir);

/// The registered game's application, or the demo when no game is linked or
/// the demo is asked for.
std::unique_ptr<Application> makeApplication(bool demo);

}  // namespace sky
