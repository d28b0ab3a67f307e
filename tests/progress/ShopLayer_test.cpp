// The shop page in the running game, opened from the HUD's store button and
// driven by touches: what each row shows for the offers and privileges, how
// the rows follow the coins while the page is open, and that leaving the page
// brings the battle back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ProgressGame.h"
#include "game/GameData.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "platform/ADMgr.h"
#include "progress/ShopFlighetModel.h"
#include "progress/ShopLayer.h"
#include "progress/ShopMgr.h"
#include "progress/ShopPrivilegeModel.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

namespace {

// Reads the shop's rows through the nodes they draw. Rows share their child names, so each helper
// searches below one row and not below the page.
class ShopPage : public skytest::ProgressGame {
protected:
    /// Boots and opens the shop the way a player does.
    void bootAndOpen() {
        // Stored values must be set before this call. A failed ASSERT in here leaves only this
        // helper, and the test body runs on.
        boot();
        ASSERT_TRUE(game->tapNode("storeBtn"));
        game->step(2);
        ASSERT_EQ(game->topViewId(), ShopView);
    }
    // Valid only while the shop is loaded: the cached view is cast without a check, and the row
    // helpers go straight through it.
    ShopLayer* shop() const { return static_cast<ShopLayer*>(ViewMgr::getInstance()->getViewFromCache(ShopView)); }
    ShopFlighetModel* turretRow(int level) const { return shop()->getFlighetItem(level); }
    ShopPrivilegeModel* privilegeRow(PrivilegeType type, int level) const {
        return shop()->getPrivilegeItem(type, level);
    }
    static std::string text(const sky::Node* row, const char* name) {
        return NodeUtils::getTextFromNode(row, name)->getString();
    }
    // Turret and privilege rows both name their button "buyBtn", so one helper serves both lists.
    static sky::Button* button(const sky::Node* row) { return NodeUtils::getButtonFromNode(row, "buyBtn"); }
    static bool shown(const sky::Node* row, const char* name) { return NodeUtils::getNodeFromNode(row, name)->isVisible(); }
    static std::string image(const sky::Node* row, const char* name) {
        return NodeUtils::getSpriteFromNode(row, name)->getImage();
    }
    void expectPrivilegeRows(int discountOwned, int strengthOwned);
    // Asks the cache and not the view stack, since a battle view stays loaded while the shop hides
    // it.
    bool battleShown(int id) const { return ViewMgr::getInstance()->getViewFromCache(id)->isVisible(); }
};

TEST_F(ShopPage, WithTopLevelTwelveEveryRowShowsHowItCanBeHad) {
    // The top level decides how each row can be had. With 12 reached, levels 1 to 7 cost coins, 8
    // a video, 9 and 10 stars; 11 and 12 are known but not for sale, and 13 upwards are still
    // locked.
    storedInt("unLockTowerTopLevel", 12);
    stored("coin", "1000000000000");
    bootAndOpen();
    const ShopMgr* mgr = ShopMgr::getInstance();
    for (int level = 1; level <= 50; ++level) {
        SCOPED_TRACE(level);
        const ShopFlighetModel* row = turretRow(level);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(text(row, "levelText"), "Level " + std::to_string(level));
        const std::string price = text(row, "price");
        const sky::Button* buy = button(row);
        if (level <= 7) {
            EXPECT_EQ(row->getMode(), FlighetMode::Coin);
            // The price is computed by the same manager the row uses, so the test follows the
            // shipped table and checks the text form, not a fixed sum.
            EXPECT_EQ(price, "$" + BigNum::simpleToTwoStepsWithUnit(mgr->calculateTurretCoinByBuyCount(level)));
            EXPECT_FALSE(shown(row, "flag"));
            EXPECT_EQ(buy->getNormalImage(), "res/shop/button_xxyellow.png");
        } else if (level == 8) {
            EXPECT_EQ(row->getMode(), FlighetMode::AD);
            EXPECT_EQ(price, "Free");
            EXPECT_EQ(image(row, "flag"), "res/shop/small_video.png");
            EXPECT_EQ(buy->getNormalImage(), "res/shop/button_xxpurple.png");
        } else if (level <= 10) {
            EXPECT_EQ(row->getMode(), FlighetMode::Star);
            EXPECT_EQ(price, std::to_string(mgr->calculateTurretStarByBuyCount(level)));
            EXPECT_EQ(image(row, "flag"), "res/shop/small_stars.png");
            EXPECT_EQ(buy->getNormalImage(), "res/shop/button_xxblue.png");
        } else {
            // Both modes look alike on the button and price; the turret picture below tells them
            // apart, as 11 and 12 show their own and later rows show aircraft_0.
            EXPECT_EQ(row->getMode(), level <= 12 ? FlighetMode::CanntBuy : FlighetMode::Locked);
            EXPECT_EQ(price, "????");
            EXPECT_EQ(image(row, "flag"), "res/shop/small_lock.png");
            EXPECT_EQ(buy->getNormalImage(), "res/shop/button_xxash.png");
        }
        // Being enabled follows the mode and, for coin rows, the coins, which are plentiful here.
        EXPECT_EQ(buy->isEnabled(), level <= 10);
        EXPECT_FALSE(shown(row, "unableMask")) << "nothing here is unaffordable";
        EXPECT_EQ(image(row, "turretFlag"),
                  level <= 12 ? "res/turret/aircraft_" + std::to_string(level) + ".png" : "res/turret/aircraft_0.png");
    }
    // Level 1 heads the list, level 50 closes it at the bottom.
    EXPECT_EQ(turretRow(50)->getPositionY(), 0.f);
    // Positions grow upwards, so a lower level must have the larger y. The loop ends at 49 because
    // each row is compared with the one after it.
    for (int level = 1; level < 50; ++level) EXPECT_GT(turretRow(level)->getPositionY(), turretRow(level + 1)->getPositionY());
}

TEST_F(ShopPage, TheBarsMeasureTheRowAgainstTheCatalogueBest) {
    boot();
    open(ShopView);
    // Level 50 serves as the catalogue best and must fill its bar; level 1 must stay below that.
    const sky::Node* weakest = turretRow(1);
    const sky::Node* strongest = turretRow(50);
    const float weak = NodeUtils::getNodeFromNode(weakest, "atkRect")->getContentSize().width;
    const float full = NodeUtils::getNodeFromNode(strongest, "atkRect")->getContentSize().width;
    const sky::Node* track = NodeUtils::getNodeFromNode(strongest, "ATKProgress");
    const sky::Node* cap = NodeUtils::getNodeFromNode(strongest, "atkLeftCircle");
    // A full bar is the track less its two round ends, cut to a whole number: a track of 200.5
    // with ends of 10 gives 180.
    EXPECT_EQ(full, static_cast<int>(track->getContentSize().width - 2 * cap->getContentSize().width));
    EXPECT_LT(weak, full);
    const sky::Node* right = NodeUtils::getNodeFromNode(strongest, "atkRightCircle");
    // The right end starts one unit before the bar stops, so that no gap shows between them.
    EXPECT_EQ(right->getPositionX(), cap->getPositionX() + full - 1.f);
    EXPECT_GT(NodeUtils::getNodeFromNode(strongest, "speedRect")->getContentSize().width, 0.f);
}

TEST_F(ShopPage, AnUnaffordableCoinRowIsMaskedUntilTheCoinsArrive) {
    storedInt("unLockTowerTopLevel", 12);
    // With no coins the first row is in coin mode but cannot be paid, the one state in which a
    // turret row shows its mask.
    stored("coin", "0");
    bootAndOpen();
    ShopFlighetModel* row = turretRow(1);
    EXPECT_FALSE(button(row)->isEnabled());
    EXPECT_TRUE(shown(row, "unableMask"));
    const sky::Node* mask = NodeUtils::getNodeFromNode(row, "unableMask");
    // The cover inside the mask has to match its size, or part of the button would stay bright.
    EXPECT_EQ(NodeUtils::getNodeFromNode(row, "maskBg")->getContentSize(), mask->getContentSize());

    // Holding exactly the price is enough. No frame is run before the checks, so the row must
    // react to the change of coins itself.
    user().setCoin(row->getInfo().price);  // exactly enough
    EXPECT_TRUE(button(row)->isEnabled());
    EXPECT_FALSE(shown(row, "unableMask"));
    EXPECT_EQ(turretRow(8)->getMode(), FlighetMode::AD) << "only the coin rows follow the coins";
}

TEST_F(ShopPage, TappingACoinRowBuysThatTurretAndRaisesItsPrice) {
    storedInt("unLockTowerTopLevel", 12);
    stored("coin", "1000000000");
    bootAndOpen();
    // The player needs a free slot and enough coins; both hold here, so the purchase shows as one
    // more turret on the board.
    const int before = turretCount();
    const std::string oldPrice = text(turretRow(1), "price");
    // Row 1 heads the list and is in view without scrolling, so its button can be hit by a real
    // touch.
    game->tap(skytest::GameHarness::centreOf(button(turretRow(1))));
    game->step(2);
    EXPECT_EQ(turretCount(), before + 1);
    // The price depends on how often the level was bought, so one purchase must change the text
    // while the page stays open.
    EXPECT_NE(text(turretRow(1), "price"), oldPrice) << "6010 refreshed the coin rows";
    EXPECT_EQ(game->topViewId(), ShopView);
}

TEST_F(ShopPage, AFinishedShopVideoPlacesTheFreeLevel) {
    storedInt("unLockTowerTopLevel", 12);
    bootAndOpen();
    // Set after booting, because the platform object is created by boot().
    platform->ready = true;
    // With top level 12, level 8 is the row paid by video. Calling the manager avoids scrolling to
    // a row that may be out of view.
    ShopMgr::getInstance()->userBuyTurret(8);  // what the row's button does
    ADMgr::getInstance()->adPlayComplete();
    game->step(2);
    const std::vector<int> slots = board();
    // Exactly one: the ending of the video must place the turret once, and report one purchase.
    EXPECT_EQ(std::count(slots.begin(), slots.end(), 8), 1);
    EXPECT_EQ(analyticsCount("aircraft_purchase"), 1);
}

/// Every privilege row against the owned levels: owned rows show "Owned", the
/// next one its price and an enabled button, the rest a lock.
void ShopPage::expectPrivilegeRows(int discountOwned, int strengthOwned) {
    // Both types follow the same rule with their own owned level. With 3 owned, rows 1 to 3 read
    // "Owned", row 4 shows a price and can be bought, and rows 5 to 9 are locked.
    for (PrivilegeType type : {PrivilegeType::Discount, PrivilegeType::Strength}) {
        const int owned = type == PrivilegeType::Discount ? discountOwned : strengthOwned;
        for (int level = 1; level <= 9; ++level) {
            SCOPED_TRACE(std::to_string(int(type)) + " level " + std::to_string(level));
            const ShopPrivilegeModel* row = privilegeRow(type, level);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(text(row, "levelText"), "(Lv." + std::to_string(level) + ")");
            // Levels are bought in order, so at most one row per type is enabled. With 9 owned it
            // would be row 10, which does not exist, and none is.
            EXPECT_EQ(button(row)->isEnabled(), level == owned + 1);
            EXPECT_EQ(shown(row, "lockSp"), level > owned + 1);
            EXPECT_EQ(shown(row, "price"), level <= owned + 1);
            EXPECT_FALSE(shown(row, "priceFlag"));
            // Holds only if the caller stored enough coins for the next level; otherwise that row
            // would be masked and disabled.
            EXPECT_FALSE(shown(row, "unableMask"));
            if (level <= owned) {
                EXPECT_EQ(text(row, "price"), "Owned");
                EXPECT_EQ(button(row)->getNormalImage(), "res/shop/button_xxblack.png");
            } else if (level == owned + 1) {
                // Privilege prices use the one-step number form, unlike the coin rows of the
                // turret list, which use the two-step form.
                EXPECT_EQ(text(row, "price"), "$" + BigNum::simpleToOneStepWithUnit(row->getInfo().price));
                EXPECT_EQ(button(row)->getNormalImage(), "res/shop/button_xxyellow.png");
            } else {
                EXPECT_EQ(button(row)->getNormalImage(), "res/shop/button_xxash.png");
            }
        }
    }
}

TEST_F(ShopPage, WithDiscountThreeOwnedTheFourthIsTheOneToBuy) {
    // The save keeps both types in one text, as name and owned level joined by a colon and parted
    // by a semicolon.
    stored("privilege", "discount:3;strength:0");
    stored("coin", "1" + std::string(30, '0'));  // rich enough for any level
    bootAndOpen();
    expectPrivilegeRows(3, 0);
}

// The upper end of the range: no next level is left to offer, however rich the player is.
TEST_F(ShopPage, WithLevelNineOwnedNothingOfThatTypeIsBuyable) {
    stored("privilege", "discount:9;strength:9");
    stored("coin", "1" + std::string(30, '0'));
    bootAndOpen();
    expectPrivilegeRows(9, 9);
    // A change of coins refreshes the rows. The second pass makes sure that this does not wake up
    // a button on a list already bought out.
    user().setCoin(BigNum("1" + std::string(31, '0')));
    expectPrivilegeRows(9, 9);
}

TEST_F(ShopPage, TheNextPrivilegeIsMaskedUntilItIsAffordable) {
    stored("coin", "0");
    bootAndOpen();
    // Nothing is owned here, so level 1 is the next to buy and the one row of its type that can
    // carry the mask.
    const ShopPrivilegeModel* next = privilegeRow(PrivilegeType::Strength, 1);
    EXPECT_FALSE(button(next)->isEnabled());
    EXPECT_TRUE(shown(next, "unableMask"));
    // Sets exactly the price, to show that equality is enough for a privilege as well.
    user().setCoin(next->getInfo().price);
    EXPECT_TRUE(button(next)->isEnabled());
    EXPECT_FALSE(shown(next, "unableMask"));
}

TEST_F(ShopPage, PrivilegeTextsComeFromTheTable) {
    boot();
    open(ShopView);
    const ShopMgr* mgr = ShopMgr::getInstance();
    const ShopPrivilegeModel* strength = privilegeRow(PrivilegeType::Strength, 2);
    const ShopPrivilegeModel* discount = privilegeRow(PrivilegeType::Discount, 2);
    // The small addition guards the cut to int. A stored 0.29 times 100 is 28.999999999999996 and
    // would become 28; with 0.001 added it becomes 29.
    const std::string sp = std::to_string(int(mgr->getPrivilegeValue(PrivilegeType::Strength, 2) * 100 + 1e-3)) + "%";
    const std::string dp = std::to_string(int(mgr->getPrivilegeValue(PrivilegeType::Discount, 2) * 100 + 1e-3)) + "%";
    EXPECT_EQ(text(strength, "namText"), "Strength");
    EXPECT_EQ(text(discount, "namText"), "Discount");
    EXPECT_EQ(text(strength, "mulText"), sp);
    EXPECT_EQ(text(strength, "desText"), sp + " more attack for every turret");
    EXPECT_EQ(text(discount, "desText"), "Coin prices of every turret lowered by " + dp);
    EXPECT_EQ(image(strength, "flagSp"), "res/shop/atk.png");
    EXPECT_EQ(image(discount, "flagSp"), "res/shop/price_reduction.png");
    // The discount row of level 1 heads the list, the strength row of 9 closes it.
    EXPECT_EQ(privilegeRow(PrivilegeType::Strength, 9)->getPositionY(), 0.f);
    // Both types share one list, with all that is known of their order taken from its ends and
    // from this pair of first rows.
    EXPECT_GT(privilegeRow(PrivilegeType::Discount, 1)->getPositionY(),
              privilegeRow(PrivilegeType::Strength, 1)->getPositionY());
}

TEST_F(ShopPage, BuyingTheNextPrivilegeMovesTheRowsOn) {
    stored("coin", "1000000000");
    bootAndOpen();
    // The privilege list is hidden when the shop opens, so the tab has to be switched before its
    // button can be touched.
    ASSERT_TRUE(tapPart(ShopView, "privilegeBtn"));
    game->tap(skytest::GameHarness::centreOf(button(privilegeRow(PrivilegeType::Discount, 1))));
    game->step(2);
    // The purchase must reach the manager as well as the page: row 1 turns to "Owned" and row 2
    // takes over as the one to buy.
    EXPECT_EQ(ShopMgr::getInstance()->getOwnedPrivilegeLevel(PrivilegeType::Discount), 1);
    EXPECT_EQ(text(privilegeRow(PrivilegeType::Discount, 1), "price"), "Owned");
    EXPECT_TRUE(button(privilegeRow(PrivilegeType::Discount, 2))->isEnabled());
}

TEST_F(ShopPage, TheTabsSwapTheListsAndTheMarker) {
    bootAndOpen();
    const sky::Node* list = part(ShopView, "FlighetList");
    const sky::Node* privileges = part(ShopView, "PrivilegeList");
    const sky::Node* marker = part(ShopView, "bg");
    // The turret tab is the one shown on opening; the checks up to the first tap fix that starting
    // state.
    EXPECT_EQ(shop()->getShownTab(), ShopLayer::FLIGHETTAB);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(privileges->isVisible());
    EXPECT_EQ(marker->getScaleX(), 1.f);

    ASSERT_TRUE(tapPart(ShopView, "privilegeBtn"));
    EXPECT_EQ(shop()->getShownTab(), ShopLayer::PRIVILEGETAB);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(privileges->isVisible());
    // One picture marks both tabs: it is mirrored by a negative x scale instead of being moved or
    // replaced.
    EXPECT_EQ(marker->getScaleX(), -1.f);

    // Scrolled down, the turret list comes back at its top.
    auto* turrets = static_cast<sky::ScrollView*>(part(ShopView, "FlighetList"));
    // The list is scrolled while it is hidden, so the tap on its tab is what has to bring the
    // offset back to 0.
    turrets->jumpToBottom();
    ASSERT_TRUE(tapPart(ShopView, "flighetBtn"));
    EXPECT_EQ(shop()->getShownTab(), ShopLayer::FLIGHETTAB);
    EXPECT_EQ(marker->getScaleX(), 1.f);
    EXPECT_EQ(turrets->getScrollOffset(), 0.f);
}

TEST_F(ShopPage, WhileOpenTheBattleIsPausedAndHiddenAndBackBringsItBack) {
    boot();
    // Makes sure the battle was running beforehand, so that the pause seen next is the work of the
    // shop.
    ASSERT_EQ(game->data().gameState, Running);
    ASSERT_TRUE(game->tapNode("storeBtn"));
    game->step(2);
    EXPECT_EQ(game->data().gameState, Paused);
    // The three battle views are hidden but stay loaded; battleShown() could not ask them
    // otherwise.
    for (int id : {HudView, PhysicsView, TouchView}) EXPECT_FALSE(battleShown(id)) << id;
    EXPECT_TRUE(battleShown(ShopView));

    ASSERT_TRUE(tapPart(ShopView, "backBtn"));
    game->step(2);
    // Leaving removes the shop from the stack, makes the touch layer the top view again and undoes
    // both the hiding and the pause.
    EXPECT_FALSE(onScreen(ShopView));
    EXPECT_EQ(game->topViewId(), TouchView);
    EXPECT_EQ(game->data().gameState, Running);
    for (int id : {HudView, PhysicsView, TouchView}) EXPECT_TRUE(battleShown(id)) << id;
}

TEST_F(ShopPage, APageClosingOverTheShopLeavesTheBattleHidden) {
    bootAndOpen();
    // What the star store does when it opens over the shop and is left again.
    GameSubject::getInstance()->notify(nullptr, GameEvent::FullPageOpened, nullptr);
    EXPECT_FALSE(battleShown(ShopView));
    GameSubject::getInstance()->notify(nullptr, GameEvent::FullPageClosed, nullptr);
    EXPECT_TRUE(battleShown(ShopView));
    // Closing the upper page uncovers only the one below. The shop is still open, so the battle
    // must stay hidden and paused until the shop itself is left.
    for (int id : {HudView, PhysicsView, TouchView}) EXPECT_FALSE(battleShown(id)) << id;
    EXPECT_EQ(game->data().gameState, Paused);
}

TEST_F(ShopPage, TheStarCounterFollowsTheStars) {
    bootAndOpen();
    user().setStarCount(1234567);
    // The remainder is dropped and not rounded: 1,234,567 shows as 1,234K, where rounding would
    // give 1,235K.
    EXPECT_EQ(NodeUtils::getTextFromNode(shop(), "starText")->getString(), "1,234K");
}

// The coins being spent stand beside the stars, and long counts shrink instead of reaching
// the coin icon.
TEST_F(ShopPage, TheCoinCounterFollowsTheCoins) {
    bootAndOpen();
    const sky::Text* coins = NodeUtils::getTextFromNode(shop(), "coinText");
    ASSERT_NE(coins, nullptr);
    // The counter must be right on opening, before any change of coins has been announced.
    EXPECT_EQ(coins->getString(), "$" + BigNum::simpleToTwoStepsWithUnit(user().getCoin()));
    user().setCoin(BigNum("123456000000000"));
    // 123,456,000,000,000 is 123,456 times a thousand million, which is the B unit, so six digits
    // stay in front of it and make a long text.
    EXPECT_EQ(coins->getString(), "$123,456B");
    const sky::Node* icon = NodeUtils::getNodeFromNode(shop(), "coinIcon");
    // A bounding box is given in the coordinates of the node's parent. Applying each parent's
    // world transform brings both boxes into one space, where their edges can be compared.
    const sky::Rect iconBox = icon->getParent()->nodeToWorldTransform().apply(icon->getBoundingBox());
    const sky::Rect textBox = coins->getParent()->nodeToWorldTransform().apply(coins->getBoundingBox());
    EXPECT_GT(textBox.minX(), iconBox.maxX());
}

// A price the player cannot pay: the cover takes the button's own picture and size (as round
// as the button), and the price stays above it with a dark rim, in both lists.
TEST_F(ShopPage, UnaffordablePricesStayReadableUnderACoverOfTheButtonsShape) {
    storedInt("unLockTowerTopLevel", 12);
    stored("coin", "0");
    bootAndOpen();
    // One unaffordable row from each list. The privilege list is not on show, but the rows can
    // still be checked, as isVisible() tells of the node's own flag and not of its parents.
    const sky::Node* rows[] = {turretRow(1), privilegeRow(PrivilegeType::Strength, 1)};
    for (const sky::Node* row : rows) {
        const sky::Button* buy = button(row);
        ASSERT_FALSE(buy->isEnabled());
        const sky::Node* mask = NodeUtils::getNodeFromNode(row, "unableMask");
        ASSERT_TRUE(mask->isVisible());
        const auto* cover = NodeUtils::getImageViewFromNode(row, "maskBg");
        ASSERT_NE(cover, nullptr);
        // Compared with the picture the button shows now, in its disabled state, and not with its
        // normal one.
        EXPECT_EQ(cover->getImage(), buy->getCurrentImage()) << "a square cover over a round button";
        EXPECT_EQ(cover->getContentSize(), buy->getContentSize());
        const sky::Text* price = NodeUtils::getTextFromNode(row, "price");
        // A higher local order draws the price after the mask, so the cover darkens the button and
        // leaves the text bright.
        EXPECT_GT(price->getLocalZOrder(), mask->getLocalZOrder()) << "the cover dims the price";
        EXPECT_GT(price->getOutlineWidth(), 0.f);
    }
}

}  // namespace
