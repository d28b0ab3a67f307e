/*
 * Draws through SDL's software renderer onto a canvas surface, then shrinks that canvas into the
 * picture which pixel() and savePng() read. With a supersample of 1 both pointers name one
 * surface, so the shrink is skipped and drawing lands in the picture directly.
 */
#include "sdl/Offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include "base/Assert.h"
#include "base/Log.h"
#include "sdl/SdlRenderer.h"

namespace sky {

std::unique_ptr<Offscreen> Offscreen::create(int width, int height, FontCache& fonts, int supersample) {
    SKY_ASSERT(width > 0 && height > 0, "an offscreen picture needs a size");
    SKY_ASSERT(supersample >= 1 && supersample <= 4, "supersampling is 1 to 4");
    std::unique_ptr<Offscreen> off(new Offscreen());
    off->m_picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // A 100 x 50 picture at supersample 2 is drawn on a 200 x 100 canvas. At 1 the surface is
    // shared, which is why the destructor compares the pointers before freeing.
    off->m_canvas = supersample == 1
                        ? off->m_picture
                        : SDL_CreateRGBSurfaceWithFormat(0, width * supersample, height * supersample, 32,
                                                         SDL_PIXELFORMAT_RGBA32);
    if (off->m_picture && off->m_canvas) off->m_target = SDL_CreateSoftwareRenderer(off->m_canvas);
    // A failed surface leaves m_target null as well, so this one test covers all three SDL calls.
    // Returning destroys the half-built object, which releases whatever was made.
    if (!off->m_target) {
        logError(std::string("offscreen rendering unavailable: ") + SDL_GetError());
        return nullptr;
    }
    off->m_renderer = std::make_unique<SdlRenderer>(off->m_target, fonts);
    return off;
}

Offscreen::~Offscreen() {
    m_renderer.reset();  // its textures belong to the software renderer
    if (m_target) SDL_DestroyRenderer(m_target);
    if (m_canvas && m_canvas != m_picture) SDL_FreeSurface(m_canvas);
    if (m_picture) SDL_FreeSurface(m_picture);
}

void Offscreen::render(const std::function<void(Renderer&)>& draw) {
    draw(*m_renderer);
    if (m_canvas != m_picture && SDL_SoftStretchLinear(m_canvas, nullptr, m_picture, nullptr) != 0)
        logError(std::string("offscreen filtering failed: ") + SDL_GetError());
}

int Offscreen::width() const {
    return m_picture->w;
}

int Offscreen::height() const {
    return m_picture->h;
}

Color4B Offscreen::pixel(int x, int y) const {
    SKY_ASSERT(x >= 0 && y >= 0 && x < m_picture->w && y < m_picture->h, "pixel outside the picture");
    // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond width * 4.
    const Uint8* row = static_cast<const Uint8*>(m_picture->pixels) + y * m_picture->pitch;
    Uint32 value;
    SDL_memcpy(&value, row + x * 4, 4);
    Color4B c;
    SDL_GetRGBA(value, m_picture->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool Offscreen::savePng(const std::string& file) const {
    if (IMG_SavePNG(m_picture, file.c_str()) != 0) {
        logError("cannot write " + file + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace sky
