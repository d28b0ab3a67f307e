// The turret pictures as a player sees them: every level looks clearly different from every
// other, and every level's picture carries its own level number on the badge.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AssetFiles.h"
#include "LevelBadge.h"

namespace sky::assets {
namespace {

constexpr int kLevels = 50;
constexpr int kSize = 160;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface loadTurret(int level) {
    std::string path = test::assetDir() + "/res/turret/aircraft_" + std::to_string(level) + ".png";
    return Surface(cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy);
}

// Pixels as premultiplied ARGB words, row by row.
std::vector<uint32_t> pixels(cairo_surface_t* s) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<uint32_t> out;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        out.insert(out.end(), row, row + w);
    }
    return out;
}

int channelGap(uint32_t a, uint32_t b) {
    int gap = 0;
    for (int shift = 0; shift < 32; shift += 8)
        gap = std::max(gap, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return gap;
}

// A pixel differs clearly when some channel moves by more than a quarter of its range: what a
// glance at a small picture notices, unlike anti-aliasing or a slightly shifted edge.
double clearlyDifferentShare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += channelGap(a[i], b[i]) > 64;
    return double(n) / double(a.size());
}

TEST(TurretArt, AnyTwoLevelsDifferClearly) {
    // The earlier art drew the five levels of a band as one aircraft with one to five thin
    // stripes: at most 1,160 of 25,600 pixels (4.5 %) apart. A tenth of the picture is a wing
    // or a body in another colour, or a different silhouette.
    constexpr double kMinShare = 0.10;
    std::vector<std::vector<uint32_t>> art(kLevels + 1);
    for (int level = 1; level <= kLevels; ++level) {
        Surface s = loadTurret(level);
        ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS) << "level " << level;
        ASSERT_EQ(cairo_image_surface_get_width(s.get()), kSize);
        ASSERT_EQ(cairo_image_surface_get_height(s.get()), kSize);
        art[level] = pixels(s.get());
    }
    double closest = 1;
    int closestA = 0, closestB = 0;
    for (int a = 1; a <= kLevels; ++a) {
        for (int b = a + 1; b <= kLevels; ++b) {
            double share = clearlyDifferentShare(art[a], art[b]);
            if (share < closest) closest = share, closestA = a, closestB = b;
        }
    }
    std::printf("closest pair: levels %d and %d, %.2f %% of the pixels differ clearly\n", closestA, closestB,
                closest * 100);
    EXPECT_GE(closest, kMinShare) << "levels " << closestA << " and " << closestB << " differ in only "
                                  << closest * 100 << " % of their pixels";
}

// The badge as the generator paints it, alone on a transparent picture.
std::vector<uint32_t> referenceBadge(int level) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize), &cairo_surface_destroy);
    cairo_t* cr = cairo_create(s.get());
    art::paintLevelBadge(cr, kSize, level);
    cairo_destroy(cr);
    return pixels(s.get());
}

// Of the badge's solid pixels, how many the picture shows differently.
int badgeMismatches(const std::vector<uint32_t>& picture, const std::vector<uint32_t>& badge) {
    int n = 0;
    for (size_t i = 0; i < badge.size(); ++i) {
        if ((badge[i] >> 24) != 0xff) continue;
        n += channelGap(picture[i], badge[i]) > 24;
    }
    return n;
}

TEST(TurretArt, EveryLevelCarriesItsNumber) {
    std::vector<std::vector<uint32_t>> badges(kLevels + 1);
    for (int level = 1; level <= kLevels; ++level) badges[level] = referenceBadge(level);
    for (int level = 1; level <= kLevels; ++level) {
        Surface s = loadTurret(level);
        ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS) << "level " << level;
        std::vector<uint32_t> picture = pixels(s.get());
        // The picture shows its own number, unchanged and uncovered...
        EXPECT_LE(badgeMismatches(picture, badges[level]), 3) << "level " << level << " lacks its badge";
        // ...and that number reads differently from every other one.
        for (int other = 1; other <= kLevels; ++other) {
            if (other == level) continue;
            EXPECT_GT(badgeMismatches(picture, badges[other]), 40)
                << "level " << level << " also reads as " << other;
        }
    }
}

}  // namespace
}  // namespace sky::assets
