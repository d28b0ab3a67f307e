// The renderer of headless runs: draws nothing, but walks the same calls as
// the SDL renderer and counts them, so a headless frame costs what a real
// frame costs on the game side and tests can see what was drawn.
//
// Thread rule: game thread only.
#pragma once

#include <cstdint>

#include "render/Renderer.h"

namespace sky {

class NullRenderer final : public Renderer {
public:
    /// Totals since construction.
    struct Counts {
        uint64_t frames = 0;
        uint64_t images = 0;
        uint64_t rects = 0;
        uint64_t texts = 0;
        uint64_t clips = 0;
    };

    /// Frames must not nest; a frame must end with every clip popped.
    void beginFrame(Size designSize, Color4B clear) override;
    void endFrame() override;
    void drawImage(const std::string& path, const Affine& world, Size size, Color3B tint,
                   float opacity) override;
    void fillRect(const Affine& world, Size size, Color4B color) override;
    void drawText(const std::string& text, float fontSize, const Affine& world, Size box, TextAlign align,
                  Color3B color, float opacity) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;

    const Counts& counts() const { return m_counts; }
    /// The design size of the last frame begun.
    Size frameSize() const { return m_size; }

private:
    Counts m_counts;
    Size m_size;
    int m_clipDepth = 0;
    bool m_inFrame = false;
};

}  // namespace sky
