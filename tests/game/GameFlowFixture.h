// The game controller and view manager on the game scene (run() starts it),
// with a fresh save in a temporary folder and the shipped configuration,
// stepped at 60 frames a second. Test views stand in for the game's layers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "data/User.h"
#include "game/GameData.h"
#include "game/GameMgr.h"
#include "game/GameScene.h"
#include "game/LayerLibrary.h"
#include "game/PopViewBase.h"
#include "game/ViewMgr.h"
#include "scene/Director.h"
#include "signin/DaySignInMgr.h"
#include "store/FileReader.h"
#include "store/KeyValueStore.h"
#include "ui/Layout.h"
#include "util/DateUtils.h"

namespace skytest {

/// A plain layer that counts its enters and exits (a base layer or a full page).
class TestView : public ViewBase {
public:
    TestView(int id, int z) {
        setTag(id);
        setLocalZOrder(z);
    }
    bool init() { return true; }
    void enter() override { ++enters; }
    void exit() override { ++exits; }
    void onNotify(void*, int, void*) override {}
    using ViewBase::setBackAction;

    int enters = 0;
    int exits = 0;
};

/// A popup over a hand-built layout: "animNode" holding a panel and the
/// full-screen "topSwallowTouch". Every hook is written to `journal`.
class TestPopup : public PopViewBase {
public:
    TestPopup(int id, int type, std::vector<std::string>* journal) : m_type(type), m_journal(journal) {
        setTag(id);
        setLocalZOrder(20);
        sky::RefPtr<sky::Node> root = sky::Node::create();
        sky::RefPtr<sky::Node> anim = sky::Node::create();
        anim->setName(ANIMNODE);
        root->addChild(anim);
        sky::RefPtr<sky::Layout> swallow = sky::Layout::create(getContentSize());
        swallow->setName(TOPSWALLOWTOUCH);
        swallow->setTouchEnabled(true);
        swallow->setVisible(false);
        root->addChild(swallow, 100);
        addChild(root);
        setCsbNode(root.get());
    }

    void enter() override {
        log("enter");
        enterAction(m_type, point);
    }
    void exit() override { log("exit"); }
    void onNotify(void*, int, void*) override {}
    void enterActionOver() override {
        log("enterActionOver");
        PopViewBase::enterActionOver();
    }
    void exitActionOver() override {
        log("exitActionOver");
        PopViewBase::exitActionOver();
    }
    void close() { exitAction(m_type, point); }
    using PopViewBase::setBackAction;

    sky::Node* anim() const { return getCsbNode()->getChildByName(ANIMNODE); }
    sky::Node* swallow() const { return getCsbNode()->getChildByName(TOPSWALLOWTOUCH); }

    sky::Vec2 point{300.f, 500.f};

private:
    void log(const std::string& what) {
        const bool swallowing = swallow() && swallow()->isVisible();
        m_journal->push_back(what + (swallowing ? " (swallowing)" : ""));
    }

    int m_type;
    std::vector<std::string>* m_journal;
};

class GameFlowTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        sky::Director::instance().reset();
        sky::FileReader::shared().addRoot(SKY_SOURCE_DIR "/assets");
        ASSERT_TRUE(sky::KeyValueStore::shared().open(dir.path()).ok());
        // Today claimed: the daily sign-in popup would otherwise open at start.
        sky::KeyValueStore::shared().setString(DaySignInMgr::DATEKEY, Ko::DateUtils::getSysCurTimeByStr());
        GameMgr::getInstance()->init();
        scene = GameScene::createScene();
    }
    /// Runs the game scene: the controller opens the first screens and starts play.
    void run() { sky::Director::instance().runScene(scene); }
    void TearDown() override {
        sky::Director::instance().reset();
        sky::KeyValueStore::shared().close();
    }

    /// Steps whole frames.
    void frames(int n) {
        for (int i = 0; i < n; ++i) sky::Director::instance().step(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    template <class T, class... A>
    T* registerView(A&&... args) {
        sky::RefPtr<T> view = sky::make<T>(std::forward<A>(args)...);
        ViewMgr::getInstance()->registeView(view.get());
        return view.get();
    }

    int topId() const {
        ViewBase* top = ViewMgr::getInstance()->getTopView();
        return top ? top->getTag() : -1;
    }
    int state() const { return GameData::getInstance()->gameState; }
    User& user() { return *GameMgr::getInstance()->getUser(); }

    TempDir dir;
    sky::RefPtr<GameScene> scene;
    /// What the test popups did, in order; outlives the scene, which they log to when it ends.
    std::vector<std::string> journal;
};

}  // namespace skytest
