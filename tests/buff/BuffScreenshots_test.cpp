// Offscreen pictures, for a person to look at, of the play screen with a
// running speed-up gauge and of the speed-up popup (with time to sell, and
// full at the cap), on a 1080 x 1920 phone.
// Skipped when SDL cannot make an offscreen target or no font is installed.
#include <gtest/gtest.h>


#include "BuffGame.h"
#include "buff/BuffTimer.h"
#include "scene/Director.h"
#include "SceneShot.h"
#include "ui/Button.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

class BuffShot : public skytest::BuffGame {
protected:
    void SetUp() override {
        const std::string why = shot.open(kWidth, kHeight);
        if (!why.empty()) GTEST_SKIP() << why;
        frame = {float(kWidth), float(kHeight)};
    }
    void take(const std::string& name) {
        ASSERT_TRUE(shot.save(name));
    }

    skytest::SceneShot shot;
};

TEST_F(BuffShot, HudWithARunningSpeedUp) {
    boot();
    buffs()->addBuff("speedUpBuff", 450);
    game->stepSeconds(0.5);
    take("hud_speed_up.png");
    // The gauge's first cell is lit: a green pixel inside the battery.
    const sky::Node* battery = part(HudView, "battery");
    ASSERT_NE(battery, nullptr);
    const sky::Vec2 firstCell = battery->convertToWorldSpace({28.f, 42.f});
    const sky::Color4B lit = shot.pixel(int(firstCell.x), kHeight - int(firstCell.y));
    EXPECT_GT(lit.g, lit.r);
    EXPECT_GT(lit.g, lit.b);
}

TEST_F(BuffShot, SpeedUpPopup) {
    boot();
    buffs()->addBuff("speedUpBuff", 450);
    game->tap(skytest::GameHarness::centreOf(part(HudView, "battery")));
    game->stepSeconds(kPopupSettle);
    take("merge_speed_popup.png");
    const sky::Color4B centre = shot.pixel(kWidth / 2 - 350, kHeight / 2);  // the panel beside the gauge
    EXPECT_GT(int(centre.r) + centre.g + centre.b, 300) << "the light panel covers the centre";
}

TEST_F(BuffShot, SpeedUpPopupAtTheCap) {
    boot();
    buffs()->addBuff("speedUpBuff", 1200);
    game->tap(skytest::GameHarness::centreOf(part(HudView, "battery")));
    game->stepSeconds(kPopupSettle);
    take("merge_speed_popup_full.png");
    auto* star = dynamic_cast<sky::Button*>(part(MergeSpeedView, "buyStarBtn"));
    ASSERT_NE(star, nullptr);
    EXPECT_FALSE(star->isEnabled());
}

}  // namespace
