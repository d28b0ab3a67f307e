// The buff gauges and the speed-up and auto-merge popup, driven by touches:
// what the gauge shows, which page a gauge opens, and the star and video ways
// to more time.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BuffGame.h"
#include "buff/BuffTimer.h"
#include "buff/MergeSpeedLayer.h"
#include "data/TextData.h"
#include "game/GameData.h"
#include "game/GameMgr.h"
#include "game/LayerLibrary.h"
#include "platform/ADMgr.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {

// Looks gauges up by node name in the HUD and reads back what they display, cell widths and the
// two time texts, so the tests compare what the player would see.
class GaugeTest : public skytest::BuffGame {
protected:
    // The result is null when the named node is not a BuffTimer, so tests check it before reading
    // from it.
    BuffTimer* hudGauge(const char* name) const { return dynamic_cast<BuffTimer*>(part(HudView, name)); }
    std::vector<float> cells(const BuffTimer* gauge) const {
        std::vector<float> widths;
        for (int i = 0; i < BuffTimer::CELLS; ++i) widths.push_back(gauge->getCellWidth(i));
        return widths;
    }
    // The cast is unchecked: name must be that of a text node under the gauge, such as time1 for
    // the minutes or time2 for the seconds.
    static std::string text(const BuffTimer* gauge, const char* name) {
        return static_cast<const sky::Text*>(NodeUtils::getNodeFromNode(gauge, name))->getString();
    }
};

TEST_F(GaugeTest, TheGaugeFillsCellByCellAndShowsMinutesAndSeconds) {
    boot();
    BuffTimer* gauge = hudGauge("speedTimerNode");
    ASSERT_NE(gauge, nullptr);
    const float cell = 44.f;  // the width of a full cell in its layout
    struct Case {
        int secs, millis;
        std::vector<float> widths;
        const char *minutes, *seconds;
    };
    // Each cell stands for 300 seconds. At 450.5 s the first is full and the second holds the
    // remaining 150.5, so it is 44 * 150.5 / 300, about 22.07 wide. 1300 s is more than the four
    // cells hold and shows as 20:00, the same as 1200.
    const Case cases[] = {
        {450, 500, {cell, cell * 150.5f / 300, 0, 0}, "07", "30"},  // half full, and half a second
        {1300, 0, {cell, cell, cell, cell}, "20", "00"},
        {1200, 0, {cell, cell, cell, cell}, "20", "00"},
        {299, 0, {cell * 299 / 300, 0, 0, 0}, "04", "59"},
        {0, 0, {0, 0, 0, 0}, "00", "00"},
        {-1, 0, {0, 0, 0, 0}, "00", "00"},  // ignored: the last display stays
    };
    // One gauge runs through the cases in order. The -1 case depends on this: it expects the empty
    // display that the 0 case just before it left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secs);
        gauge->timerUpdate(c.secs, c.millis);
        const std::vector<float> widths = cells(gauge);
        for (int i = 0; i < BuffTimer::CELLS; ++i) EXPECT_NEAR(widths[i], c.widths[i], 0.01f) << "cell " << i;
        EXPECT_EQ(text(gauge, "time1"), c.minutes);
        EXPECT_EQ(text(gauge, "time2"), c.seconds);
    }
}

