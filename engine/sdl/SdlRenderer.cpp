#include "sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "base/Assert.h"
#include "sdl/FontCache.h"

namespace sky {

namespace {
SDL_Color vertexColor(Color3B c, float opacity) {
    float a = std::clamp(opacity, 0.f, 1.f) * 255.f;
    return SDL_Color{c.r, c.g, c.b, static_cast<Uint8>(std::lround(a))};
}

// Device pixels per content pixel along the most stretched axis, so a text is
// rasterised at least as finely as it will be shown.
float pixelScale(const Affine& m) {
    return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

// Font sizes a scale action sweeps through are rounded to steps of about 6 %
// (whole pixels when small), so an animated text reuses a few rasterisations
// instead of making one per frame.
int rasterSize(float pixels) {
    if (pixels <= 16.f) return std::max(1, static_cast<int>(std::lround(pixels)));
    float step = std::exp2(std::floor(std::log2(pixels / 16.f)));
    return static_cast<int>(std::lround(pixels / step) * step);
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&a, &b, &r)) r = SDL_Rect{0, 0, 0, 0};
    return r;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* target, FontCache& fonts)
    : m_target(target), m_textures(target), m_texts(target, fonts) {
    SKY_ASSERT(target != nullptr, "SdlRenderer needs an SDL renderer");
    SDL_SetRenderDrawBlendMode(m_target, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::beginFrame(Size designSize, Color4B clear) {
    SKY_ASSERT(!m_inFrame, "beginFrame called twice without endFrame");
    SKY_ASSERT(designSize.width > 0.f && designSize.height > 0.f, "a frame needs a design size");
    m_inFrame = true;
    m_designSize = designSize;
    SDL_Rect view = m_viewport;
    if (!m_hasViewport) {
        view = SDL_Rect{0, 0, 0, 0};
        SDL_GetRendererOutputSize(m_target, &view.w, &view.h);
    }
    float sx = static_cast<float>(view.w) / designSize.width;
    float sy = static_cast<float>(view.h) / designSize.height;
    // y flips: design y = 0 is the viewport's bottom edge.
    m_toTarget = Affine{sx, 0.f, 0.f, -sy, static_cast<float>(view.x), static_cast<float>(view.y + view.h)};

    SDL_RenderSetClipRect(m_target, nullptr);
    SDL_SetRenderDrawColor(m_target, 0, 0, 0, 255);
    SDL_RenderClear(m_target);
    SDL_SetRenderDrawColor(m_target, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRect(m_target, &view);
    m_clips.assign(1, view);
    applyClip();
}

void SdlRenderer::endFrame() {
    SKY_ASSERT(m_inFrame, "endFrame without beginFrame");
    SKY_ASSERT(m_clips.size() == 1, "frame ended with clips still pushed");
    if (!m_inFrame) return;
    m_clips.resize(1);
    applyClip();
    if (m_overlay) m_overlay(*this, m_designSize);
    m_inFrame = false;
    m_texts.endFrame();
    SDL_RenderFlush(m_target);
}

void SdlRenderer::drawQuad(SDL_Texture* texture, const Affine& m, Size size, SDL_Color color) {
    SKY_ASSERT(m_inFrame, "drawing outside a frame");
    if (!m_inFrame || m_clips.back().w <= 0 || m_clips.back().h <= 0) return;
    // SDL's software triangle filler tears triangles a few hundred pixels
    // wide (a wide panel comes out in two shifted pieces), so big quads are
    // drawn as a grid of tiles no larger than kMaxTile target pixels.
    constexpr float kMaxTile = 256.f;
    float across = std::hypot(m.a, m.b) * size.width, down = std::hypot(m.c, m.d) * size.height;
    int cols = std::clamp(static_cast<int>(std::ceil(across / kMaxTile)), 1, 64);
    int rows = std::clamp(static_cast<int>(std::ceil(down / kMaxTile)), 1, 64);
    // The software renderer also copies a screen-aligned quad as a plain
    // rectangle and then loses a quarter turn of the texture (it comes out
    // transposed). A hundredth of a pixel off square keeps such quads on the
    // triangle path.
    const bool quarterTurn = std::fabs(m.a) <= 1e-4f * std::fabs(m.b) && std::fabs(m.d) <= 1e-4f * std::fabs(m.c);
    m_vertices.clear();
    m_indices.clear();
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= cols; ++c) {
            float u = static_cast<float>(c) / static_cast<float>(cols);
            float t = static_cast<float>(r) / static_cast<float>(rows);
            // Content space has y up; texture rows run down, so v = 1 at content y = 0.
            Vec2 p = m.apply(Vec2{u * size.width, t * size.height});
            if (quarterTurn) p.x += (r + c) % 2 == 0 ? 0.01f : -0.01f;
            m_vertices.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, color, SDL_FPoint{u, 1.f - t}});
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            int i0 = r * (cols + 1) + c, i1 = i0 + 1, i3 = i0 + cols + 1, i2 = i3 + 1;
            m_indices.insert(m_indices.end(), {i0, i1, i2, i0, i2, i3});
        }
    }
    SDL_RenderGeometry(m_target, texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                       m_indices.data(), static_cast<int>(m_indices.size()));
}

