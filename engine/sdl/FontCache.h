// DejaVu Sans through SDL2_ttf, one opened face per pixel size, and the text
// measurement the widgets use when a real font is present.
//
// Sizes: measure() answers in design pixels for a font size in design pixels;
// font(px) gives a face rasterising at px device pixels (an em of px pixels).
//
// Thread rule: game thread only.
#pragma once

#include <map>
#include <string>

#include "render/Renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace sky {

/// Debian's fonts-dejavu-core puts the face here.
constexpr const char* kDejaVuSansPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontCache final : public TextMetrics {
public:
    /// Opens the font file once; a missing or broken file is logged once, and
    /// then no text is drawn and measure() answers (0, 0). A host installs the
    /// cache as TextMetrics::current() only when isAvailable().
    explicit FontCache(std::string fontPath = kDejaVuSansPath);
    /// Uninstalls itself if it is the current TextMetrics.
    ~FontCache() override;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    bool isAvailable() const { return m_available; }
    /// The face at `pixelSize` (1..1024 after clamping), or null without a font.
    TTF_Font* font(int pixelSize);

    /// Width of the line, and the font's line height, in design pixels.
    Size measure(const std::string& text, float fontSize) override;

private:
    std::string m_path;
    std::map<int, TTF_Font*> m_faces;
    bool m_started = false;
    bool m_available = false;
};

}  // namespace sky
