// The SDL renderer, drawn offscreen with SDL's software renderer and read back.
// Positions are design pixels (y up); the 400 x 400 frame maps 1:1 to the picture.
#include "sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "scene/Node.h"
#include "sdl/SdlWindow.h"
#include "sdl/TextCache.h"
#include "sdl/TextureCache.h"

namespace sky::testing {
namespace {

struct Placement {
    Vec2 position;
    Size size{100.f, 100.f};
    Vec2 anchor{0.5f, 0.5f};
    float rotation = 0.f;
    float scaleX = 1.f, scaleY = 1.f;
};

// The world transform a node with these properties gets, so the tests follow
// the same path as the scene graph.
Affine world(const Placement& p) {
    RefPtr<Node> n = Node::create();
    n->setContentSize(p.size);
    n->setAnchorPoint(p.anchor);
    n->setPosition(p.position);
    n->setRotation(p.rotation);
    n->setScale(p.scaleX, p.scaleY);
    return n->nodeToWorldTransform();
}

using SdlRendererTest = OffscreenFixture;

TEST_F(SdlRendererTest, ImageKeepsItsOrientationUnderTurnsAndFlips) {
    // Quadrant colours as the viewer sees them: top-left, top-right, bottom-left, bottom-right.
    struct Case {
        const char* name;
        float rotation;
        bool flipX;
        Color4B tl, tr, bl, br;
    } cases[] = {
        {"upright", 0.f, false, kRed, kGreen, kBlue, kYellow},
        {"quarter turn clockwise", 90.f, false, kBlue, kRed, kYellow, kGreen},
        {"almost a quarter turn", 89.5f, false, kBlue, kRed, kYellow, kGreen},
        {"half turn", 180.f, false, kYellow, kBlue, kGreen, kRed},
        {"mirrored", 0.f, true, kGreen, kRed, kYellow, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Affine m = world({{200.f, 200.f}, {100.f, 100.f}, {0.5f, 0.5f}, c.rotation});
        if (c.flipX) m = m * Affine{-1.f, 0.f, 0.f, 1.f, 100.f, 0.f};
        frame([&](Renderer& r) { r.drawImage("res/quad.png", m, {100.f, 100.f}, Color3B::white(), 1.f); });
        EXPECT_TRUE(near(at(175.f, 225.f), c.tl));
        EXPECT_TRUE(near(at(225.f, 225.f), c.tr));
        EXPECT_TRUE(near(at(175.f, 175.f), c.bl));
        EXPECT_TRUE(near(at(225.f, 175.f), c.br));
        EXPECT_TRUE(near(at(140.f, 200.f), kClear));
        EXPECT_TRUE(near(at(200.f, 260.f), kClear));
    }
}

TEST_F(SdlRendererTest, NonUniformScaleAndAnchorPlaceTheImage) {
    // Anchor at the bottom-left corner, twice as wide, half as tall: x 100..300, y 100..125.
    Affine m = world({{100.f, 100.f}, {100.f, 50.f}, {0.f, 0.f}, 0.f, 2.f, 0.5f});
    frame([&](Renderer& r) { r.drawImage("res/white.png", m, {100.f, 50.f}, Color3B::white(), 1.f); });
    Color4B white{255, 255, 255, 255};
    EXPECT_TRUE(near(at(104.f, 112.f), white));
    EXPECT_TRUE(near(at(296.f, 112.f), white));
    EXPECT_TRUE(near(at(200.f, 104.f), white));
    EXPECT_TRUE(near(at(200.f, 121.f), white));
    EXPECT_TRUE(near(at(96.f, 112.f), kClear));
    EXPECT_TRUE(near(at(304.f, 112.f), kClear));
    EXPECT_TRUE(near(at(200.f, 130.f), kClear));
    EXPECT_TRUE(near(at(200.f, 96.f), kClear));
}

TEST_F(SdlRendererTest, TintAndOpacityModulateTheImage) {
    Affine m = world({{200.f, 200.f}});
    frame([&](Renderer& r) { r.drawImage("res/white.png", m, {100.f, 100.f}, Color3B{255, 0, 0}, 0.5f); });
    // Half of pure red over the clear colour.
    Color4B expected{static_cast<uint8_t>((255 + kClear.r) / 2), static_cast<uint8_t>(kClear.g / 2),
                     static_cast<uint8_t>(kClear.b / 2), 255};
    EXPECT_TRUE(near(at(200.f, 200.f), expected, 4));
}

TEST_F(SdlRendererTest, NestedClipsIntersect) {
    const Color4B fill{250, 130, 20, 255};
    Affine everywhere;
    frame([&](Renderer& r) {
        r.pushClip(Rect(100.f, 100.f, 200.f, 200.f));
        r.pushClip(Rect(200.f, 200.f, 200.f, 200.f));  // overlap: 200..300 on both axes
        r.fillRect(everywhere, {400.f, 400.f}, fill);
        r.popClip();
        r.popClip();
    });
    EXPECT_TRUE(near(at(250.f, 250.f), fill));
    EXPECT_TRUE(near(at(150.f, 150.f), kClear));  // inside the outer clip only
    EXPECT_TRUE(near(at(350.f, 350.f), kClear));  // inside the inner clip only
    EXPECT_TRUE(near(at(50.f, 50.f), kClear));

    frame([&](Renderer& r) {
        r.pushClip(Rect(0.f, 0.f, 100.f, 100.f));
        r.pushClip(Rect(200.f, 200.f, 100.f, 100.f));  // disjoint: nothing may draw
        r.fillRect(everywhere, {400.f, 400.f}, fill);
        r.popClip();
        r.fillRect(everywhere, {400.f, 400.f}, fill);  // back to the outer clip
        r.popClip();
    });
    EXPECT_TRUE(near(at(250.f, 250.f), kClear));
    EXPECT_TRUE(near(at(50.f, 50.f), fill));
    EXPECT_TRUE(near(at(150.f, 50.f), kClear));
}

// Columns of the band y 180..220 that hold text pixels (bright on the dark clear colour).
std::vector<int> inkColumns(const Offscreen& off) {
    std::vector<int> columns;
    for (int x = 0; x < off.width(); ++x)
        for (int y = 180; y < 220; ++y)
            if (off.pixel(x, y).r > 128) {
                columns.push_back(x);
                break;
            }
    return columns;
}

TEST_F(SdlRendererTest, TextIsAlignedInItsBoxAndSizedByTheRealFont) {
    const std::string text = "Merge 42";
    Size measured = TextMetrics::current().measure(text, 40.f);
    // DejaVu is proportional: the approximation (0.55 em for every character) would make these equal.
    EXPECT_LT(TextMetrics::current().measure("iiii", 40.f).width,
              TextMetrics::current().measure("WWWW", 40.f).width);

    Affine box;
    box.ty = 170.f;  // the box spans design y 170..230
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        SCOPED_TRACE(static_cast<int>(align));
        frame([&](Renderer& r) { r.drawText(text, 40.f, box, {400.f, 60.f}, align, Color3B::white(), 1.f); });
        std::vector<int> ink = inkColumns(*off);
        ASSERT_FALSE(ink.empty());
        float expectedLeft = align == TextAlign::Left     ? 0.f
                             : align == TextAlign::Center ? (400.f - measured.width) / 2.f
                                                          : 400.f - measured.width;
        // Glyphs sit a few pixels inside their advance box.
        EXPECT_NEAR(ink.front(), expectedLeft, 6.f);
        EXPECT_NEAR(ink.back(), expectedLeft + measured.width, 6.f);
    }
}

TEST_F(SdlRendererTest, MissingImageDrawsNothingAndIsReportedOnce) {
    Affine m = world({{200.f, 200.f}});
    for (int i = 0; i < 3; ++i)
        frame([&](Renderer& r) { r.drawImage("res/none.png", m, {100.f, 100.f}, Color3B::white(), 1.f); });
    EXPECT_TRUE(near(at(200.f, 200.f), kClear));
    EXPECT_EQ(logged("res/none.png"), 1u);
}

// Direct SDL targets for what the offscreen picture hides: the viewport and the caches.
class SoftwareTarget : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 300, 200, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        target = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(target, nullptr);
    }
    void TearDown() override {
        if (target) SDL_DestroyRenderer(target);
        if (surface) SDL_FreeSurface(surface);
        AssetFixture::TearDown();
    }
    Color4B pixel(int x, int y) const {
        Uint32 v;
        SDL_memcpy(&v, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
        Color4B c;
        SDL_GetRGBA(v, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    FontCache fonts;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* target = nullptr;
};

TEST(LetterboxTest, KeepsTheFrameAspectCentred) {
    struct Case {
        Size frame;
        int w, h;
        SDL_Rect expected;
    } cases[] = {
        {{1080.f, 1920.f}, 540, 960, {0, 0, 540, 960}},     // exact fit
        {{1080.f, 1920.f}, 1000, 960, {230, 0, 540, 960}},  // too wide: bars left and right
        {{1080.f, 1920.f}, 540, 1200, {0, 120, 540, 960}},  // too tall: bars above and below
    };
    for (const Case& c : cases) {
        SDL_Rect r = letterbox(c.frame, c.w, c.h);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.w, c.expected.w);
        EXPECT_EQ(r.h, c.expected.h);
    }
}

TEST_F(SoftwareTarget, ViewportLeavesBlackBarsThatNothingDrawsInto) {
    SdlRenderer renderer(target, fonts);
    renderer.setViewport(letterbox({100.f, 200.f}, 300, 200));  // x 100..200
    renderer.beginFrame({100.f, 200.f}, Color4B{0, 0, 200, 255});
    renderer.fillRect(Affine{1.f, 0.f, 0.f, 1.f, -500.f, -500.f}, {2000.f, 2000.f}, Color4B{255, 0, 0, 255});
    renderer.endFrame();
    EXPECT_TRUE(near(pixel(50, 100), {0, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(250, 100), {0, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(150, 100), {255, 0, 0, 255}));
}

TEST_F(SoftwareTarget, TextureCacheLoadsEachPictureOnce) {
    addPicture("res/a.png", 8, 8, [](int, int) { return Color4B{1, 2, 3, 255}; });
    TextureCache cache(target);
    SDL_Texture* first = cache.get("res/a.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.get("res/a.png"), first);
    EXPECT_EQ(cache.get("res/missing.png"), nullptr);
    EXPECT_EQ(cache.get("res/missing.png"), nullptr);
    EXPECT_EQ(logged("res/missing.png"), 1u);
    EXPECT_EQ(cache.size(), 2u);  // the failure is remembered, not retried every frame
}

TEST_F(SoftwareTarget, TextCacheKeepsLinesInUseAndDropsIdleOnes) {
    ASSERT_TRUE(fonts.isAvailable());
    TextCache cache(target, fonts);
    TextCache::Line line = cache.get("coins 12K", 32);
    ASSERT_NE(line.texture, nullptr);
    EXPECT_GT(line.width, line.height);
    EXPECT_EQ(cache.get("coins 12K", 32).texture, line.texture);
    EXPECT_NE(cache.get("coins 12K", 48).texture, line.texture);
    for (uint64_t f = 0; f < 2 * TextCache::kKeepFrames + 60; ++f) {
        cache.get("score", 32);  // used every frame
        cache.endFrame();
    }
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_NE(cache.get("score", 32).texture, nullptr);
}

}  // namespace
}  // namespace sky::testing
