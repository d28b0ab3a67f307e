// A whole scene drawn offscreen at half the design size, saved as PNG in the
// build tree (look at it: tests/render/offscreen_scene.png) and checked at the
// places where each kind of drawing must show.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "layout/PngImageSize.h"
#include "scene/Director.h"
#include "scene/ImageInfo.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace sky::testing {
namespace {

constexpr Size kDesign{1080.f, 1920.f};
constexpr int kPictureW = 540, kPictureH = 960;
constexpr Color4B kBackdrop{30, 40, 70, 255};
constexpr Color4B kPanel{235, 235, 240, 255};
constexpr Color4B kStripeA{220, 60, 120, 255}, kStripeB{60, 180, 200, 255};
constexpr Rect kClip{140.f, 200.f, 800.f, 500.f};

class Fill final : public Node {
public:
    static RefPtr<Fill> create(Size size, Color4B color) {
        RefPtr<Fill> f(new Fill());
        f->setContentSize(size);
        f->m_color = color;
        return f;
    }
    void draw(Renderer& r, const Affine& world, float opacity) override {
        Color4B c = m_color;
        c.a = static_cast<uint8_t>(c.a * opacity);
        r.fillRect(world, getContentSize(), c);
    }

private:
    Fill() = default;
    Color4B m_color;
};

class Line final : public Node {
public:
    static RefPtr<Line> create(const std::string& text, float fontSize, Size box, TextAlign align) {
        RefPtr<Line> l(new Line());
        l->m_text = text;
        l->m_fontSize = fontSize;
        l->m_align = align;
        l->setContentSize(box);
        l->setAnchorPoint({0.5f, 0.5f});
        return l;
    }
    void draw(Renderer& r, const Affine& world, float opacity) override {
        r.drawText(m_text, m_fontSize, world, getContentSize(), m_align, getColor(), opacity);
    }

private:
    Line() = default;
    std::string m_text;
    float m_fontSize = 0.f;
    TextAlign m_align = TextAlign::Center;
};

RefPtr<Sprite> sprite(const std::string& path, Vec2 at, float rotation, float sx, float sy) {
    RefPtr<Sprite> s = Sprite::create(path);
    s->setAnchorPoint({0.5f, 0.5f});
    s->setPosition(at);
    s->setRotation(rotation);
    s->setScale(sx, sy);
    return s;
}

class OffscreenSceneTest : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        ASSERT_TRUE(fonts.isAvailable()) << "DejaVu Sans is missing: install fonts-dejavu-core";
        TextMetrics::setCurrent(&fonts);
        installPngImageSizes(FileReader::shared());
        addPicture("res/quad.png", 64, 64, [](int x, int y) { return quadrants(x, y, 64); });
        // A shaded ball with a soft edge: shows how pictures survive turning and stretching.
        addPicture("res/ball.png", 96, 96, [](int x, int y) {
            float dx = (x + 0.5f - 48.f) / 48.f, dy = (y + 0.5f - 48.f) / 48.f;
            float d = std::sqrt(dx * dx + dy * dy);
            float edge = std::clamp((1.f - d) * 48.f, 0.f, 1.f);
            float light = std::clamp(1.1f - std::hypot(dx + 0.35f, dy + 0.35f), 0.2f, 1.f);
            return Color4B{static_cast<uint8_t>(250 * light), static_cast<uint8_t>(170 * light),
                           static_cast<uint8_t>(40 * light), static_cast<uint8_t>(255 * edge)};
        });
        Director::instance().reset();
        Director::instance().setFrameSize({float(kPictureW), float(kPictureH)});
        Director::instance().setDesignSize(kDesign);
    }
    void TearDown() override {
        Director::instance().reset();
        setImageSizeProvider({});
        AssetFixture::TearDown();
    }
    /// The picture's pixel under a design point.
    Color4B at(const Offscreen& off, float x, float y) const {
        return off.pixel(static_cast<int>(x * 0.5f), static_cast<int>((kDesign.height - y) * 0.5f));
    }

    FontCache fonts;
};

