// One offscreen picture of the running scene, for the screenshot tests: drawn
// by the software renderer at a device size and written as PNG into the
// build's screenshot folder (SKY_SCREENSHOT_DIR, set by each screenshot test
// target) for a person to look at. While it lives, text is measured with its
// fonts.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "render/Renderer.h"
#include "scene/Director.h"
#include "sdl/FontCache.h"
#include "sdl/Offscreen.h"

namespace skytest {

class SceneShot {
public:
    SceneShot() = default;
    SceneShot(const SceneShot&) = delete;
    SceneShot& operator=(const SceneShot&) = delete;
    ~SceneShot() {
        if (m_shot) sky::TextMetrics::setCurrent(nullptr);
    }

    /// Makes the target; returns why it cannot be made here (no font, no
    /// offscreen rendering), which the test reports as a skip, or "" when ready.
    std::string open(int width, int height) {
        if (!m_fonts.isAvailable()) return "no font installed";
        m_shot = sky::Offscreen::create(width, height, m_fonts, 1);
        if (!m_shot) return "no offscreen rendering here";
        sky::TextMetrics::setCurrent(&m_fonts);
        std::filesystem::create_directories(SKY_SCREENSHOT_DIR);
        return "";
    }

    /// Draws the running scene and writes it as `name`; false if it cannot be written.
    bool save(const std::string& name) {
        m_shot->render([](sky::Renderer& r) { sky::Director::instance().drawScene(r); });
        return m_shot->savePng(std::string(SKY_SCREENSHOT_DIR) + "/" + name);
    }

    /// A device pixel of the last picture; (0, 0) is the top left.
    sky::Color4B pixel(int x, int y) const { return m_shot->pixel(x, y); }
    /// Whether the device pixel is light: the popups' panels are near white.
    bool isLight(int x, int y) const {
        const sky::Color4B c = pixel(x, y);
        return int(c.r) + c.g + c.b > 300;
    }

private:
    sky::FontCache m_fonts;
    std::unique_ptr<sky::Offscreen> m_shot;
};

}  // namespace skytest
