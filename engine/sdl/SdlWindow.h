// The desktop window: portrait, sized to fit the screen, resizable, high-DPI
// aware, with an accelerated vsynced renderer where the driver offers one. The
// frame (the size the game lays out for) is shown letterboxed in whatever size
// the window has, and mouse points map back into the frame.
//
// Units: "window points" are what SDL's mouse events report; "output pixels"
// are the renderer's (more than points on a high-DPI screen); "frame pixels"
// are the game's frame (Director::getFrameSize), origin top-left, y down.
//
// Thread rule: main thread (SDL's video rule).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "base/Geometry.h"
#include "scene/Application.h"

namespace sky {

/// The largest rectangle of the frame's aspect centred in `output` (pixels).
SDL_Rect letterbox(Size frame, int outputWidth, int outputHeight);

class SdlWindow {
public:
    struct Options {
        std::string title = "Skymerge";
        Size frame{1080.f, 1920.f};
        /// Window points per frame pixel; 0 picks the largest that fits the screen (at most 1).
        float scale = 0.f;
        ContextAttributes attributes;
        /// The whole screen (a phone); the size above is then the screen's.
        bool fullscreen = false;
    };

    /// Needs SDL's video subsystem started. Null (logged) when no window can be made.
    static std::unique_ptr<SdlWindow> open(const Options& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return m_window; }
    SDL_Renderer* renderer() const { return m_renderer; }
    /// Whether presenting waits for the display's refresh.
    bool hasVsync() const { return m_vsync; }
    /// Where the frame sits in the renderer's output now.
    SDL_Rect viewport() const;
    /// A mouse point to frame pixels. Outside the picture (on the bars) answers
    /// false, unless `clamp`, which pulls the point onto the nearest edge.
    bool toFrame(int x, int y, bool clamp, Vec2* framePoint) const;
    /// Saves what the renderer drew since the last present, as PNG.
    bool savePng(const std::string& file) const;

private:
    SdlWindow() = default;

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    Size m_frame;
    bool m_vsync = false;
};

}  // namespace sky
