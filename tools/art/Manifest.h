// The asset manifest: the one list of picture, sound and particle paths the game loads.
// The art and sound generators read it to know what to write, and the asset test reads it
// to check the build's asset folder. Syntax: see the head of asset_manifest.txt.
#pragma once

#include <string>
#include <vector>

namespace sky::assets {

/// One manifest line. For a family, `key` is the pattern with its range written as "{}"
/// ("res/turret/aircraft_{}.png"); for a single file it is the path itself.
struct ManifestEntry {
    std::string key;
    bool ranged = false;
    int first = 0;  // inclusive bounds, only meaningful when ranged
    int last = 0;
    int line = 0;  // 1-based line in the manifest, for messages
};

/// One concrete file. `index` is the number filled into a family's range, 0 for a single file.
struct AssetPath {
    std::string path;
    std::string key;
    int index = 0;
};

/// Parses manifest text. On the first bad line returns false with `error` naming the line
/// and the fault; `out` is then left empty.
bool parseManifest(const std::string& text, std::vector<ManifestEntry>& out, std::string& error);

/// Reads and parses a manifest file; a missing or unreadable file is an error like a bad line.
bool loadManifest(const std::string& file, std::vector<ManifestEntry>& out, std::string& error);

/// Every concrete path, in manifest order, families in ascending order.
std::vector<AssetPath> expandManifest(const std::vector<ManifestEntry>& entries);

/// The key of a family with its range filled in.
std::string fillKey(const std::string& key, int index);

}  // namespace sky::assets
