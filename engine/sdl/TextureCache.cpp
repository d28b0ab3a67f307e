/*
 * Turns an asset path into a texture by way of file bytes and a surface, and remembers the outcome
 * by path; the map owns the textures, so pointers from get() dangle after clear().
 */
#include "sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "base/Log.h"
#include "store/FileReader.h"

namespace sky {

SDL_Texture* TextureCache::get(const std::string& path) {
    auto found = m_textures.find(path);
    if (found != m_textures.end()) return found->second;
    SDL_Texture* texture = load(path);
    // A null is stored as well, which keeps a failed path from being read and logged again.
    m_textures.emplace(path, texture);
    return texture;
}

SDL_Texture* TextureCache::load(const std::string& path) {
    std::vector<uint8_t> bytes = FileReader::shared().readBytes(path);
    if (bytes.empty()) {
        logError("image \"" + path + "\" not found");
        return nullptr;
    }
    SDL_RWops* data = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The stream reads from `bytes` in place, and the 0 leaves it open, so it is closed here while
    // the vector still lives.
    SDL_Surface* surface = IMG_Load_RW(data, 0);
    SDL_RWclose(data);
    if (!surface) {
        logError("image \"" + path + "\" unreadable: " + IMG_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        logError("image \"" + path + "\" cannot become a texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void TextureCache::clear() {
    for (auto& entry : m_textures)
        if (entry.second) SDL_DestroyTexture(entry.second);
    m_textures.clear();
}

}  // namespace sky
