/*
 * Checks pngSize, which finds a picture's size in the first bytes of a PNG, and imageSize, which
 * gives the size of a file. The first test hands byte strings straight to pngSize and expects a
 * default Size for every malformed one. The second writes files to disk and also checks the list
 * of reported errors.
 */
#include "layout/PngImageSize.h"

#include <gtest/gtest.h>

#include "LayoutFixture.h"

namespace sky {
namespace {

class PngImageSizeTest : public testing::LayoutFixture {};

std::vector<uint8_t> bytes(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

TEST_F(PngImageSizeTest, ReadsTheSizeFromTheHeaderOnly) {
    // The explicit length of 16 is needed: built from the bare literal, the string would stop at
    // its first zero byte, after 8.
    const std::string header = std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    struct Case {
        const char* what;
        std::string data;
        Size size;
    };
    // Width and height take four bytes each, high byte first: 04 38 is 4 * 256 + 56 = 1080.
    const Case cases[] = {
        {"a header", header + std::string("\0\0\x04\x38\0\0\x07\x80", 8), {1080.f, 1920.f}},
        {"a header and nothing more", header + std::string("\0\0\0\x01\0\0\0\x02", 8), {1.f, 2.f}},
        {"cut inside the height", header + std::string("\0\0\0\x01\0\0", 6), {}},
        {"another signature", "GIF89a" + header.substr(6) + std::string(8, '\x01'), {}},
        {"no IHDR first", header.substr(0, 12) + "IDAT" + std::string(8, '\x01'), {}},
        {"a zero width", header + std::string("\0\0\0\0\0\0\0\x02", 8), {}},
        {"a width beyond the format", header + std::string("\x80\0\0\0\0\0\0\x02", 8), {}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> data = bytes(c.data);
        EXPECT_EQ(pngSize(data.data(), data.size()), c.size);
    }
}

TEST_F(PngImageSizeTest, TheProviderSizesImagesThroughTheReaderAndReportsAProblemOnce) {
    writePng("res/hud/bin.png", 96, 112);
    writeFile("res/hud/fake.png", "not a picture at all, only some text");
    EXPECT_EQ(imageSize("res/hud/bin.png"), (Size{96.f, 112.f}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(imageSize("res/hud/fake.png"), Size{});
        EXPECT_EQ(imageSize("res/hud/none.png"), Size{});
    }
    // Six failing calls leave two entries, one per path, in the order the paths first failed.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "image \"res/hud/fake.png\" is not a readable PNG file");
    EXPECT_EQ(errors[1], "image \"res/hud/none.png\" not found");
}

}  // namespace
}  // namespace sky
