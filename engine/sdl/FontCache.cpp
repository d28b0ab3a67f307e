#include "sdl/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace sky {

namespace {
// The widgets ask for one size per text style; the renderer asks for the sizes a
// scale action passes through, which it rounds (see SdlRenderer), so the map
// stays small. This cap only guards against a caller that varies sizes freely.
constexpr size_t kMaxFaces = 64;
constexpr int kMaxPixels = 1024;
}  // namespace

FontCache::FontCache(std::string fontPath) : m_path(std::move(fontPath)) {
    if (TTF_Init() != 0) {
        logError(std::string("text disabled: SDL_ttf failed to start: ") + TTF_GetError());
        return;
    }
    m_started = true;
    m_available = true;
    if (!font(32)) {
        logError("text disabled: cannot open font " + m_path + ": " + TTF_GetError() +
                 " (Debian package fonts-dejavu-core)");
        m_available = false;
    }
}

FontCache::~FontCache() {
    if (&TextMetrics::current() == this) TextMetrics::setCurrent(nullptr);
    for (auto& face : m_faces) TTF_CloseFont(face.second);
    if (m_started) TTF_Quit();  // SDL_ttf counts starts, so other users keep theirs
}

TTF_Font* FontCache::font(int pixelSize) {
    if (!m_available) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixels);
    auto found = m_faces.find(pixelSize);
    if (found != m_faces.end()) return found->second;
    if (m_faces.size() >= kMaxFaces) {
        // Keep the common sizes near the start of the map; drop the largest.
        auto last = std::prev(m_faces.end());
        TTF_CloseFont(last->second);
        m_faces.erase(last);
    }
    // SDL_ttf renders at 72 dpi, where a point is a pixel: the em is pixelSize.
    TTF_Font* face = TTF_OpenFont(m_path.c_str(), pixelSize);
    if (face) m_faces.emplace(pixelSize, face);
    return face;
}

Size FontCache::measure(const std::string& text, float fontSize) {
    int px = static_cast<int>(std::lround(fontSize));
    TTF_Font* face = fontSize > 0.f ? font(std::max(px, 1)) : nullptr;
    int w = 0, h = 0;
    if (!face || TTF_SizeUTF8(face, text.c_str(), &w, &h) != 0) return {};
    float k = fontSize / static_cast<float>(std::clamp(px, 1, kMaxPixels));
    return {static_cast<float>(w) * k, static_cast<float>(TTF_FontHeight(face)) * k};
}

}  // namespace sky
