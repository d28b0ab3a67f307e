/*
 * Rasterises each line of text once per pixel size and hands out the same texture until it goes
 * stale. get() stamps an entry with the current frame number, and endFrame() advances that number
 * and drops old entries. The cache keeps ownership, so a returned texture is valid only until a
 * sweep or clear() destroys it.
 */
#include "sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "sdl/FontCache.h"

namespace sky {

TextCache::Line TextCache::get(const std::string& text, int pixelSize) {
    if (text.empty()) return {};
    // The size is all digits, so the first newline always ends it and text containing newlines
    // cannot collide with another key.
    std::string key = std::to_string(pixelSize) + '\n' + text;
    auto found = m_lines.find(key);
    if (found != m_lines.end()) {
        found->second.lastUsed = m_frame;
        return found->second.line;
    }
    Entry entry;
    entry.lastUsed = m_frame;
    if (TTF_Font* face = m_fonts.font(pixelSize)) {
        if (SDL_Surface* surface =
                TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255})) {
            entry.line.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
            entry.line.width = surface->w;
            entry.line.height = surface->h;
            SDL_FreeSurface(surface);
        }
        if (entry.line.texture) {
            SDL_SetTextureBlendMode(entry.line.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.line.texture, SDL_ScaleModeLinear);
        }
    }
    // A failed line is remembered too, so a bad string costs one attempt per while.
    m_lines.emplace(std::move(key), entry);
    return entry.line;
}

void TextCache::endFrame() {
    ++m_frame;
    // A line last used at frame 10 survives the sweep at 120 (age 110) and goes at 180 (age 170).
    if (m_frame % 60 != 0) return;  // a sweep now and then is enough
    for (auto it = m_lines.begin(); it != m_lines.end();) {
        if (m_frame - it->second.lastUsed > kKeepFrames) {
            if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
            it = m_lines.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::clear() {
    for (auto& entry : m_lines)
        if (entry.second.line.texture) SDL_DestroyTexture(entry.second.line.texture);
    m_lines.clear();
}

}  // namespace sky
