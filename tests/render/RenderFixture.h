// Helpers for drawing tests: a temporary asset folder to paint test pictures
// into (read through the shared FileReader), the log collected instead of
// printed, and an offscreen picture to draw on and read back.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "sdl/FontCache.h"
#include "sdl/Offscreen.h"
#include "store/FileReader.h"

namespace sky::testing {

/// Paints a picture pixel by pixel (x right, y down) into an RGBA PNG file.
inline bool writePng(const std::string& file, int w, int h,
                     const std::function<Color4B(int x, int y)>& paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color4B c = paint(x, y);
            Uint32 v = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
            SDL_memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, &v, 4);
        }
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

/// Channels within `tolerance` of each other (filtering blurs edges a little).
inline ::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 8) {
    auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ") expected ("
           << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ")";
}

class AssetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyrender-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        assetDir = pattern;
        FileReader::shared().clearRoots();
        FileReader::shared().addRoot(assetDir);
        m_previousSink = setLogSink([this](LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        setLogSink(m_previousSink);
        FileReader::shared().clearRoots();
        std::error_code ec;
        std::filesystem::remove_all(assetDir, ec);
    }
    /// Writes a picture at an asset path ("res/quad.png"), making folders as needed.
    void addPicture(const std::string& path, int w, int h, const std::function<Color4B(int, int)>& paint) {
        std::filesystem::path file = std::filesystem::path(assetDir) / path;
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(writePng(file.string(), w, h, paint));
    }
    /// Log lines that contain `part`.
    size_t logged(const std::string& part) const {
        size_t n = 0;
        for (const std::string& line : log) n += line.find(part) != std::string::npos;
        return n;
    }

    std::string assetDir;
    std::vector<std::string> log;

private:
    LogSink m_previousSink;
};

/// Four quadrants seen the way a viewer sees the picture.
constexpr Color4B kRed{230, 40, 40, 255}, kGreen{40, 200, 60, 255}, kBlue{40, 80, 230, 255},
    kYellow{240, 220, 30, 255};
inline Color4B quadrants(int x, int y, int size) {
    bool left = x < size / 2, top = y < size / 2;
    return top ? (left ? kRed : kGreen) : (left ? kBlue : kYellow);
}

/// An offscreen picture of 400 x 400 pixels showing a 400 x 400 design frame.
class OffscreenFixture : public AssetFixture {
protected:
    static constexpr int kSize = 400;
    static constexpr Color4B kClear{20, 20, 30, 255};

    void SetUp() override {
        AssetFixture::SetUp();
        ASSERT_TRUE(fonts.isAvailable()) << "DejaVu Sans is missing: install fonts-dejavu-core";
        TextMetrics::setCurrent(&fonts);
        off = Offscreen::create(kSize, kSize, fonts);
        ASSERT_NE(off, nullptr);
        addPicture("res/quad.png", 64, 64, [](int x, int y) { return quadrants(x, y, 64); });
        addPicture("res/white.png", 16, 16, [](int, int) { return Color4B{255, 255, 255, 255}; });
    }
    void TearDown() override {
        off.reset();
        AssetFixture::TearDown();
    }
    /// One frame: clear, then `body`.
    void frame(const std::function<void(Renderer&)>& body) {
        off->render([&](Renderer& r) {
            r.beginFrame(Size{float(kSize), float(kSize)}, kClear);
            body(r);
            r.endFrame();
        });
    }
    /// The pixel under a design-space point (y up).
    Color4B at(float x, float y) const {
        return off->pixel(static_cast<int>(x), static_cast<int>(static_cast<float>(kSize) - y));
    }

    FontCache fonts;
    std::unique_ptr<Offscreen> off;
};

}  // namespace sky::testing
