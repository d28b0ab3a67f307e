#include "HostSetup.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "DemoApp.h"
#include "base/Log.h"
#include "base/Random.h"
#include "layout/PngImageSize.h"
#include "scene/Director.h"
#include "store/DataDir.h"
#include "store/FileReader.h"

namespace sky {

namespace fs = std::filesystem;

namespace {
// On Linux this link names the running binary. If it cannot be read the result is empty, which
// findAssetDir answers with empty too.
std::string executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}
}  // namespace

std::string findAssetDir(const std::string& executableDir) {
    if (executableDir.empty()) return std::string();
    const fs::path base(executableDir);
    const fs::path candidates[] = {base / "assets", base / ".." / "assets", base / ".." / ".." / "assets",
                                   base / ".." / "share" / "skymerge" / "assets"};
    // The first existing folder wins, so one beside the executable beats an installed one. The
    // path is returned without its ".." parts.
    for (const fs::path& dir : candidates) {
        std::error_code ec;
        if (fs::is_directory(dir, ec)) return fs::weakly_canonical(dir, ec).string();
    }
    return std::string();
}

std::string assetDirProblem(const std::string& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return "the asset folder " + dir + " does not exist";
    // What the build writes (and an install copies): the sources' own assets/
    // folder lacks the pictures, the sounds and the layout folders.
    std::string missing;
    for (const char* part : {"config", "csb", "res", "sound"})
        if (!fs::is_directory(fs::path(dir) / part, ec))
            missing += std::string(missing.empty() ? "" : ", ") + part + "/";
    if (missing.empty()) return std::string();
    return "no game assets in " + dir + " (it lacks " + missing +
           "); pass --assets with a built asset folder, such as build/release/assets";
}

bool setUpRuntime(const HostOptions& options) {
    if (options.seed) seedRandom(*options.seed);

    std::string assets = options.assetsDir;
    if (assets.empty()) {
        const std::string exeDir = executableDir();
        assets = findAssetDir(exeDir);
        if (assets.empty()) {
            logError("no asset folder next to " + exeDir + "; pass --assets DIR");
            return false;
        }
    }
    if (const std::string problem = assetDirProblem(assets); !problem.empty()) {
        logError(problem);
        return false;
    }
    FileReader::shared().clearRoots();
    FileReader::shared().addRoot(assets);
    installPngImageSizes(FileReader::shared());
    applyScreen(options);
    return true;
}

void applyScreen(const HostOptions& options) {
    Director& director = Director::instance();
    director.setFrameSize(options.frame);
    // The game sets its own design size at launch; until then the frame's
    // aspect at the design width keeps the fixed-width rule exact.
    director.setDesignSize(Size{1080.f, 1080.f * options.frame.height / options.frame.width});
    director.setSafeInsets({options.insetTop, options.insetBottom});
}

std::string resolveSaveDir(const HostOptions& options) {
    if (options.noSave) return std::string();
    std::string dataDir = resolveDataDir(options.dataDir);
    // The folder that could not be made is still the one the game names to the player.
    if (dataDir.empty())
        dataDir = detail::chooseDataDir(options.dataDir, std::getenv("SKYMERGE_DATA_DIR"),
                                        std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    return dataDir;
}

std::unique_ptr<Application> makeApplication(bool demo) {
    // With demo set, createApplication is not called at all; a null from it also leads to DemoApp.
    if (std::unique_ptr<Application> game = demo ? nullptr : createApplication()) return game;
    return std::make_unique<DemoApp>();
}

}  // namespace sky
