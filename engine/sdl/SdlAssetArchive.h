// Asset files read through SDL_RWops: on Android, SDL_RWFromFile opens a
// relative path inside the APK's assets (AAssetManager), so this is how the
// game's FileReader reaches them there. Elsewhere the path is a file under
// `prefix` (the tests use a folder).
//
// Thread rule: any thread (SDL_RWops calls need no SDL_Init).
#pragma once

#include <string>

#include "store/AssetArchive.h"

namespace sky {

class SdlAssetArchive : public AssetArchive {
public:
    /// `prefix` is put before every path as it is ("" on Android; "dir/" for a folder).
    explicit SdlAssetArchive(std::string prefix = std::string()) : m_prefix(std::move(prefix)) {}

    bool read(const std::string& path, std::string* out) const override;

private:
    std::string m_prefix;
};

}  // namespace sky
