// A renderer that writes down what it is asked to draw, one line per call.
#pragma once

#include <string>
#include <vector>

#include "render/Renderer.h"

namespace sky::testing {

// Draws nothing: each drawing or clip call becomes one entry in calls, which tests read directly
// or through summary().
class RecordingRenderer : public Renderer {
public:
    // Fields that a call has no value for keep an empty or default value: a push fills only clip,
    // a pop nothing but what. For text, size is the box passed in, not the measured text.
    struct Call {
        std::string what;    // "image", "rect", "text", "push", "pop"
        std::string detail;  // image path or text
        Affine world;
        Size size;
        Rect clip;
        Color4B color;
        float opacity = 1.f;
        float fontSize = 0.f;
    };

    // Keeps one frame at a time, so a recorder can be used for several draws.
    void beginFrame(Size, Color4B) override { calls.clear(); }
    void endFrame() override {}
    void drawImage(const std::string& path, const Affine& world, Size size, Color3B tint,
                   float opacity) override {
        // The tint has no alpha, so 255 fills the gap; the opacity is recorded separately.
        calls.push_back({"image", path, world, size, {}, {tint.r, tint.g, tint.b, 255}, opacity, 0.f});
    }
    void fillRect(const Affine& world, Size size, Color4B color) override {
        calls.push_back({"rect", "", world, size, {}, color, 1.f, 0.f});
    }
    void drawText(const std::string& text, float fontSize, const Affine& world, Size box, TextAlign,
                  Color3B color, float opacity) override {
        calls.push_back({"text", text, world, box, {}, {color.r, color.g, color.b, 255}, opacity, fontSize});
    }
    void pushClip(const Rect& rect) override { calls.push_back({"push", "", {}, {}, rect, {}, 1.f, 0.f}); }
    void popClip() override { calls.push_back({"pop", "", {}, {}, {}, {}, 1.f, 0.f}); }

    /// "push", "image:res/a.png", "text:OK", ... in call order.
    std::vector<std::string> summary() const {
        std::vector<std::string> out;
        // A text call with an empty string is listed as plain "text", without the colon.
        for (const Call& c : calls) out.push_back(c.detail.empty() ? c.what : c.what + ":" + c.detail);
        return out;
    }

    std::vector<Call> calls;
};

}  // namespace sky::testing
