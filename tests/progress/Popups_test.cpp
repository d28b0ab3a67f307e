// The four progress popups in the running game: what they show, where their
// buttons stand, and that every way out of them does what it must once.
#include <gtest/gtest.h>

#include <string>

#include "ProgressGame.h"
#include "battle/Turret.h"
#include "board/TowerFoot.h"
#include "board/TowerFootMgr.h"
#include "game/GameData.h"
#include "event/GameEvent.h"
#include "game/GameMgr.h"
#include "event/GameSubject.h"
#include "platform/ADMgr.h"
#include "progress/CoinBuyUpgradeLayer.h"
#include "progress/LevelMgr.h"
#include "progress/LevelModel.h"
#include "progress/PopupParts.h"
#include "progress/ShopMgr.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

namespace {

/// Fifty rows, each needing 100 experience; row L pays L stars, asks for
/// `recommended` battle power and gives L percent attack, except rows 8 and 9.
std::string levelTable(const std::string& recommended) {
    // Builds the Level.json text by hand. The opening bracket here and the closing one in the
    // return make it a single array, with row 1 first.
    std::string json = "[";
    for (int level = 1; level <= 50; ++level) {
        // Rows 8 and 9 carry values that catch careless percent texts. 0.125 is 12.5 %, which must
        // lose its fraction, and 0.29 * 100 comes out as 28.999999999999996 in a double, so a
        // plain cut to int would show 28. Other rows use level / 100 with six decimals, for
        // example "0.100000" for row 10.
        const std::string bonus = level == 8 ? "0.125" : level == 9 ? "0.29" : std::to_string(level / 100.0);
        // The comma goes before each row but the first, so none trails behind row 50. That last
        // row needs 0 experience, as there is no level above it to reach.
        json += std::string(level > 1 ? "," : "") + "{\"level\": " + std::to_string(level) +
                ", \"upgradeExp\": " + (level < 50 ? "100" : "0") + ", \"attackAdition\": " + bonus +
                ", \"obstacleId\": \"1\", \"rewardStar\": " + std::to_string(level) +
                ", \"suggestionBattle\": \"" + recommended + "\"}";
    }
    return json + "]";
}

// Adds to the booted game a known level table and ways to end a video by hand. Tests call bootAt()
// first, since the views, the user and the platform pointer do not exist before it.
class PopupTest : public skytest::ProgressGame {
protected:
    /// The start board holds two level-1 turrets: 200 battle power.
    void bootAt(int level, int exp, const std::string& recommended = "200") {
        // The table and both stored values must be in place before boot(): the launch reads the
        // save, and the table is found because its folder is searched before the shipped one.
        config("Level.json", levelTable(recommended));
        storedInt("level", level);
        storedInt("curExepressValue", exp);
        boot();
    }
    // A tap on a video button leaves the game waiting for an ending, so a test has to call this or
    // failVideo() to let the popup go on.
    void finishVideo() { ADMgr::getInstance()->adPlayComplete(); }
    void failVideo() { ADMgr::getInstance()->adPlayError(1, "closed"); }
    // The cast is not checked and callers use the result at once, so the view must be loaded and
    // the name must belong to a Text in it.
    sky::Text* text(int id, const std::string& name) { return static_cast<sky::Text*>(part(id, name)); }
    /// Where the layout puts a part of a view, before the view moves it.
    sky::Vec2 home(const std::string& file, const std::string& name) {
        // Loads a second copy of the layout, untouched by the running view. The RefPtr keeps that
        // tree alive while the position is read, and the position is returned by value, so nothing
        // points into the tree afterwards.
        sky::RefPtr<sky::Node> root = NodeUtils::readCsbNode(GameData::getInstance()->layoutFolder + file);
        return NodeUtils::getNodeFromNode(root.get(), name)->getPosition();
    }
};

// ------------------------------------------------------------ level tip (150)

TEST_F(PopupTest, AtLevelOneOnlyTheLevelUpButtonShowsAndItIsCentred) {
    // 100 experience fills the bar of row 1, so levelling up is on offer, while going down is not,
    // as no level lies below 1.
    bootAt(1, 100);
    open(LevelUpgradeTipView);
    EXPECT_FALSE(part(LevelUpgradeTipView, "levelRegressBtn")->isVisible());
    EXPECT_FALSE(part(LevelUpgradeTipView, "tipBg")->isVisible());
    ASSERT_TRUE(part(LevelUpgradeTipView, "levelUpBtn")->isVisible());
    const sky::Vec2 regress = home("layer/LevelUpgradeTipLayer.csb", "levelRegressBtn");
    const sky::Vec2 levelUp = home("layer/LevelUpgradeTipLayer.csb", "levelUpBtn");
    // The centred place keeps the x of the regress button and takes the height halfway between
    // both buttons: with y at 200 and 300 it would be 250.
    const sky::Vec2 centred{regress.x, (regress.y + levelUp.y) * 0.5f};
    EXPECT_EQ(part(LevelUpgradeTipView, "levelUpBtn")->getPosition(), centred);
}

// One state of the player and what the tip popup must make of it. When neither button shows,
// `centred` has no meaning and is not looked at.
struct ButtonCase {
    int level, exp;
    bool regress, levelUp;
    bool centred;  // the one button shown stands centred
};

TEST_F(PopupTest, TheTipButtonsFollowTheLevelAndTheBar) {
    // The game boots once for the whole table; the loop then moves the same player from case to
    // case.
    bootAt(5, 0);
    // With 100 experience per row, 0 is an empty bar and 100 a full one. Row 50 needs 0
    // experience, so even an empty bar would pass a plain "has enough" test there; the top level
    // has to be ruled out by itself.
    const ButtonCase cases[] = {{5, 0, true, false, true},
                                {5, 100, true, true, false},
                                {50, 0, true, false, true},  // the top level never shows the level-up button
                                {1, 0, false, false, false}};
    const sky::Vec2 regressHome = home("layer/LevelUpgradeTipLayer.csb", "levelRegressBtn");
    const sky::Vec2 levelUpHome = home("layer/LevelUpgradeTipLayer.csb", "levelUpBtn");
    const sky::Vec2 centred{regressHome.x, (regressHome.y + levelUpHome.y) * 0.5f};
    for (const ButtonCase& c : cases) {
        // Puts level and experience into one number for the failure text: level 5 with 100
        // experience reads 5100.
        SCOPED_TRACE(c.level * 1000 + c.exp);
        // Both values are set before the popup opens, because the expectations below are about the
        // buttons as they stand after opening.
        GameMgr::getInstance()->debugSetLevel(c.level);
        user().setCurExepressValue(c.exp);
        open(LevelUpgradeTipView);
        sky::Node* regress = part(LevelUpgradeTipView, "levelRegressBtn");
        EXPECT_EQ(regress->isVisible(), c.regress);
        EXPECT_EQ(part(LevelUpgradeTipView, "levelUpBtn")->isVisible(), c.levelUp);
        // The position matters only while the button is shown. Alone it moves to the centre; next
        // to the level-up button it stays where the layout put it.
        if (c.regress) {
            EXPECT_EQ(regress->getPosition(), c.centred ? centred : regressHome);
            EXPECT_EQ(part(LevelUpgradeTipView, "tipBg")->getPosition(), regress->getPosition())
                << "the hint hides behind it";
        }
        // The popup has to be closed and gone before the next round, so that open() brings up a
        // fresh one with the new values.
        tapPart(LevelUpgradeTipView, "closeBtn");
        game->stepSeconds(kPopupSettle);
    }
}

TEST_F(PopupTest, TheRecommendationFrameIsGreenWhenThePowerSufficesAndRedBelow) {
    // Two level-1 turrets give 200 power, so the two cases sit right at the limit: a
    // recommendation of 200 is just met and counts as enough, 201 is missed by one.
    bootAt(2, 0);
    const struct {
        const char* recommended;
        const char* frame;
        sky::Color3B colour;
    } cases[] = {{"200", "res/level_upgrade_1/frame_green.png", {0, 255, 0}},
                 {"201", "res/level_upgrade_1/frame_red.png", {255, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recommended);
        // Swaps the level table in the running game without another boot. It has to come before
        // open(), so that the popup shows the new recommendation.
        LevelMgr::getInstance()->initFromText(levelTable(c.recommended));
        open(LevelUpgradeTipView);
        // Both power panels use the same child names, so each search starts at its own panel.
        // Started at the view, it could not tell the two "scoreText" nodes apart.
        sky::Node* panel = part(LevelUpgradeTipView, "suggestionBattleNode");
        EXPECT_EQ(NodeUtils::getSpriteFromNode(panel, "levelFlag")->getImage(), c.frame);
        EXPECT_EQ(NodeUtils::getTextFromNode(panel, "scoreText")->getString(), c.recommended);
        EXPECT_EQ(NodeUtils::getTextFromNode(panel, "scoreText")->getTextColor(), c.colour);
        EXPECT_EQ(NodeUtils::getTextFromNode(panel, "scoreTextBtm")->getString(), "Recommend ATK");
        sky::Node* mine = part(LevelUpgradeTipView, "selfBattleNode");
        // The player's own panel keeps its ash frame in both cases; only the recommendation
        // changes colour.
        EXPECT_EQ(NodeUtils::getSpriteFromNode(mine, "levelFlag")->getImage(),
                  "res/level_upgrade_1/frame_ash.png");
        EXPECT_EQ(NodeUtils::getTextFromNode(mine, "scoreText")->getString(), "200");
        EXPECT_EQ(NodeUtils::getTextFromNode(mine, "scoreTextBtm")->getString(), "Current ATK");
        tapPart(LevelUpgradeTipView, "closeBtn");
        game->stepSeconds(kPopupSettle);
    }
}

TEST_F(PopupTest, ClosingTheTipNeverLeadsToTheLevelUpPopup) {
    // The bar is full on purpose: the level-up popup would be available, so closing the tip has
    // something it could wrongly lead to.
    bootAt(3, 100);
    open(LevelUpgradeTipView);
    tapPart(LevelUpgradeTipView, "closeBtn");
    game->stepSeconds(kPopupSettle);
    EXPECT_EQ(game->topViewId(), TouchView);
    open(LevelUpgradeTipView);
    // The back key must behave like the close button and also leave the battle running.
    game->backKey();
    game->stepSeconds(kPopupSettle);
    EXPECT_EQ(game->topViewId(), TouchView);
    EXPECT_EQ(GameData::getInstance()->gameState, Running);

    open(LevelUpgradeTipView);
    tapPart(LevelUpgradeTipView, "levelUpBtn");
    // The tip leaves first and the level-up popup follows when it has gone. Checking before the
    // settle time has passed proves that order; the checks after it prove that the second popup
    // does arrive.
    EXPECT_FALSE(onScreen(LevelUpgradeView)) << "not before the tip has left";
    game->stepSeconds(kPopupSettle);
    EXPECT_FALSE(onScreen(LevelUpgradeTipView));
    EXPECT_EQ(game->topViewId(), LevelUpgradeView);
}

TEST_F(PopupTest, AFinishedRegressVideoGoesDownALevelAndAFailedOneDoesNot) {
    bootAt(3, 40);
    // Without a ready video the tap would bring out the hint instead of a video, and there would
    // be nothing to finish or fail.
    platform->ready = true;
    open(LevelUpgradeTipView);
    tapPart(LevelUpgradeTipView, "levelRegressBtn");
    EXPECT_EQ(platform->shows, 1);
    // A failed video still closes the popup, but the level stays at 3.
    failVideo();
    game->stepSeconds(kPopupSettle);
    EXPECT_EQ(user().getLevel(), 3);
    EXPECT_EQ(game->topViewId(), TouchView);

    open(LevelUpgradeTipView);
    tapPart(LevelUpgradeTipView, "levelRegressBtn");
    // Going down also empties the bar: the 40 experience held at level 3 do not carry over to
    // level 2.
    finishVideo();
    game->stepSeconds(kPopupSettle);
    EXPECT_EQ(user().getLevel(), 2);
    EXPECT_EQ(user().getCurExepressValue(), 0);
    EXPECT_EQ(game->topViewId(), TouchView) << "going down never leads to the level-up popup";
}

// ------------------------------------------------------------ level up (151)

TEST_F(PopupTest, TheLevelUpPopupShowsTheNextLevelAndPaysItsStarsOnceOrTwice) {
    // The popup describes the level to come, so a player at 7 sees row 8 of the table: its bonus
    // of 0.125 and its 8 stars.
    bootAt(7, 100);
    open(LevelUpgradeView);
    EXPECT_EQ(text(LevelUpgradeView, "levelText")->getString(), "Level 8");
    EXPECT_EQ(text(LevelUpgradeView, "attackAditionMul")->getString(), "12%")
        << "12.5 % without its fraction";
    EXPECT_EQ(text(LevelUpgradeView, "starMul")->getString(), "+8");
    // Taken before any claim; the later sums are all measured from this count.
    const int64_t stars = user().getStarCount();
    tapPart(LevelUpgradeView, "claimBtn");
    // Checked without letting time pass: the claim raises the level and pays at the tap, not when
    // the popup has left.
    EXPECT_EQ(user().getLevel(), 8);
    EXPECT_EQ(user().getStarCount(), stars + 8);
    game->stepSeconds(kPopupSettle);
    EXPECT_FALSE(onScreen(LevelUpgradeView));

    // Fills the bar again for the step from 8 to 9. Row 9 pays 9 stars and the video doubles them,
    // hence the 18 added to the earlier 8.
    user().setCurExepressValue(100);
    platform->ready = true;
    open(LevelUpgradeView);
    EXPECT_EQ(text(LevelUpgradeView, "attackAditionMul")->getString(), "29%") << "0.29 is held just below it";
    tapPart(LevelUpgradeView, "adBtn");
    EXPECT_EQ(user().getLevel(), 8) << "not before the video has ended";
    finishVideo();
    EXPECT_EQ(user().getLevel(), 9);
    EXPECT_EQ(user().getStarCount(), stars + 8 + 18);
    game->stepSeconds(kPopupSettle);

    // Third round, with a video that fails: no level is gained, yet the popup closes.
    user().setCurExepressValue(100);
    open(LevelUpgradeView);
    tapPart(LevelUpgradeView, "adBtn");
    failVideo();
    game->stepSeconds(kPopupSettle);
    EXPECT_EQ(user().getLevel(), 9);
    EXPECT_FALSE(onScreen(LevelUpgradeView));
}

TEST_F(PopupTest, TheBadgesShowTheirLevelsBandByBand) {
    // Levels 10 and 11 lie on either side of a band edge, so the two badges must differ in
    // background as well as in number.
    bootAt(10, 0);
    open(LevelUpgradeView);
    std::vector<LevelModel*> badges;
    // The badges are picked out by type among the other children. Their order is the child order,
    // with the present level first and the next one second.
    for (const auto& child : part(LevelUpgradeView, "animNode")->getChildren())
        if (auto* badge = dynamic_cast<LevelModel*>(child.get())) badges.push_back(badge);
    ASSERT_EQ(badges.size(), 2u);
    EXPECT_EQ(badges[0]->getShownLevel(), 10);
    EXPECT_EQ(badges[0]->getShownBackground(), 2);
    EXPECT_EQ(badges[1]->getShownLevel(), 11);
    EXPECT_EQ(badges[1]->getShownBackground(), 3);
    EXPECT_EQ(NodeUtils::getTextAtlasFromNode(badges[1], "number")->getString(), "11");
}

// ---------------------------------------------------------- unlock (165)

enum class Way { Claim, BackKey, VideoDone, VideoFailed };

// The name becomes the suffix of the generated test, so it must be unique within a suite and hold
// letters, digits or underscores only.
struct UnlockCase {
    const char* name;
    Way way;
    int stars;  // paid by the popup
};

// GoogleTest finds this by argument lookup and prints the name in failures instead of the raw
// bytes of the struct.
void PrintTo(const UnlockCase& c, std::ostream* os) {
    *os << c.name;
}

class UnlockTest : public PopupTest, public ::testing::WithParamInterface<UnlockCase> {
protected:
    // Takes one way out and returns without waiting, so that a caller can still look at the popup
    // while it leaves. Both video ways need platform->ready set beforehand. The claim way takes
    // its button name from the caller, as the popups name theirs differently.
    void leave(int view, Way way, const char* closeButton) {
        switch (way) {
            case Way::Claim:
                tapPart(view, closeButton);
                break;
            case Way::BackKey:
                game->backKey();
                break;
            case Way::VideoDone:
                tapPart(view, "adBtn");
                finishVideo();
                break;
            case Way::VideoFailed:
                tapPart(view, "adBtn");
                failVideo();
                break;
        }
    }
    /// Drags the turret of slot `from` onto slot `to` through the touch layer.
    void drag(int from, int to) {
        // Slots are indexed as in board(). Their origins are turned into world coordinates, which
        // is what queued touches are given in.
        const auto& slots = TowerFootMgr::getInstance()->getAllTowerFoot();
        const sky::Vec2 a = slots[from]->convertToWorldSpace({0.f, 0.f});
        const sky::Vec2 b = slots[to]->convertToWorldSpace({0.f, 0.f});
        sky::Director& director = sky::Director::instance();
        // Touches wait in a queue until a frame runs. Press, movement and release each get a frame
        // of their own, and the movement passes the halfway point, so the layer sees a drag rather
        // than a jump.
        director.queueTouch({sky::TouchPhase::Began, a});
        game->step();
        director.queueTouch({sky::TouchPhase::Moved, (a + b) * 0.5f});
        director.queueTouch({sky::TouchPhase::Moved, b});
        game->step();
        director.queueTouch({sky::TouchPhase::Ended, b});
        game->step();
    }
};

TEST_P(UnlockTest, TheNewTurretAppearsWithItsEffectOnlyOnceThePopupHasLeft) {
    const UnlockCase& c = GetParam();
    bootAt(1, 0);
    platform->ready = true;
    // Merging two level-1 turrets makes the player's first level-2 turret, and that new top level
    // is what opens the popup.
    drag(5, 6);  // the two starting level-1 turrets
    TowerFoot* slot = TowerFootMgr::getInstance()->getAllTowerFoot()[6];
    ASSERT_NE(slot->getTurret(), nullptr);
    // The saved board holds the merged turret at once. Only its picture and effect are held back
    // until the popup is gone.
    EXPECT_EQ(board()[6], 2);
    EXPECT_EQ(user().getUnLockTowerTopLevel(), 2);
    EXPECT_EQ(game->topViewId(), TurretUpgradeView);
    game->stepSeconds(kPopupSettle);
    EXPECT_EQ(text(TurretUpgradeView, "levelUpgradeText")->getString(), "Level 2");
    EXPECT_EQ(
        NodeUtils::getSpriteFromNode(part(TurretUpgradeView, "animNode"), "turretUpgradeFlag")->getImage(),
        "res/turret/aircraft_2.png");
    EXPECT_FALSE(slot->getTurret()->isVisible());
    EXPECT_TRUE(slot->hasDeferredMerge());

    // Counted after the merge, so the difference at the end is what leaving the popup paid.
    const int64_t stars = user().getStarCount();
    leave(TurretUpgradeView, c.way, "claimBtn");
    // Five frames are too few for the popup to finish leaving, which catches an effect started by
    // the tap instead of by the end of the popup.
    game->step(5);
    EXPECT_FALSE(slot->getTurret()->isVisible()) << "still hidden while the popup leaves";
    EXPECT_TRUE(slot->hasDeferredMerge());
    game->stepSeconds(kPopupSettle);
    EXPECT_FALSE(onScreen(TurretUpgradeView));
    EXPECT_FALSE(slot->hasDeferredMerge()) << "the merge effect has started";
    // Gives the merge effect time to run; the turret is shown again by the end of it.
    game->stepSeconds(0.5);
    EXPECT_TRUE(slot->getTurret()->isVisible());
    EXPECT_EQ(user().getStarCount() - stars, c.stars);
}

// Only a finished video pays here; the other three ways must still reveal the turret but add no
// stars.
INSTANTIATE_TEST_SUITE_P(EveryWayOut, UnlockTest,
                         ::testing::Values(UnlockCase{"claim", Way::Claim, 0},
                                           UnlockCase{"backKey", Way::BackKey, 0},
                                           UnlockCase{"videoDone", Way::VideoDone, 2},
                                           UnlockCase{"videoFailed", Way::VideoFailed, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------ coin-buy upgrade (195)

TEST_F(PopupTest, TheCoinBuyPopupOffersOneOrTwoLevelsMoreAboutHalfTheTimeEach) {
    bootAt(1, 0);
    open(CoinBuyUpgradeView);
    int oneMore = 0, twoMore = 0;
    constexpr int kDraws = 400;
    // Each notify makes the open popup draw a new offer for a bought level 5, so 400 draws need no
    // purchases.
    for (int i = 0; i < kDraws; ++i) {
        int bought = 5;
        GameSubject::getInstance()->notify(nullptr, GameEvent::CoinBuyUpgradeOffer, &bought);
        const auto* popup =
            static_cast<CoinBuyUpgradeLayer*>(ViewMgr::getInstance()->getViewFromCache(CoinBuyUpgradeView));
        const int offered = popup->getOfferedLevel();
        // A comparison counts as 0 or 1, so each draw raises at most one counter. The sum checked
        // after the loop then proves that nothing but 6 or 7 was offered.
        oneMore += offered == 6;
        twoMore += offered == 7;
        ASSERT_EQ(NodeUtils::getSpriteFromNode(popup, "rightTurret")->getImage(),
                  PopupParts::aircraftImage(offered));
    }
    EXPECT_EQ(oneMore + twoMore, kDraws);
    // The limit is 160 of 400. A fair draw gives 200 on average with a standard deviation of 10,
    // so it lies four deviations away and chance will hardly ever fail the test.
    EXPECT_GT(oneMore, kDraws * 0.4);
    EXPECT_GT(twoMore, kDraws * 0.4);
    EXPECT_EQ(NodeUtils::getSpriteFromNode(part(CoinBuyUpgradeView, "animNode"), "leftTurret")->getImage(),
              "res/turret/aircraft_5.png");
}

// A type of its own gives these tests their own suite and cases while they keep leave() and
// bootAt().
class CoinBuyTest : public UnlockTest {};

TEST_P(CoinBuyTest, EveryWayOutPlacesExactlyOneTurret) {
    const UnlockCase& c = GetParam();
    // Fifteen empty slots instead of the two starting turrets, so that each turret counted later
    // was bought here.
    stored("turrets", "0:0:0:0:0:0:0:0:0:0:0:0:0:0:0");
    stored("coin", "100000");
    bootAt(1, 0);
    platform->ready = true;
    // The tenth purchase is held back and turned into the offer, so only nine turrets stand on the
    // board although six slots are still free.
    for (int i = 0; i < 10; ++i) ShopMgr::getInstance()->userBuyTurret(1);
    ASSERT_EQ(turretCount(), 9);
    game->stepSeconds(kPopupSettle);
    ASSERT_EQ(game->topViewId(), CoinBuyUpgradeView);
    const auto* popup =
        static_cast<CoinBuyUpgradeLayer*>(ViewMgr::getInstance()->getViewFromCache(CoinBuyUpgradeView));
    // Read while the popup is up, because the board can be compared only after it has gone.
    const int offered = popup->getOfferedLevel();
    leave(CoinBuyUpgradeView, c.way, "closeBtn");
    failVideo();  // a late second ending changes nothing
    game->stepSeconds(kPopupSettle);
    EXPECT_FALSE(onScreen(CoinBuyUpgradeView));
    EXPECT_EQ(turretCount(), 10);
    // The held-back turret lands in the last slot, at the offered level after a finished video and
    // at the bought level 1 otherwise. A pending level of -1 means nothing is left to place.
    EXPECT_EQ(board()[14], c.way == Way::VideoDone ? offered : 1);
    EXPECT_EQ(ShopMgr::getInstance()->getPendingLevel(), -1);
    EXPECT_EQ(ShopMgr::getInstance()->getTurretBuyCount(1), 11) << "the upgrade is not counted as a purchase";
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, CoinBuyTest,
                         ::testing::Values(UnlockCase{"close", Way::Claim, 0},
                                           UnlockCase{"backKey", Way::BackKey, 0},
                                           UnlockCase{"videoDone", Way::VideoDone, 0},
                                           UnlockCase{"videoFailed", Way::VideoFailed, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --------------------------------------------------- no video ready, anywhere

struct VideoButton {
    const char* name;
    int view;
    const char* button;
};

void PrintTo(const VideoButton& v, std::ostream* os) {
    *os << v.name;
}

class NoVideoTest : public PopupTest, public ::testing::WithParamInterface<VideoButton> {};

// platform->ready is not set here, so the tap finds no video. Level 3 with a full bar lets both
// tip buttons show, which keeps the regress button at its own place.
TEST_P(NoVideoTest, TheHintSlidesOutAboveTheVideoButtonAndBack) {
    const VideoButton& v = GetParam();
    bootAt(3, 100);
    open(v.view);
    int level = 3;
    // These two popups get their content from an event, not from opening. The event carries a
    // pointer to `level`, which stays alive through the call.
    if (v.view == TurretUpgradeView)
        GameSubject::getInstance()->notify(nullptr, GameEvent::TurretUnlockShow, &level);
    if (v.view == CoinBuyUpgradeView)
        GameSubject::getInstance()->notify(nullptr, GameEvent::CoinBuyUpgradeOffer, &level);
    sky::Node* tip = part(v.view, "tipBg");
    sky::Node* button = part(v.view, v.button);
    ASSERT_TRUE(tip && button);
    // Copied before the tap, as the place the hint must start from and come back to.
    const sky::Vec2 rest = button->getPosition();
    EXPECT_EQ(tip->getPosition(), rest);
    tapPart(v.view, v.button);
    EXPECT_TRUE(onScreen(v.view)) << "no video: the popup stays";
    game->stepSeconds(0.6);
    // Half of both heights puts the hint edge to edge above the button when both are anchored at
    // their centres: heights of 60 and 100 give 80, and the hint's lower edge is at 80 - 30 = 50,
    // the button's top.
    const float rise = (tip->getBoundingBox().size.height + button->getBoundingBox().size.height) * 0.5f;
    EXPECT_FLOAT_EQ(tip->getPositionX(), rest.x);
    EXPECT_NEAR(tip->getPositionY(), rest.y + rise, 0.01f);
    // By 2.2 seconds after the tap the hint has stayed, slid back and come to rest exactly behind
    // the button.
    game->stepSeconds(1.6);
    EXPECT_EQ(tip->getPosition(), rest);
    EXPECT_EQ(platform->shows, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryVideoButton, NoVideoTest,
                         ::testing::Values(VideoButton{"levelTip", LevelUpgradeTipView, "levelRegressBtn"},
                                           VideoButton{"levelUp", LevelUpgradeView, "adBtn"},
                                           VideoButton{"unlock", TurretUpgradeView, "adBtn"},
                                           VideoButton{"coinBuy", CoinBuyUpgradeView, "adBtn"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
