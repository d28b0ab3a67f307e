// The headless drawing path: the Director walks the scene into the null
// renderer every frame, and the null renderer holds callers to the frame rules.
#include "render/NullRenderer.h"

#include <gtest/gtest.h>

#include "base/Assert.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace sky {
namespace {

int g_asserts = 0;
void countAssert(const char*, const char*, const char*, int) {
    ++g_asserts;
}

class NullRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        g_asserts = 0;
        m_previous = setAssertHandler(countAssert);
    }
    void TearDown() override {
        setAssertHandler(m_previous);
        Director::instance().reset();
    }

    static RefPtr<Sprite> picture() {
        RefPtr<Sprite> s = Sprite::create("res/turret/aircraft_1.png");
        s->setContentSize({10.f, 10.f});
        return s;
    }

private:
    AssertHandler m_previous = nullptr;
};

TEST_F(NullRendererTest, DirectorDrawsWhatIsVisibleOncePerFrame) {
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(picture());
    scene->addChild(picture(), -3);  // below the scene's own content, still drawn
    RefPtr<Node> hidden = Node::create();
    hidden->setVisible(false);
    hidden->addChild(picture());
    scene->addChild(hidden);
    RefPtr<Node> faded = Node::create();
    faded->setOpacity(0);
    faded->addChild(picture());  // cascaded to nothing
    scene->addChild(faded);
    scene->addChild(Sprite::create());  // no picture at all

    NullRenderer renderer;
    Director& director = Director::instance();
    director.setFrameSize({1080.f, 2400.f});
    director.setDesignSize({1080.f, 1920.f});
    director.runScene(scene);
    director.setRenderer(&renderer);
    for (int i = 0; i < 3; ++i) director.step(1.f / 60.f);

    EXPECT_EQ(renderer.counts().frames, 3u);
    EXPECT_EQ(renderer.counts().images, 2u * 3u);
    EXPECT_EQ(renderer.frameSize(), director.getVisibleSize());  // fixed width: 1080 x 2400
    EXPECT_EQ(g_asserts, 0);

    // Without a renderer, frames still step but nothing is drawn.
    director.setRenderer(nullptr);
    director.step(1.f / 60.f);
    EXPECT_EQ(renderer.counts().frames, 3u);
}

TEST_F(NullRendererTest, FrameRulesAreEnforced) {
    if (!kSkyAssertsOn) GTEST_SKIP() << "asserts are compiled out (NDEBUG)";
    NullRenderer renderer;
    renderer.popClip();  // nothing pushed
    EXPECT_EQ(g_asserts, 1);

    renderer.beginFrame({100.f, 100.f}, Color4B{});
    renderer.beginFrame({100.f, 100.f}, Color4B{});  // nested frame
    EXPECT_EQ(g_asserts, 2);

    renderer.pushClip(Rect(0.f, 0.f, 10.f, 10.f));
    renderer.endFrame();  // a clip left pushed
    EXPECT_EQ(g_asserts, 3);
    EXPECT_EQ(renderer.counts().clips, 1u);
}

}  // namespace
}  // namespace sky
