// The widget demo layout (assets/layouts/demo/WidgetDemo.json, every node
// type) loaded from the build's asset folder as the game loads its views, run
// for a moment and drawn offscreen at 1080 x 1920. The picture is kept in the
// build tree (tests/render/widget_demo_1080x1920.png) for looking at; the test
// checks that each widget shows where it stands and that the list is clipped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Random.h"
#include "layout/LayoutLoader.h"
#include "layout/PngImageSize.h"
#include "scene/Director.h"
#include "scene/ImageInfo.h"
#include "scene/Scene.h"
#include "sdl/FontCache.h"
#include "sdl/Offscreen.h"
#include "store/FileReader.h"

namespace sky {
namespace {

constexpr Color4B kBackground{24, 34, 52, 255};  // the layout's own background colour
const std::string kLayout = "csb/1_77/demo/WidgetDemo.csb";

bool differs(Color4B a, Color4B b) {
    return std::abs(a.r - b.r) > 12 || std::abs(a.g - b.g) > 12 || std::abs(a.b - b.b) > 12;
}

class DemoLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(SKY_ASSET_DIR) + "/" + kLayout))
            GTEST_SKIP() << "build the assets first (target sky_assets): " << kLayout << " is missing";
        ASSERT_TRUE(fonts.isAvailable()) << "DejaVu Sans is missing: install fonts-dejavu-core";
        TextMetrics::setCurrent(&fonts);
        FileReader::shared().clearRoots();
        FileReader::shared().addRoot(SKY_ASSET_DIR);
        installPngImageSizes(FileReader::shared());
        seedRandom(1);  // the coin shower draws from the shared engine: the same picture every run
        Director& director = Director::instance();
        director.reset();
        director.setFrameSize({1080.f, 1920.f});
        director.setDesignSize({1080.f, 1920.f});
    }
    void TearDown() override {
        Director::instance().reset();
        setImageSizeProvider({});
        FileReader::shared().clearRoots();
    }

    /// Share of the pixels inside a node's box (as drawn) that are not the background.
    double ink(const Offscreen& off, const Node& node) const {
        Rect box = node.getParent()->nodeToWorldTransform().apply(node.getBoundingBox());
        int x0 = std::max(0, static_cast<int>(box.minX())), x1 = std::min(1080, static_cast<int>(box.maxX()));
        int y0 = std::max(0, static_cast<int>(1920.f - box.maxY())),
            y1 = std::min(1920, static_cast<int>(1920.f - box.minY()));
        int inked = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) inked += differs(off.pixel(x, y), kBackground);
        return all ? static_cast<double>(inked) / all : 0.0;
    }
    /// The average colour inside a node's box.
    Color4B average(const Offscreen& off, const Node& node) const {
        Rect box = node.getParent()->nodeToWorldTransform().apply(node.getBoundingBox());
        long r = 0, g = 0, b = 0, n = 0;
        for (int y = static_cast<int>(1920.f - box.maxY()) + 8; y < static_cast<int>(1920.f - box.minY()) - 8;
             ++y)
            for (int x = static_cast<int>(box.minX()) + 8; x < static_cast<int>(box.maxX()) - 8; ++x, ++n) {
                Color4B c = off.pixel(x, y);
                r += c.r, g += c.g, b += c.b;
            }
        if (n == 0) return {};
        return Color4B{static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n),
                       255};
    }

    FontCache fonts;
};

TEST_F(DemoLayoutTest, EveryWidgetKindShowsInPlaceAndTheListIsClipped) {
    RefPtr<Node> root = LayoutLoader::load(kLayout);
    ASSERT_NE(root, nullptr);
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(root);
    Director& director = Director::instance();
    director.runScene(scene);
    for (int i = 0; i < 45; ++i) director.step(1.f / 60.f);  // the coin shower gets going

    std::unique_ptr<Offscreen> off = Offscreen::create(1080, 1920, fonts);
    ASSERT_NE(off, nullptr);
    off->render([](Renderer& r) { Director::instance().drawScene(r); });
    ASSERT_TRUE(off->savePng(SKY_TEST_OUTPUT_DIR "/widget_demo_1080x1920.png"));

    // Each kind of node, found by its name, has drawn something inside its box.
    const struct {
        const char* name;
        double least;
    } shown[] = {
        {"titleText", 0.1},     {"scoreAtlas", 0.2},   {"turretSprite", 0.1}, {"coinIcon", 0.2},
        {"progressImage", 0.5}, {"progressText", 0.1}, {"okBtn", 0.5},        {"lockedBtn", 0.5},
        {"fieldBox", 0.5},      {"nameField", 0.05},   {"demoList", 0.5},     {"row1", 0.5},
        {"swallowPanel", 0.5},  {"panelText", 0.1},
    };
    for (const auto& s : shown) {
        Node* node = root->findDescendant(s.name);
        ASSERT_NE(node, nullptr) << s.name;
        EXPECT_GE(ink(*off, *node), s.least)
            << s.name << " draws (almost) nothing; see the log for missing pictures";
    }
    // The disabled button shows its grey picture, the enabled one its green one.
    Color4B locked = average(*off, *root->findDescendant("lockedBtn"));
    Color4B ok = average(*off, *root->findDescendant("okBtn"));
    EXPECT_LT(std::abs(locked.r - locked.g), 20) << "grey";
    EXPECT_GT(ok.g, ok.r + 30) << "green";
    // Particles have left the emitter at the top and fall through the view.
    int coins = 0;
    for (int y = 0; y < 400; y += 2)
        for (int x = 0; x < 1080; x += 2) coins += off->pixel(x, y).r > 200 && off->pixel(x, y).b < 120;
    EXPECT_GT(coins, 0);

    // The list: row 6 straddles its bottom edge (40 above the screen's bottom).
    // Above the edge it shows; below, where the row goes on, the list clips it.
    Node* list = root->findDescendant("demoList");
    Rect listBox = list->getParent()->nodeToWorldTransform().apply(list->getBoundingBox());
    float midX = listBox.midX();
    EXPECT_TRUE(differs(off->pixel(static_cast<int>(midX), static_cast<int>(1920.f - listBox.minY()) - 20),
                        kBackground));
    EXPECT_FALSE(differs(off->pixel(static_cast<int>(midX), static_cast<int>(1920.f - listBox.minY()) + 20),
                         kBackground));
}

}  // namespace
}  // namespace sky
