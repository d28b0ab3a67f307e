/*
 * Tests a path for writing without opening it, stopping at the first obstacle so that the error
 * names a single reason.
 */
#include "OutputFile.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace sky {

namespace fs = std::filesystem;

bool checkOutputFile(const std::string& option, const std::string& path, std::string* error) {
    const fs::path file(path);
    // A bare name such as "shot.png" has no parent path, so the current folder is tested instead.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string cannot = "cannot write " + option + " " + path + ": ";
    std::error_code ec;
    // The error_code overloads do not throw; a path that cannot be queried counts as no folder.
    if (fs::is_directory(file, ec)) {
        *error = cannot + "it is a folder";
    } else if (!fs::is_directory(folder, ec)) {
        *error = cannot + "the folder " + folder.string() + " does not exist";
    } else if (access(folder.c_str(), W_OK) != 0) {
        *error = cannot + "the folder " + folder.string() + " is not writable";
    } else if (fs::exists(file, ec) && access(file.c_str(), W_OK) != 0) {
        *error = cannot + "the file is not writable";
    } else {
        return true;
    }
    return false;
}

}  // namespace sky