TEST_F(GaugeTest, TheHudGaugesFollowTheirBuffs) {
    // An empty board: the starting pair would merge by itself and the unlock popup would pause the game.
    stored("turrets", "0:0:0:0:0:0:0:0:0:0:0:0:0:0:0");
    boot();
    BuffTimer* speed = hudGauge("speedTimerNode");
    BuffTimer* merge = hudGauge("mergeTimerNode");
    ASSERT_TRUE(speed && merge);
    BuffMgr::getIntance()->addBuff("autoMergeBuff", 450);
    // The texts below are read without stepping a frame, so the gauge has to follow its buff at
    // once. The speed gauge staying at 00 shows that the two do not mix.
    BuffMgr::getIntance()->resume();
    EXPECT_EQ(text(merge, "time1"), "07");
    EXPECT_EQ(text(speed, "time1"), "00");
    game->stepSeconds(10.0);
    // The digits and width are worked out from the time really left, as ten stepped seconds may
    // miss 440 slightly. With 439.9 left, secs is 439 and the seconds text is "19".
    const float rest = left("autoMergeBuff");
    ASSERT_NEAR(rest, 440.f, 0.15f);
    const int secs = int(rest);
    EXPECT_EQ(text(merge, "time1"), "07");
    EXPECT_EQ(text(merge, "time2"), std::to_string(secs % 60 / 10) + std::to_string(secs % 10));
    // Only the time beyond the first cell's 300 s fills the second: with 440 s left that is 44 *
    // 140 / 300, about 20.5.
    EXPECT_NEAR(merge->getCellWidth(1), 44.f * (rest - 300.f) / 300.f, 0.01f);
    EXPECT_EQ(merge->getCellWidth(2), 0.f);
}

class MergeSpeedTest : public GaugeTest {
protected:
    MergeSpeedLayer* popup() const { return LayerLibrary::getMergeSpeedLayer(); }
    /// Taps a HUD gauge and lets the popup open.
    void tapGauge(const char* name) {
        const sky::Node* button = NodeUtils::getNodeFromNode(hudGauge(name), "battery");
        // A fatal check here ends only this helper; the calling test carries on after the failure.
        ASSERT_NE(button, nullptr);
        game->tap(skytest::GameHarness::centreOf(button));
        game->stepSeconds(kPopupSettle);
        ASSERT_TRUE(onScreen(MergeSpeedView));
    }
    std::string title() const {
        return static_cast<sky::Text*>(part(MergeSpeedView, "titleText"))->getString();
    }
    void setStars(int n) { GameMgr::getInstance()->debugSetStar(n); }
    /// Analytics events `name` that name this popup's page (3 speed-up, 4 auto-merge).
    int adEvents(const std::string& name, int trigger) const {
        int n = 0;
        // An event without an ad_trigger field reads as 0, which matches neither page.
        for (const auto& e : platform->events) n += e.name == name && e.data.value("ad_trigger", 0) == trigger;
        return n;
    }
};

TEST_F(MergeSpeedTest, EachGaugeOpensItsOwnPageWhichShowsTheTimeLeft) {
    boot();
    BuffMgr::getIntance()->addBuff("speedUpBuff", 450);
    tapGauge("speedTimerNode");
    EXPECT_EQ(popup()->getMode(), MergeSpeedLayer::SPEEDUPMODE);
    EXPECT_EQ(title(), "Speed x2");
    // Any time from 420 to 479 s shows as 07, so the moments spent opening the popup do not
    // matter.
    EXPECT_EQ(text(popup()->getGauge(), "time1"), "07");
    EXPECT_EQ(GameData::getInstance()->gameState, Paused);

    ASSERT_TRUE(tapPart(MergeSpeedView, "closeBtn"));
    game->stepSeconds(kPopupSettle);
    EXPECT_FALSE(onScreen(MergeSpeedView));
    EXPECT_EQ(GameData::getInstance()->gameState, Running);

    tapGauge("mergeTimerNode");
    EXPECT_EQ(popup()->getMode(), MergeSpeedLayer::AUTOMERGEMODE);
    EXPECT_EQ(title(), "Auto Merge");
    // No auto-merge time was added, so 00 proves that the popup's gauge switched buffs along with
    // the page.
    EXPECT_EQ(text(popup()->getGauge(), "time1"), "00");
    // The popup's own gauge opens nothing.
    game->tap(skytest::GameHarness::centreOf(NodeUtils::getNodeFromNode(popup()->getGauge(), "battery")));
    game->step();
    EXPECT_EQ(ViewMgr::getInstance()->getTopView()->getTag(), MergeSpeedView);
}