TEST_F(OffscreenSceneTest, SpritesTextsAndClippedPanelLandWhereTheyBelong) {
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(Fill::create(kDesign, kBackdrop), -1);
    RefPtr<Line> title = Line::create("Skymerge offscreen", 80.f, {1000.f, 120.f}, TextAlign::Center);
    title->setPosition(540.f, 1780.f);
    scene->addChild(title);
    RefPtr<Line> turned = Line::create("turned 15 degrees", 56.f, {700.f, 90.f}, TextAlign::Center);
    turned->setPosition(540.f, 1640.f);
    turned->setRotation(15.f);
    turned->setColor(Color3B{255, 214, 90});
    scene->addChild(turned);

    // Row of quadrant pictures, 192 design pixels square: upright, 45 degrees,
    // a quarter turn stretched wide, mirrored.
    scene->addChild(sprite("res/quad.png", {170.f, 1380.f}, 0.f, 3.f, 3.f));
    scene->addChild(sprite("res/quad.png", {420.f, 1380.f}, 45.f, 2.5f, 2.5f));
    scene->addChild(sprite("res/quad.png", {680.f, 1380.f}, 90.f, 3.f, 1.5f));
    RefPtr<Sprite> mirrored = sprite("res/quad.png", {920.f, 1380.f}, 0.f, 3.f, 3.f);
    mirrored->setFlippedX(true);
    scene->addChild(mirrored);

    // A turned parent with a stretched child: the child comes out skewed.
    RefPtr<Node> arm = Node::create();
    arm->setPosition(300.f, 1000.f);
    arm->setRotation(-30.f);
    arm->addChild(sprite("res/ball.png", {0.f, 0.f}, 0.f, 3.f, 1.5f));
    scene->addChild(arm);
    RefPtr<Sprite> faded = sprite("res/ball.png", {780.f, 1000.f}, 0.f, 2.5f, 2.5f);
    faded->setColor(Color3B{120, 200, 255});
    faded->setOpacity(160);
    scene->addChild(faded);
    Director::instance().runScene(scene);

    // The clipped panel: stripes and a picture that run past its edges.
    RefPtr<Node> panel = Node::create();
    RefPtr<Fill> back = Fill::create(kClip.size, kPanel);
    back->setPosition(kClip.origin);
    panel->addChild(back);
    for (int i = 0; i < 8; ++i) {
        RefPtr<Fill> stripe = Fill::create({1000.f, 60.f}, i % 2 ? kStripeB : kStripeA);
        stripe->setPosition(40.f, 120.f + 80.f * static_cast<float>(i));
        panel->addChild(stripe);
    }
    panel->addChild(sprite("res/ball.png", {kClip.maxX(), kClip.maxY()}, 0.f, 3.f, 3.f));
    RefPtr<Line> inside = Line::create("clipped 1,234,567", 64.f, {760.f, 100.f}, TextAlign::Left);
    inside->setPosition(540.f, 450.f);
    inside->setColor(Color3B{20, 20, 30});
    panel->addChild(inside);

    std::unique_ptr<Offscreen> off = Offscreen::create(kPictureW, kPictureH, fonts);
    ASSERT_NE(off, nullptr);
    off->render([&](Renderer& r) {
        Director& director = Director::instance();
        r.beginFrame(director.getVisibleSize(), Color4B{0, 0, 0, 255});
        scene->visit(r, Affine::identity(), 1.f);
        r.pushClip(kClip);
        panel->visit(r, Affine::identity(), 1.f);
        r.popClip();
        r.endFrame();
    });
    ASSERT_TRUE(off->savePng(SKY_TEST_OUTPUT_DIR "/offscreen_scene.png"));

    // Pictures: orientation survives the turn and the mirror.
    EXPECT_TRUE(near(at(*off, 170.f - 48.f, 1380.f + 48.f), kRed));     // upright: red top-left
    EXPECT_TRUE(near(at(*off, 680.f + 24.f, 1380.f + 72.f), kRed));     // quarter turn: red top-right
    EXPECT_TRUE(near(at(*off, 680.f - 24.f, 1380.f - 72.f), kYellow));  // ... yellow bottom-left
    EXPECT_TRUE(near(at(*off, 920.f - 48.f, 1380.f + 48.f), kGreen));   // mirrored: green top-left
    // 45 degrees clockwise: left of the centre lies the bottom-left (blue)
    // quarter, above it the top-left (red) one; beyond the corners, nothing.
    EXPECT_TRUE(near(at(*off, 420.f - 80.f, 1380.f), kBlue));
    EXPECT_TRUE(near(at(*off, 420.f, 1380.f + 80.f), kRed));
    EXPECT_TRUE(near(at(*off, 420.f + 140.f, 1380.f), kBackdrop));
    // The skewed ball covers its centre but not a point off its tilted short axis.
    auto isBall = [](Color4B c) { return c.r > 80 && c.b < 60; };
    EXPECT_TRUE(isBall(at(*off, 300.f, 1000.f)));
    EXPECT_TRUE(near(at(*off, 300.f, 1000.f + 180.f), kBackdrop));

    // Texts: the title has ink across its middle and none above it.
    int titleInk = 0;
    for (float x = 200.f; x < 880.f; x += 4.f) titleInk += at(*off, x, 1780.f).r > 200;
    EXPECT_GT(titleInk, 20);
    EXPECT_TRUE(near(at(*off, 540.f, 1900.f), kBackdrop));

    // Clipping: stripes and the ball stop at the panel's edges.
    EXPECT_TRUE(near(at(*off, 540.f, kClip.minY() + 30.f), kStripeB));
    EXPECT_TRUE(
        near(at(*off, 540.f, kClip.minY() - 30.f), kBackdrop));  // the first stripe lies below the clip
    EXPECT_TRUE(near(at(*off, kClip.maxX() + 30.f, 310.f), kBackdrop));  // stripes run past the right edge
    EXPECT_TRUE(
        near(at(*off, kClip.maxX() + 40.f, kClip.maxY() + 40.f), kBackdrop));  // the ball's outer quarter
    EXPECT_TRUE(isBall(at(*off, kClip.maxX() - 40.f, kClip.maxY() - 40.f)));   // its inner quarter
}

}  // namespace
}  // namespace sky::testing
