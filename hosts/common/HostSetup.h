// The start-up every host shares, in this order: seed the random engine, find
// the asset folder, install image sizes, resolve the data folder, set the
// frame size, and pick the application (the registered game, else the demo).
//
// Thread rule: the main thread, before the first frame.
#pragma once

#include <memory>
#include <string>

#include "HostOptions.h"
#include "scene/Application.h"

namespace sky {

/// Applies the options above to the process-wide runtime (Director, FileReader,
/// random engine). Returns the data folder, empty when none could be made (said once).
std::string setUpRuntime(const HostOptions& options);

/// The asset folder that belongs to this executable: "assets" beside it or up
/// to two folders above (the build tree), or "../share/skymerge/assets" (an
/// install); empty when there is none.
std::string findAssetDir(const std::string& executableDir);

/// The registered game's application, or the demo when no game is linked or
/// the demo is asked for.
std::unique_ptr<Application> makeApplication(bool demo);

}  // namespace sky
