#include "sdl/SdlAssetArchive.h"

#include <SDL.h>

#include "base/Log.h"

namespace sky {

bool SdlAssetArchive::read(const std::string& path, std::string* out) const {
    out->clear();
    const std::string name = m_prefix + path;
    SDL_RWops* file = SDL_RWFromFile(name.c_str(), "rb");
    if (!file) return false;  // missing: quiet, like a folder's missing file
    // SDL_RWread gives 0 both at the end and on an error: a known size tells them apart.
    const Sint64 size = SDL_RWsize(file);
    if (size > 0) out->reserve(static_cast<size_t>(size));
    char buffer[64 * 1024];
    for (size_t n; (n = SDL_RWread(file, buffer, 1, sizeof buffer)) > 0;) out->append(buffer, n);
    const bool ok = size < 0 || out->size() == static_cast<uint64_t>(size);
    SDL_RWclose(file);
    if (!ok) {
        logError("cannot read asset " + name + ": " + SDL_GetError());
        out->clear();
    }
    return ok;
}

}  // namespace sky