void SdlRenderer::drawImage(const std::string& path, const Affine& world, Size size, Color3B tint,
                            float opacity) {
    if (opacity <= 0.f || size.width == 0.f || size.height == 0.f) return;
    if (SDL_Texture* texture = m_textures.get(path))
        drawQuad(texture, m_toTarget * world, size, vertexColor(tint, opacity));
}

void SdlRenderer::fillRect(const Affine& world, Size size, Color4B color) {
    if (color.a == 0) return;
    drawQuad(nullptr, m_toTarget * world, size, SDL_Color{color.r, color.g, color.b, color.a});
}

void SdlRenderer::drawText(const std::string& text, float fontSize, const Affine& world, Size box,
                           TextAlign align, Color3B color, float opacity) {
    if (text.empty() || fontSize <= 0.f || opacity <= 0.f) return;
    Affine m = m_toTarget * world;
    int px = rasterSize(fontSize * pixelScale(m));
    TextCache::Line line = m_texts.get(text, px);
    if (!line.texture) return;
    // The texture's pixels back to content pixels, so the line keeps the size
    // TextMetrics promised whatever the raster size.
    float k = fontSize / static_cast<float>(px);
    Size size{static_cast<float>(line.width) * k, static_cast<float>(line.height) * k};
    Affine at;
    at.tx = align == TextAlign::Left     ? 0.f
            : align == TextAlign::Center ? (box.width - size.width) * 0.5f
                                         : box.width - size.width;
    at.ty = (box.height - size.height) * 0.5f;
    drawQuad(line.texture, m * at, size, vertexColor(color, opacity));
}

void SdlRenderer::pushClip(const Rect& designRect) {
    SKY_ASSERT(m_inFrame, "pushClip outside a frame");
    if (!m_inFrame) return;
    Vec2 a = m_toTarget.apply(Vec2{designRect.minX(), designRect.maxY()});
    Vec2 b = m_toTarget.apply(Vec2{designRect.maxX(), designRect.minY()});
    int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))),
        y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
    int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x))),
        y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    m_clips.push_back(intersect(m_clips.back(), SDL_Rect{x0, y0, x1 - x0, y1 - y0}));
    applyClip();
}

void SdlRenderer::popClip() {
    SKY_ASSERT(m_clips.size() > 1, "popClip without pushClip");
    if (m_clips.size() < 2) return;
    m_clips.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    const SDL_Rect& top = m_clips.back();
    if (top.w > 0 && top.h > 0) SDL_RenderSetClipRect(m_target, &top);
}

}  // namespace sky
