// The frame-statistics overlay: what it reports and when it draws.
#include "render/FrameStats.h"

#include <gtest/gtest.h>

#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "render/NullRenderer.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace sky {
namespace {

TEST(FrameStatsTest, ReportsAveragesOverHalfASecond) {
    FrameStats stats;
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(Node::create());
    scene->addChild(Node::create());
    EXPECT_EQ(stats.text(scene.get()), "0.0 fps  0.00 ms  nodes 3");  // nothing measured yet

    for (int i = 0; i < 31; ++i) stats.addFrame(1.0 / 60.0, 0.002);  // just past half a second
    EXPECT_EQ(stats.text(scene.get()), "60.0 fps  2.00 ms  nodes 3");
    // The shown figures hold until the next half second is complete.
    for (int i = 0; i < 11; ++i) stats.addFrame(1.0 / 20.0, 0.010);
    EXPECT_EQ(stats.text(scene.get()), "20.0 fps  10.00 ms  nodes 3");
    stats.addFrame(1.0 / 20.0, 0.010);
    EXPECT_EQ(stats.text(scene.get()), "20.0 fps  10.00 ms  nodes 3");

    EXPECT_EQ(stats.text(nullptr), "20.0 fps  10.00 ms  nodes 0");

    // With a physics world, its bodies are counted too.
    scene->addSystem(std::make_unique<PhysicsWorld>());
    Director::instance().runScene(scene);
    for (int i = 0; i < 2; ++i) {
        RefPtr<Node> ball = Node::create();
        BodyDef def;
        def.shape = Shape::circle(10.f);
        ball->setPhysicsBody(PhysicsBody::create(def));
        scene->addChild(ball);
    }
    EXPECT_EQ(stats.text(scene.get()), "20.0 fps  10.00 ms  nodes 5  bodies 2");
    Director::instance().reset();
}

TEST(FrameStatsTest, DrawsOnlyWhenVisible) {
    FrameStats stats;
    NullRenderer renderer;
    renderer.beginFrame({1080.f, 1920.f}, Color4B{});
    stats.draw(renderer, {1080.f, 1920.f}, nullptr);
    EXPECT_EQ(renderer.counts().texts + renderer.counts().rects, 0u);
    stats.setVisible(true);
    stats.draw(renderer, {1080.f, 1920.f}, nullptr);
    renderer.endFrame();
    EXPECT_EQ(renderer.counts().texts, 1u);
    EXPECT_EQ(renderer.counts().rects, 1u);
}

}  // namespace
}  // namespace sky
