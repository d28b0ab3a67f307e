// The HUD's level and shop parts: the badge, the experience bar and its
// level-up button, and the one-tap purchase.
#include <gtest/gtest.h>

#include "ProgressGame.h"
#include "game/GameMgr.h"
#include "progress/LevelMgr.h"
#include "progress/LevelModel.h"
#include "progress/ShopMgr.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {

// Level 1 needs 100 experience; level 2 asks for 100 battle power (the start board has 200).
const char* const kLevels = R"([
  {"level": 1, "upgradeExp": 100, "obstacleId": "1", "suggestionBattle": "100"},
  {"level": 2, "upgradeExp": 300, "obstacleId": "2", "rewardStar": 5, "suggestionBattle": "100"},
  {"level": 3, "upgradeExp": 500, "obstacleId": "3", "rewardStar": 5, "suggestionBattle": "1e9"}
])";

// Boots the game on the three-row level table above and finds parts of the HUD view by name.
// Values set with stored() or storedInt() must come before bootHud(), since the game starts from
// them in boot().
class HudTest : public skytest::ProgressGame {
protected:
    void bootHud() {
        config("Level.json", kLevels);
        boot();
    }
    sky::Node* hud(const std::string& name) const { return part(HudView, name); }
};

TEST_F(HudTest, TheOneTapButtonBuysTheBestLevelIntoTheFirstEmptyIdleSlot) {
    bootHud();
    EXPECT_EQ(NodeUtils::getSpriteFromNode(hud("clickTower"), "turretFlag")->getImage(),
              "res/turret/aircraft_1.png");
    EXPECT_EQ(static_cast<sky::Text*>(hud("turretCoinText"))->getString(), "$100");
    ASSERT_TRUE(tapPart(HudView, "clickTower"));
    // 800 coins less the $100 shown on the button leave 700.
    EXPECT_EQ(user().getCoin().getValueStr(), "700");
    // The start board's two turrets stand in slots 5 and 6, so the purchase lands in 7. Slots 0 to
    // 4 are empty too but are passed over, as a purchase goes to an idle slot.
    EXPECT_EQ(board()[7], 1);
    // Level 1 grows by 1.03 a purchase in the shipped catalogue.
    EXPECT_EQ(static_cast<sky::Text*>(hud("turretCoinText"))->getString(), "$103")
        << "the next one costs more";
}

TEST_F(HudTest, TheOneTapButtonIsCoveredWhileItsPriceIsOutOfReach) {
    // One coin short of the level-1 price of 100, so that adding a single coin below tests the
    // exact boundary.
    stored("coin", "99");
    bootHud();
    auto* button = static_cast<sky::Button*>(hud("clickTower"));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(hud("enabelMask")->isVisible());
    GameMgr::getInstance()->addCoin(BigNum(1));
    EXPECT_TRUE(button->isEnabled()) << "exactly the price is enough";
    EXPECT_FALSE(hud("enabelMask")->isVisible());
}

TEST_F(HudTest, TheExperienceBarFillsAndBecomesTheLevelUpButton) {
    bootHud();
    sky::Node* fill = hud("progressValue");
    EXPECT_TRUE(hud("progressBg")->isVisible());
    EXPECT_FALSE(fill->isVisible()) << "an empty bar shows its background only";
    EXPECT_FALSE(hud("gradeBtn")->isVisible());

    LevelMgr::getInstance()->addExp(40);
    // The fill can grow over the background's width less its two round end caps. At 40 of 100
    // experience it is 0.4 of that length, and the right cap moves to the same distance from the
    // left one.
    const float full =
        hud("progressBg")->getContentSize().width - 2.f * hud("leftProgressCircle")->getContentSize().width;
    EXPECT_TRUE(fill->isVisible());
    EXPECT_FLOAT_EQ(fill->getContentSize().width, 0.4f * full);
    EXPECT_FLOAT_EQ(hud("rightProgressCircle")->getPositionX(),
                    hud("leftProgressCircle")->getPositionX() + 0.4f * full);

    // 40 + 60 reaches the threshold of 100 exactly, which swaps the whole bar for the level-up
    // button.
    LevelMgr::getInstance()->addExp(60);
    EXPECT_FALSE(hud("progressBg")->isVisible());
    EXPECT_FALSE(fill->isVisible());
    ASSERT_TRUE(hud("gradeBtn")->isVisible());
    // 200 battle power against 100 recommended: the button shines and, at level 1, the tip pulses.
    EXPECT_TRUE(hud("animSp")->isVisible());
    EXPECT_GT(hud("animSp")->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(hud("tipBg")->isVisible());
    // The tip's scale changes all the time while it pulses, so the expected 0.8 holds for this
    // moment of the animation, one second in.
    game->stepSeconds(1.0);
    EXPECT_NEAR(hud("tipBg")->getScale(), 0.8f, 0.01f);

    ASSERT_TRUE(tapPart(HudView, "gradeBtn"));
    game->stepSeconds(kPopupSettle);
    EXPECT_EQ(game->topViewId(), LevelUpgradeTipView);
}

TEST_F(HudTest, AFullBarBelowTheRecommendationDoesNotShine) {
    // Level 2 needs 300 experience, so the bar is full, but the recommendation is taken from the
    // next row: level 3 asks for 1e9 against the board's 200.
    storedInt("level", 2);
    storedInt("curExepressValue", 300);
    bootHud();
    EXPECT_TRUE(hud("gradeBtn")->isVisible());
    EXPECT_FALSE(hud("animSp")->isVisible());
    EXPECT_FALSE(hud("tipBg")->isVisible());
}

TEST_F(HudTest, TheBadgeAndTheLevelTextFollowALevelUp) {
    storedInt("curExepressValue", 100);
    bootHud();
    LevelModel* badge = nullptr;
    // The badge is looked up by type among the siblings of the level text, so it must stay under
    // the same parent.
    for (const auto& child : hud("levelText")->getParent()->getChildren())
        if (auto* b = dynamic_cast<LevelModel*>(child.get())) badge = b;
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getShownLevel(), 1);
    LevelMgr::getInstance()->upgrade();
    game->stepSeconds(1.5);  // the new badge flies in from the centre first
    EXPECT_EQ(badge->getShownLevel(), 2);
    EXPECT_EQ(static_cast<sky::Text*>(hud("levelText"))->getString(), "Lv.2");
    EXPECT_TRUE(hud("progressBg")->isVisible()) << "the new level starts with an empty bar";
    EXPECT_FALSE(hud("gradeBtn")->isVisible());
}

TEST_F(HudTest, ProgressButtonOpensTheLevelTip) {
    bootHud();
    // The bar is empty here: the tip opens from the progress button without a level-up being due.
    ASSERT_TRUE(tapPart(HudView, "progressBtn"));
    game->stepSeconds(kPopupSettle);
    EXPECT_EQ(game->topViewId(), LevelUpgradeTipView);
}

}  // namespace
