// Rendered lines of text, one texture per (text, pixel size), white, so that
// any colour and opacity is a vertex colour away. Lines unused for a while are
// dropped, so counters that change every frame do not pile up.
//
// Thread rule: game thread only.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace sky {

class FontCache;

class TextCache {
public:
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // device pixels
    };

    /// `renderer` and `fonts` must outlive the cache.
    TextCache(SDL_Renderer* renderer, FontCache& fonts) : m_renderer(renderer), m_fonts(fonts) {}
    ~TextCache() { clear(); }
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The line rasterised with an em of `pixelSize` device pixels; a null
    /// texture for empty text or without a font.
    Line get(const std::string& text, int pixelSize);
    /// Marks a frame boundary: lines unused for kKeepFrames frames are freed.
    void endFrame();
    size_t size() const { return m_lines.size(); }
    void clear();

    static constexpr uint64_t kKeepFrames = 120;

private:
    struct Entry {
        Line line;
        uint64_t lastUsed = 0;
    };

    SDL_Renderer* m_renderer;
    FontCache& m_fonts;
    std::unordered_map<std::string, Entry> m_lines;
    uint64_t m_frame = 0;
};

}  // namespace sky
