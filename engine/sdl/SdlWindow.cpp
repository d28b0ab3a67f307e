/*
 * Opens the game's window with a renderer and maps between the frame and whatever size the window
 * has. Opening goes step by step, falls back to plainer settings when the driver refuses, and
 * hands the object over only once both window and renderer exist. The viewport and the mouse
 * mapping each compute the same letterbox rectangle afresh from the current output size, so
 * picture and input still agree after a resize.
 */
#include "sdl/SdlWindow.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace sky {

namespace {
// SDL reads these attributes while it creates a window, so this has to run before
// SDL_CreateWindow.
void requestContext(const ContextAttributes& a) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples);
}

float fitScale(Size frame) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 0.5f;
    // Leave room for the title bar and borders the usable area does not count.
    float s = std::min((usable.w - 16) / frame.width, (usable.h - 48) / frame.height);
    // A 1080x1920 frame on a usable area of 1920x1040 gives min(1904/1080, 992/1920) = 0.517, a
    // window of about 558x992 points.
    return std::clamp(s, 0.1f, 1.f);
}
}  // namespace

// The smaller ratio wins, so one axis is filled and the other gets equal bars: a 1080x1920 frame
// in 1920x1080 scales by 0.5625 to 608x1080 at x = 656. Sides are at least 1, because toFrame
// divides by them.
SDL_Rect letterbox(Size frame, int outputWidth, int outputHeight) {
    float s = std::min(outputWidth / frame.width, outputHeight / frame.height);
    int w = std::max(1, static_cast<int>(std::lround(frame.width * s)));
    int h = std::max(1, static_cast<int>(std::lround(frame.height * s)));
    return SDL_Rect{(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

std::unique_ptr<SdlWindow> SdlWindow::open(const Options& options) {
    // Every early return below destroys this half-built object, so the destructor has to accept a
    // null window or renderer.
    std::unique_ptr<SdlWindow> win(new SdlWindow());
    win->m_frame = options.frame;
    const float scale = options.fullscreen    ? 1.f
                        : options.scale > 0.f ? options.scale
                                              : fitScale(options.frame);
    int w = std::max(1, static_cast<int>(std::lround(options.frame.width * scale)));
    int h = std::max(1, static_cast<int>(std::lround(options.frame.height * scale)));
    const Uint32 flags =
        SDL_WINDOW_ALLOW_HIGHDPI | (options.fullscreen ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_RESIZABLE);

    requestContext(options.attributes);
    win->m_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!win->m_window) {
        // A display without the asked-for depth or stencil bits still gets a window.
        logWarning(std::string("window with the asked-for surface failed, trying defaults: ") +
                   SDL_GetError());
        // Without the reset the second attempt would ask for the same surface again.
        SDL_GL_ResetAttributes();
        win->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, w, h, flags);
    }
    if (!win->m_window) {
        logError(std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(win->m_window, 90, 160);
    win->m_renderer =
        SDL_CreateRenderer(win->m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Flags of 0 accept any renderer, even one that is not accelerated or vsynced.
    if (!win->m_renderer) win->m_renderer = SDL_CreateRenderer(win->m_window, -1, 0);
    if (!win->m_renderer) {
        logError(std::string("cannot draw into the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(win->m_renderer, &info) == 0) {
        // Taken from the renderer actually made, since the fallback may lack vsync.
        win->m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        logInfo(std::string("window renderer: ") + info.name + (win->m_vsync ? ", vsync" : ", no vsync"));
    }
    return win;
}

SdlWindow::~SdlWindow() {
    // The renderer draws into the window, so it goes first.
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
}

SDL_Rect SdlWindow::viewport() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return letterbox(m_frame, w, h);
}

bool SdlWindow::toFrame(int x, int y, bool clamp, Vec2* framePoint) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(m_window, &ww, &wh);
    SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
    SDL_Rect v = letterbox(m_frame, ow, oh);
    // Points become output pixels, lose the bar's offset, then scale to the frame. With 960 points
    // over 1920 pixels and a picture 608 wide at 656, x = 480 gives (960 - 656) * 1080 / 608 =
    // 540, the middle.
    float px = (static_cast<float>(x) * ow / ww - v.x) * m_frame.width / v.w;
    float py = (static_cast<float>(y) * oh / wh - v.y) * m_frame.height / v.h;
    bool inside = px >= 0.f && py >= 0.f && px <= m_frame.width && py <= m_frame.height;
    // The caller's point is left unwritten here.
    if (!inside && !clamp) return false;
    *framePoint = Vec2{std::clamp(px, 0.f, m_frame.width), std::clamp(py, 0.f, m_frame.height)};
    return true;
}

bool SdlWindow::savePng(const std::string& file) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok =
        shot &&
        SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot, file.c_str()) == 0;
    if (!ok) logError("cannot save the window picture to " + file + ": " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace sky
