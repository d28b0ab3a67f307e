// What a node may ask of whoever draws it. The SDL renderer draws for real, the
// null renderer draws nothing (headless), and tests can record calls.
//
// Coordinates: every `world` transform maps a node's content space (pixels,
// origin bottom-left, y up) to design space (the scene's pixels). The renderer
// maps design space to its target itself.
//
// Thread rule: game thread only, between Director frames.
#pragma once

#include <string>

#include "base/Affine.h"
#include "base/Color.h"
#include "base/Geometry.h"

namespace sky {

enum class TextAlign { Left, Center, Right };

class Renderer {
public:
    virtual ~Renderer() = default;

    /// Starts a frame of the given design size; `clear` fills the background.
    virtual void beginFrame(Size designSize, Color4B clear) = 0;
    virtual void endFrame() = 0;

    /// Draws an image file (an asset path) stretched over `size` (content space,
    /// from (0, 0)), tinted by `tint` and faded by `opacity` (0..1).
    virtual void drawImage(const std::string& path, const Affine& world, Size size, Color3B tint,
                           float opacity) = 0;

    /// Fills the rectangle (0, 0, size) of content space.
    virtual void fillRect(const Affine& world, Size size, Color4B color) = 0;

    /// Draws one line of text in the box (0, 0, box) of content space, vertically
    /// centred, aligned horizontally as asked. `fontSize` is in design pixels.
    virtual void drawText(const std::string& text, float fontSize, const Affine& world, Size box,
                          TextAlign align, Color3B color, float opacity) = 0;

    /// Restricts drawing to a design-space rectangle until the matching popClip.
    /// Clips nest by intersection.
    virtual void pushClip(const Rect& designRect) = 0;
    virtual void popClip() = 0;
};

/// Text measurement, as the renderer in use sees it. Widgets size their text
/// boxes through this. Without a real font (headless) the default approximation
/// is used: 0.55 em per character (UTF-8 code point), 1.25 em per line.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual Size measure(const std::string& text, float fontSize) = 0;

    /// The metrics in use; never null. `setCurrent(nullptr)` restores the approximation.
    /// The caller keeps ownership and must reset it before destroying the object.
    static TextMetrics& current();
    static void setCurrent(TextMetrics* metrics);
};

}  // namespace sky