TEST_F(MergeSpeedTest, TwentyStarsBuyFiveMinutesAndFewerOpenTheStarStore) {
    boot();
    // One star short of the price of 20, so the tap must lead to the store with nothing charged or
    // logged.
    setStars(19);
    tapGauge("speedTimerNode");
    ASSERT_TRUE(tapPart(MergeSpeedView, "buyStarBtn"));
    game->stepSeconds(kPopupSettle);
    EXPECT_TRUE(onScreen(StarBuyView));
    EXPECT_FALSE(popup()->isVisible()) << "the full page covers the popup";
    EXPECT_EQ(user().getStarCount(), 19);
    EXPECT_FALSE(on("speedUpBuff"));
    EXPECT_EQ(analyticsCount("coins_used"), 0);
    ASSERT_TRUE(tapPart(StarBuyView, "backBtn"));
    game->stepSeconds(kPopupSettle);
    EXPECT_FALSE(onScreen(StarBuyView));
    EXPECT_TRUE(popup()->isVisible());

    setStars(20);
    ASSERT_TRUE(tapPart(MergeSpeedView, "buyStarBtn"));
    game->step();
    EXPECT_EQ(user().getStarCount(), 0);
    // An exact comparison works because the open popup keeps the game paused and the buff does not
    // run down.
    EXPECT_FLOAT_EQ(left("speedUpBuff"), 300.f);
    EXPECT_EQ(text(popup()->getGauge(), "time1"), "05");
    EXPECT_EQ(analyticsCount("coins_used"), 1);
    // While the popup is open the bought time waits.
    game->stepSeconds(2.0);
    EXPECT_FLOAT_EQ(left("speedUpBuff"), 300.f);

    setStars(100);
    // addBuff sets the time left and does not add to it: 300 becomes 1000, which is still below
    // the cap, so the purchase is allowed.
    BuffMgr::getIntance()->addBuff("speedUpBuff", 1000);
    ASSERT_TRUE(tapPart(MergeSpeedView, "buyStarBtn"));
    game->step();
    // 1000 + 300 would be 1300, but the time stops at 1200. The full 20 stars are still charged,
    // leaving 80.
    EXPECT_FLOAT_EQ(left("speedUpBuff"), 1200.f);
    EXPECT_EQ(text(popup()->getGauge(), "time1"), "20");
    EXPECT_EQ(user().getStarCount(), 80);
}

// One page of the popup: the gauge to tap and the buff it shows must belong together. The name
// becomes the end of the test's name.
struct CapCase {
    const char* name;
    const char* gauge;
    const char* buff;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const CapCase& c, std::ostream* os) {
    *os << c.name;
}

// Parameters come through WithParamInterface because MergeSpeedTest already derives from the test
// base class, and TestWithParam would bring in a second one.
class MergeSpeedAtTheCap : public MergeSpeedTest, public ::testing::WithParamInterface<CapCase> {
protected:
    bool enabled(const char* button) const {
        auto* b = dynamic_cast<sky::Button*>(part(MergeSpeedView, button));
        // A part that is missing or is not a Button counts as not enabled.
        return b && b->isEnabled();
    }
    std::string description() const {
        return static_cast<sky::Text*>(part(MergeSpeedView, "desText"))->getString();
    }
};

