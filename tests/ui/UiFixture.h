// A running scene with the touch dispatcher installed, stepped at 60 frames a
// second, and helpers that send touches the way the host does (queued, then
// handed over in the next frame's input stage).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/TouchDispatcher.h"
#include "ui/Widget.h"

namespace sky::testing {

class UiFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        Director::instance().reset();
        scene = Scene::create();
        Director::instance().runScene(scene);
        dispatcher.install();
    }
    void TearDown() override {
        dispatcher.uninstall();
        Director::instance().reset();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().step(kFrame);
    }
    /// One touch event, delivered in the next frame.
    void touch(TouchPhase phase, Vec2 at) {
        Director::instance().queueTouch({phase, at});
        frames(1);
    }
    void tap(Vec2 at) {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }
    /// Began at `from`, `steps` moves in equal parts (one per frame) to `to`, ended there.
    void drag(Vec2 from, Vec2 to, int steps) {
        touch(TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i)
            touch(TouchPhase::Moved, from + (to - from) * (float(i) / float(steps)));
        touch(TouchPhase::Ended, to);
    }

    /// The design-space centre of a node's content.
    static Vec2 centreOf(const Node& n) {
        Size s = n.getContentSize();
        return n.convertToWorldSpace({s.width * 0.5f, s.height * 0.5f});
    }

    /// Records every phase and click of `w` as "name:began", ..., "name:click".
    void listen(Widget& w) {
        std::string name = w.getName();
        w.setTouchListener([this, name](Widget*, TouchPhase phase) {
            static const char* names[] = {"began", "moved", "ended", "cancelled"};
            log.push_back(name + ":" + names[static_cast<int>(phase)]);
        });
        w.setClickListener([this, name](Widget*) { log.push_back(name + ":click"); });
    }

    RefPtr<Scene> scene;
    TouchDispatcher dispatcher;
    std::vector<std::string> log;
};

}  // namespace sky::testing
