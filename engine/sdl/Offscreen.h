// Rendering without a display: SDL's software renderer drawing into a memory
// surface, saved as PNG. Needs no video driver at all, so it works on CI.
//
// The software renderer samples textures without filtering and rasterises
// triangles on whole pixels, so a frame is drawn at `supersample` times the
// size and then filtered down: edges and scaled pictures come out smooth.
//
// Thread rule: game thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Color.h"
#include "render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace sky {

class FontCache;
class SdlRenderer;

class Offscreen {
public:
    /// A picture of `width` x `height` pixels; null (logged) when SDL cannot
    /// make one. `fonts` must outlive it.
    static std::unique_ptr<Offscreen> create(int width, int height, FontCache& fonts, int supersample = 2);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    /// Runs `draw` with a renderer whose design frame fills the whole picture
    /// (it calls beginFrame/endFrame, e.g. Director::drawScene), then filters
    /// the result into the picture.
    void render(const std::function<void(Renderer&)>& draw);
    int width() const;
    int height() const;
    /// One pixel of the picture (x right, y down from the top-left).
    Color4B pixel(int x, int y) const;
    /// Writes the picture as PNG; false (logged) on failure.
    bool savePng(const std::string& file) const;

private:
    Offscreen() = default;

    SDL_Surface* m_canvas = nullptr;   // supersampled, drawn into
    SDL_Surface* m_picture = nullptr;  // final size
    SDL_Renderer* m_target = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
};

}  // namespace sky