TEST_P(MergeSpeedAtTheCap, SellsNothingAndSaysTheBuffIsFull) {
    const CapCase& c = GetParam();
    boot();
    // Read before the buff is filled, to compare with the text once the buff drops below the cap
    // again.
    const std::string offer = description();
    BuffMgr::getIntance()->addBuff(c.buff, 1200);
    setStars(100);
    tapGauge(c.gauge);
    EXPECT_FALSE(enabled("buyStarBtn"));
    EXPECT_FALSE(enabled("watchVideoBtn"));
    EXPECT_EQ(description(), TextData::getInstance()->getBuffFullText());
    EXPECT_FALSE(description().empty());

    popup()->onNotify(nullptr, GameEvent::MergeSpeedAdDone, nullptr);  // no video could have started
    // With a video ready, zero shows at the end can only mean that the popup refused to start one.
    platform->ready = true;
    // tapPart succeeds on disabled buttons too; its result says nothing about whether a handler
    // ran.
    ASSERT_TRUE(tapPart(MergeSpeedView, "buyStarBtn"));
    ASSERT_TRUE(tapPart(MergeSpeedView, "watchVideoBtn"));
    // Even a tap that reaches the handlers (the buttons enabled) is refused.
    for (const char* name : {"buyStarBtn", "watchVideoBtn"}) {
        static_cast<sky::Button*>(part(MergeSpeedView, name))->setEnabled(true);
        ASSERT_TRUE(tapPart(MergeSpeedView, name));
    }
    game->step();
    EXPECT_EQ(user().getStarCount(), 100) << "nothing charged at the cap";
    EXPECT_EQ(analyticsCount("coins_used"), 0);
    EXPECT_EQ(platform->shows, 0) << "no video for a full buff";
    // The buff was added before the popup opened and may have run a little until then, hence the
    // second of slack.
    EXPECT_NEAR(left(c.buff), 1200.f, 1.f) << "and nothing added";

    BuffMgr::getIntance()->addBuff(c.buff, 1000);  // below the cap again: the page follows at once
    EXPECT_TRUE(enabled("buyStarBtn"));
    EXPECT_TRUE(enabled("watchVideoBtn"));
    EXPECT_EQ(description(), offer);
    ASSERT_TRUE(tapPart(MergeSpeedView, "buyStarBtn"));
    game->step();
    EXPECT_EQ(user().getStarCount(), 80);
    EXPECT_FLOAT_EQ(left(c.buff), 1200.f);
    EXPECT_FALSE(enabled("buyStarBtn")) << "full again";
}

INSTANTIATE_TEST_SUITE_P(BothPages, MergeSpeedAtTheCap,
                         ::testing::Values(CapCase{"SpeedUp", "speedTimerNode", "speedUpBuff"},
                                           CapCase{"AutoMerge", "mergeTimerNode", "autoMergeBuff"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MergeSpeedTest, AWatchedVideoAddsFiveMinutesAndNoVideoShowsTheTip) {
    boot();
    tapGauge("mergeTimerNode");
    const sky::Node* tip = part(MergeSpeedView, "tipBg");
    // A copy of the position, since the tip itself moves during the test.
    const sky::Vec2 rest = tip->getPosition();
    platform->ready = false;
    ASSERT_TRUE(tapPart(MergeSpeedView, "watchVideoBtn"));
    // Short enough to catch the tip while it is up; the three seconds further on let it return.
    game->stepSeconds(0.3);
    EXPECT_GT(tip->getPosition().y, rest.y + 10.f) << "the tip rises above the button";
    EXPECT_FALSE(on("autoMergeBuff"));
    EXPECT_EQ(adEvents("ad_show_failed", 4), 1);
    game->stepSeconds(3.0);
    EXPECT_NEAR(tip->getPosition().y, rest.y, 0.5f) << "and goes back";

    platform->ready = true;
    ASSERT_TRUE(tapPart(MergeSpeedView, "watchVideoBtn"));
    game->step();
    EXPECT_EQ(platform->shows, 1);
    EXPECT_EQ(adEvents("ad_show", 4), 1);
    ADMgr::getInstance()->adPlayError(1, "closed");
    game->step();
    EXPECT_FALSE(on("autoMergeBuff")) << "an unfinished video grants nothing";

    // The failed video must not block the next one: this tap starts another, and its completion
    // grants the 300 s.
    ASSERT_TRUE(tapPart(MergeSpeedView, "watchVideoBtn"));
    game->step();
    ADMgr::getInstance()->adPlayComplete();
    game->step();
    EXPECT_FLOAT_EQ(left("autoMergeBuff"), 300.f);
    EXPECT_EQ(text(popup()->getGauge(), "time1"), "05");
    EXPECT_TRUE(GameData::getInstance()->autoMergeOn);
}

}  // namespace
