// The desktop platform behind the bridge, on a running empty scene with the
// touch pipeline installed, a fresh save and analytics in a temporary folder.
// No game is launched; ADMgr drives the services as the game would.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/ADMgr.h"
#include "platform/PlatFormBridge.h"
#include "platform/desktop/DesktopPlatForm.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "store/KeyValueStore.h"
#include "ui/TouchDispatcher.h"

namespace skytest {

class DesktopTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        sky::Director& director = sky::Director::instance();
        director.reset();
        director.runScene(sky::Scene::create());
        touches.install(director);
        ASSERT_TRUE(sky::KeyValueStore::shared().open(dir.path()).ok());
    }
    void TearDown() override {
        PlatFormBridge::getInstance()->setPlatform(nullptr);
        touches.uninstall();
        sky::Director::instance().reset();
        sky::KeyValueStore::shared().close();
    }

    DesktopPlatForm* install(AdsBehaviour ads, StoreBehaviour store = StoreBehaviour::Ok,
                             bool overlay = false) {
        DesktopServices services;
        services.ads = ads;
        services.store = store;
        services.overlay = overlay;
        services.dataDir = dir.path();
        auto desktop = std::make_unique<DesktopPlatForm>(services);
        DesktopPlatForm* raw = desktop.get();
        PlatFormBridge::getInstance()->setPlatform(std::move(desktop));
        return raw;
    }

    static void seconds(float s) {
        for (int i = static_cast<int>(s / kFrame + 0.5f); i > 0; --i) sky::Director::instance().step(kFrame);
    }
    static void tap(sky::Vec2 point) {
        sky::Director& director = sky::Director::instance();
        director.queueTouch({sky::TouchPhase::Began, point});
        director.queueTouch({sky::TouchPhase::Ended, point});
        director.step(kFrame);
    }
    static ADMgr* ads() { return ADMgr::getInstance(); }

    /// The analytics file, one line per element.
    std::vector<std::string> analyticsLines() const {
        std::ifstream in(dir.path() + "/analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    TempDir dir;
    sky::TouchDispatcher touches;
};

}  // namespace skytest
