/*
 * Chooses the player's folder from an argument and three environment variables, then makes sure it
 * exists; the choice depends on its arguments alone, and resolveDataDir() does the work on the
 * environment, the disk and the log.
 */
#include "store/DataDir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/Log.h"

namespace sky {

namespace {
bool isSet(const char* value) {
    return value && *value;
}
}  // namespace

namespace detail {
std::string chooseDataDir(const std::string& explicitDir, const char* skymergeDataDir,
                          const char* xdgDataHome, const char* home) {
    if (!explicitDir.empty()) return explicitDir;
    if (isSet(skymergeDataDir)) return skymergeDataDir;
    // A shared base folder gets a subfolder for the game, while the two choices above are used as
    // given: /x here becomes /x/skymerge.
    if (isSet(xdgDataHome)) return std::string(xdgDataHome) + "/skymerge";
    if (isSet(home)) return std::string(home) + "/.local/share/skymerge";
    return std::string();
}
}  // namespace detail

std::string resolveDataDir(const std::string& explicitDir) {
    std::string dir = detail::chooseDataDir(explicitDir, std::getenv("SKYMERGE_DATA_DIR"),
                                            std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (dir.empty()) {
        logError("no folder for the save: set SKYMERGE_DATA_DIR or HOME, or pass --data-dir");
        return dir;
    }
    std::error_code error;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(dir, error);
    if (error) {
        logError("cannot create the data folder " + dir + ": " + error.message());
        return std::string();
    }
    return dir;
}

}  // namespace sky
