// Images as GPU (or software) textures, loaded once per asset path through
// the shared FileReader and SDL2_image, and kept until clear(). The game's
// pictures are a fixed set, so the cache needs no eviction.
//
// Thread rule: game thread only.
#pragma once

#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace sky {

class TextureCache {
public:
    /// `renderer` must outlive the cache.
    explicit TextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~TextureCache() { clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of an image file, or null when it is missing or unreadable
    /// (logged once per path; later requests are quietly null too).
    SDL_Texture* get(const std::string& path);
    size_t size() const { return m_textures.size(); }
    /// Frees every texture; paths that failed may be tried again.
    void clear();

private:
    SDL_Texture* load(const std::string& path);

    SDL_Renderer* m_renderer;
    std::unordered_map<std::string, SDL_Texture*> m_textures;
};

}  // namespace sky
