// The back key (Esc) while a rewarded video plays over a popup, on the
// desktop's countdown overlay: the overlay takes the key, the popup under it
// stays, and the video watched to the end pays its popup.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../game/EventRecorder.h"
#include "GameHarness.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "game/NodeUtils.h"
#include "game/ViewBase.h"
#include "game/ViewMgr.h"
#include "gift/GiftMgr.h"
#include "platform/ADMgr.h"
#include "platform/PlatFormBridge.h"
#include "platform/StarBuyItem.h"
#include "reward/MoneyBoxMgr.h"
#include "platform/StarBuyLayer.h"
#include "platform/StarIapInfo.h"
#include "platform/desktop/DesktopPlatForm.h"
#include "scene/Director.h"
#include "store/KeyValueStore.h"

namespace {

using skytest::EventRecorder;
using skytest::GameHarness;

struct PopupCase {
    const char* name;
    int view;
    const char* videoButton;
    int doneEvent;  ///< the popup's video reward
    int pageEvent;  ///< sent after opening to pick a page; 0: none
};

void PrintTo(const PopupCase& c, std::ostream* os) {
    *os << c.name;
}

class VideoBackKey : public ::testing::TestWithParam<PopupCase> {
protected:
    void SetUp() override {
        {
            // Level 5, so the level-down popup offers its video, and coins in the
            // money box, so it offers one too. Today is claimed by the harness,
            // so no sign-in popup comes first.
            sky::KeyValueStore save;
            ASSERT_TRUE(save.open(data.path()).ok());
            save.setInt("level", 5);
            save.setString("saveMoney", "5000");
        }
        DesktopServices services;  // ready videos on the overlay
        PlatFormBridge::getInstance()->setPlatform(std::make_unique<DesktopPlatForm>(services));
        GameHarness::Options options;
        options.dataDir = data.path();
        game = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game->launch());
        game->stepSeconds(SimulatedVideo::LOAD_SECONDS + 0.1);
        ASSERT_EQ(ADMgr::getInstance()->getState(), ADMgr::Ready);
    }
    void TearDown() override {
        game.reset();
        PlatFormBridge::getInstance()->setPlatform(nullptr);
    }

    bool onScreen(int id) const {
        for (const auto& view : ViewMgr::getInstance()->getViewStack())
            if (view->getTag() == id) return true;
        return false;
    }
    /// The first visible node `name` of the view `id`.
    sky::Node* part(int id, const std::string& name) const {
        ViewBase* view = ViewMgr::getInstance()->getViewFromCache(id);
        return view ? NodeUtils::getNodeFromNode(view, name) : nullptr;
    }

    /// The video button of the store's first video row.
    static sky::Node* videoRowButton() {
        auto* store = dynamic_cast<StarBuyLayer*>(ViewMgr::getInstance()->getViewFromCache(StarBuyView));
        if (!store) return nullptr;
        for (StarBuyItem* row : store->getItems())
            if (row->getInfo().purchaseType == StarIapInfo::Video)
                return NodeUtils::getNodeFromNode(row, "videoBuyBtn");
        return nullptr;
    }

    skytest::TempDir data;
    std::unique_ptr<GameHarness> game;
};

TEST_P(VideoBackKey, TheOverlayTakesItAndThePopupIsPaid) {
    const PopupCase& c = GetParam();
    if (c.view == UFORewardView) GiftMgr::getInstance()->dropUFO();  // the popup answers a flying UFO
    if (c.view == MoneyBoxView) MoneyBoxMgr::getIntance()->save(BigNum(100));  // an empty box offers no video
    ViewMgr::getInstance()->addView(c.view);
    if (c.pageEvent) GameSubject::getInstance()->notify(nullptr, c.pageEvent, nullptr);
    game->stepSeconds(0.5);
    ASSERT_TRUE(onScreen(c.view));
    sky::Node* button = part(c.view, c.videoButton);
    if (c.view == StarBuyView) button = videoRowButton();
    ASSERT_NE(button, nullptr);
    EventRecorder heard({c.doneEvent});
    game->tap(GameHarness::centreOf(button));
    game->step();
    ASSERT_NE(game->findNode("videoOverlay"), nullptr) << "the popup's video plays";
    EXPECT_TRUE(sky::Director::instance().hasBackKeyTaker());

    game->backKey();
    game->backKey();
    game->stepSeconds(0.5);
    EXPECT_TRUE(onScreen(c.view)) << "the back key never reached the popup";
    EXPECT_NE(game->findNode("videoOverlay"), nullptr) << "the video goes on";

    game->stepSeconds(SimulatedVideo::VIDEO_SECONDS);
    EXPECT_EQ(game->findNode("videoOverlay"), nullptr);
    EXPECT_EQ(heard.ids(), (std::vector<int>{c.doneEvent})) << "the watched video pays its popup";
    EXPECT_FALSE(sky::Director::instance().hasBackKeyTaker()) << "the key is handed back";
}

INSTANTIATE_TEST_SUITE_P(
    EveryVideoPopup, VideoBackKey,
    ::testing::Values(
        PopupCase{"OffLineReward", OffLineRewardView, "adBtn", GameEvent::OffLineRewardAdDone, 0},
        PopupCase{"SignIn", SignInView, "watchVideoBtn", GameEvent::SignInAdDone, 0},
        PopupCase{"HighGift", HighGiftOpenView, "adBtn", GameEvent::HighGiftAdDone, 0},
        PopupCase{"LevelUpgradeTip", LevelUpgradeTipView, "levelRegressBtn", GameEvent::LevelUpgradeTipAdDone,
                  0},
        PopupCase{"LevelUpgrade", LevelUpgradeView, "adBtn", GameEvent::LevelUpgradeAdDone, 0},
        PopupCase{"SpeedUp", MergeSpeedView, "watchVideoBtn", GameEvent::MergeSpeedAdDone,
                  GameEvent::OpenSpeedUpPage},
        PopupCase{"AutoMerge", MergeSpeedView, "watchVideoBtn", GameEvent::MergeSpeedAdDone,
                  GameEvent::OpenAutoMergePage},
        PopupCase{"MoneyBox", MoneyBoxView, "takeOutBtn", GameEvent::MoneyBoxAdDone, 0},
        PopupCase{"TurretUpgrade", TurretUpgradeView, "adBtn", GameEvent::TurretUpgradeAdDone, 0},
        PopupCase{"StarStore", StarBuyView, "videoBuyBtn", GameEvent::StarBuyAdDone, 0},
        PopupCase{"UFOReward", UFORewardView, "buyVideoBtn", GameEvent::UFORewardAdDone, 0},
        PopupCase{"CoinBuyUpgrade", CoinBuyUpgradeView, "adBtn", GameEvent::CoinBuyUpgradeAdDone, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoBackKey, WithoutAVideoTheBackKeyClosesThePopupAsBefore) {
    ViewMgr::getInstance()->addView(MoneyBoxView);
    game->stepSeconds(0.5);
    ASSERT_TRUE(onScreen(MoneyBoxView));
    game->backKey();
    game->stepSeconds(0.5);
    EXPECT_FALSE(onScreen(MoneyBoxView));
}

}  // namespace
