// A running scene on a freshly reset director, stepped at 60 frames a second.
#pragma once

#include <gtest/gtest.h>

#include "scene/Director.h"
#include "scene/Scene.h"

namespace sky::testing {

class SceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        Director::instance().reset();
        scene = Scene::create();
        Director::instance().runScene(scene);
    }
    void TearDown() override { Director::instance().reset(); }

    /// Steps whole frames; returns how many ran.
    int frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().step(kFrame);
        return n;
    }
    /// Adds a fresh node to the scene.
    RefPtr<Node> addNode() {
        RefPtr<Node> n = Node::create();
        scene->addChild(n);
        return n;
    }

    RefPtr<Scene> scene;
};

}  // namespace sky::testing
