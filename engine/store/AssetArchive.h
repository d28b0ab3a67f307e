// Asset files that live in no folder on disk, such as the assets inside an
// Android APK, behind FileReader (FileReader::setArchive). The reader checks
// every path against its rules before it asks the archive, so an archive sees
// only relative paths without "..".
//
// Thread rule: read may be called from any thread at once.
#pragma once

#include <string>

namespace sky {

class AssetArchive {
public:
    virtual ~AssetArchive() = default;

    /// The whole file into `out`; false, quietly, when the archive has no such
    /// file. A file that exists but cannot be read is reported here, once per call.
    virtual bool read(const std::string& path, std::string* out) const = 0;
};

}  // namespace sky
