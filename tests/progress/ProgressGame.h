// The whole game booted headless for the level and shop tests, with what a
// test needs to set first: stored values (written into the save before the
// launch reads it) and replaced configuration files (found before the
// shipped ones). The platform records analytics and answers "is a video
// ready" as the test says; tests finish videos by calling ADMgr as the
// platform bridge does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../platform/RecordingPlatform.h"
#include "GameHarness.h"
#include "TempDir.h"
#include "board/TowerFootMgr.h"
#include "data/User.h"
#include "game/NodeUtils.h"
#include "game/ViewBase.h"
#include "game/ViewMgr.h"
#include "platform/PlatFormBridge.h"
#include "store/FileReader.h"
#include "store/KeyValueStore.h"

namespace skytest {

class ProgressGame : public ::testing::Test {
protected:
    static constexpr double kPopupSettle = 0.4;  ///< seconds: a popup's animation and a frame to spare

    void TearDown() override {
        game.reset();
        PlatFormBridge::getInstance()->setPlatform(nullptr);
    }

    /// Before boot(): a stored text or integer, as an earlier run left it.
    void stored(const std::string& key, const std::string& text) {
        sky::KeyValueStore save;
        ASSERT_TRUE(save.open(data.path()).ok());
        save.setString(key, text);
    }
    void storedInt(const std::string& key, int value) {
        sky::KeyValueStore save;
        ASSERT_TRUE(save.open(data.path()).ok());
        save.setInt(key, value);
    }
    /// Before boot(): "config/<file>" reads `json` instead of the shipped file.
    void config(const std::string& file, const std::string& json) {
        std::filesystem::create_directories(assets.path() + "/config");
        std::ofstream(assets.path() + "/config/" + file) << json;
    }

    /// Launches the game; every popup it opens at start has settled afterwards.
    void boot() {
        auto recording = std::make_unique<RecordingPlatform>();
        platform = recording.get();
        PlatFormBridge::getInstance()->setPlatform(std::move(recording));
        GameHarness::Options options;
        options.dataDir = data.path();
        options.frame = frame;
        game = std::make_unique<GameHarness>(options);
        sky::FileReader& files = sky::FileReader::shared();
        files.clearRoots();
        files.addRoot(assets.path());
        files.addRoot(SKY_ASSET_DIR);
        ASSERT_TRUE(game->launch());
        game->stepSeconds(kPopupSettle);
    }

    User& user() const { return game->user(); }

    /// The part `name` of the view `id`, or null.
    sky::Node* part(int id, const std::string& name) const {
        ViewBase* view = ViewMgr::getInstance()->getViewFromCache(id);
        return view ? NodeUtils::getNodeFromNode(view, name) : nullptr;
    }
    /// Taps the centre of a view's part; false without it.
    bool tapPart(int id, const std::string& name) {
        const sky::Node* node = part(id, name);
        if (!node) return false;
        game->tap(GameHarness::centreOf(node));
        return true;
    }
    /// Opens a view and lets its opening animation end.
    void open(int id) {
        ViewMgr::getInstance()->addView(id);
        game->stepSeconds(kPopupSettle);
    }
    bool onScreen(int id) const {
        for (const auto& view : ViewMgr::getInstance()->getViewStack())
            if (view->getTag() == id) return true;
        return false;
    }

    /// Turret levels on the board, slot by slot (0 = empty), as saved.
    std::vector<int> board() const { return user().getTurrets(); }
    int turretCount() const {
        int n = 0;
        for (int level : board()) n += level != 0;
        return n;
    }
    /// Names of the analytics events sent so far.
    std::vector<std::string> analytics() const { return platform->eventNames(); }
    int analyticsCount(const std::string& name) const {
        int n = 0;
        for (const std::string& e : analytics()) n += e == name;
        return n;
    }

    /// Device pixels of the screen the game boots on.
    sky::Size frame{1080.f, 1920.f};
    TempDir data;
    TempDir assets;
    RecordingPlatform* platform = nullptr;  // owned by the bridge
    std::unique_ptr<GameHarness> game;
};

}  // namespace skytest
