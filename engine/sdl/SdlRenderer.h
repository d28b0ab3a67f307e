// The Renderer over an SDL_Renderer: a window's accelerated renderer on the
// desktop, SDL's software renderer into a surface offscreen.
//
// Every draw is two triangles through SDL_RenderGeometry with the full
// transform (design space -> target), so rotation, non-uniform scale, skew from
// a rotated parent and anchors all come out right. Tint and opacity are vertex
// colours, which SDL multiplies with the texture (geometry ignores a texture's
// own colour and alpha mod).
//
// Target mapping: the design frame (visible size, y up) fills the viewport
// (y down); outside the viewport stays black (letterbox bars) and nothing
// draws there, since the viewport is the outermost clip.
//
// Ownership: the SDL_Renderer and the FontCache belong to the caller and
// must outlive this object. Thread rule: game thread only.
#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "render/Renderer.h"
#include "sdl/TextCache.h"
#include "sdl/TextureCache.h"

namespace sky {

class FontCache;

class SdlRenderer final : public Renderer {
public:
    SdlRenderer(SDL_Renderer* target, FontCache& fonts);

    /// Where the design frame goes, in target pixels; the whole target until set.
    void setViewport(const SDL_Rect& viewport) {
        m_viewport = viewport;
        m_hasViewport = true;
    }
    /// Drawn at the end of every frame, on top of the scene (the statistics overlay).
    using Overlay = std::function<void(Renderer& renderer, Size designSize)>;
    void setOverlay(Overlay overlay) { m_overlay = std::move(overlay); }

    void beginFrame(Size designSize, Color4B clear) override;
    /// Draws the overlay and flushes; presenting a window is the host's part.
    void endFrame() override;
    void drawImage(const std::string& path, const Affine& world, Size size, Color3B tint,
                   float opacity) override;
    void fillRect(const Affine& world, Size size, Color4B color) override;
    void drawText(const std::string& text, float fontSize, const Affine& world, Size box, TextAlign align,
                  Color3B color, float opacity) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;

    TextureCache& textures() { return m_textures; }
    TextCache& texts() { return m_texts; }
    /// Design space to target pixels for the frame being drawn.
    const Affine& designToTarget() const { return m_toTarget; }

private:
    void drawQuad(SDL_Texture* texture, const Affine& toTarget, Size size, SDL_Color color);
    void applyClip();

    SDL_Renderer* m_target;
    std::vector<SDL_Vertex> m_vertices;  // reused by every quad
    std::vector<int> m_indices;
    TextureCache m_textures;
    TextCache m_texts;
    Overlay m_overlay;
    SDL_Rect m_viewport{};
    bool m_hasViewport = false;
    Affine m_toTarget;
    Size m_designSize;
    // Target-pixel clips, the viewport at the bottom; an empty top draws nothing
    // (SDL reads an empty clip rectangle as "no clipping").
    std::vector<SDL_Rect> m_clips;
    bool m_inFrame = false;
};

}  // namespace sky
