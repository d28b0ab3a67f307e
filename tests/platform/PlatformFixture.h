// The platform side alone: a running empty scene, a fresh save in a temporary
// folder, and a RecordingPlatform behind the bridge. No game is launched, so
// analytics read level 0. Each test has a process of its own, so the bridge and
// ADMgr singletons start fresh.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RecordingPlatform.h"
#include "TempDir.h"
#include "platform/PlatFormBridge.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "store/KeyValueStore.h"

namespace skytest {

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        sky::Director& director = sky::Director::instance();
        director.reset();
        director.runScene(sky::Scene::create());
        ASSERT_TRUE(sky::KeyValueStore::shared().open(dir.path()).ok());
        auto recording = std::make_unique<RecordingPlatform>();
        platform = recording.get();
        bridge()->setPlatform(std::move(recording));
    }
    void TearDown() override {
        bridge()->setPlatform(nullptr);
        sky::Director::instance().reset();
        sky::KeyValueStore::shared().close();
    }

    static PlatFormBridge* bridge() { return PlatFormBridge::getInstance(); }
    /// Host callbacks take effect here: queued calls run at the start of a frame.
    static void frames(int n = 1) {
        for (int i = 0; i < n; ++i) sky::Director::instance().step(1.f / 60.f);
    }
    /// Toasts on screen now.
    static int toasts() {
        int n = 0;
        for (const auto& child : sky::Director::instance().getRunningScene()->getChildren())
            if (std::string(child->typeName()) == "Toast") ++n;
        return n;
    }

    TempDir dir;
    RecordingPlatform* platform = nullptr;  // owned by the bridge
};

}  // namespace skytest
