// Reads whole asset files (configuration, layouts, images, sounds) from one
// or more asset folders, searched in the order they were added.
//
// Paths are relative, with "/" between folders, as the game names them
// ("config/Level.json"). An absolute path, a ".." segment, or a path whose
// real location lies outside its root (a symbolic link leading out) is
// refused with one logged line per request and reads as missing. Assets are
// therefore copied into an asset folder, not linked from elsewhere.
//
// A missing file reads as empty, quietly: callers may probe for optional files.
//
// After the folders, an archive may be searched (setArchive): the APK's assets
// on Android. Its files follow the same path rules and have no full path.
//
// Thread rule: set the roots at start-up, before other threads read; after
// that, reads may come from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "store/AssetArchive.h"

namespace sky {

class FileReader {
public:
    /// The game's reader; the host adds the asset folders at start-up.
    static FileReader& shared();

    FileReader() = default;
    explicit FileReader(std::vector<std::string> roots);

    void addRoot(const std::string& dir);
    void clearRoots() { roots_.clear(); }
    const std::vector<std::string>& roots() const { return roots_; }
    /// Searched after every root; null for none.
    void setArchive(std::shared_ptr<const AssetArchive> archive) { archive_ = std::move(archive); }

    /// The whole file as text, or empty when it is missing or refused.
    std::string readText(const std::string& path) const;
    /// The whole file as bytes, or empty when it is missing or refused.
    std::vector<uint8_t> readBytes(const std::string& path) const;
    bool exists(const std::string& path) const;
    /// The file's location on disk under the first root that has it, or empty
    /// (also for a file that only the archive has).
    std::string fullPath(const std::string& path) const;

private:
    enum class Found { OnDisk, Missing, Refused };
    Found locate(const std::string& path, std::string* full) const;
    bool readInto(const std::string& path, std::string* out) const;

    std::vector<std::string> roots_;
    std::shared_ptr<const AssetArchive> archive_;
};

}  // namespace sky
