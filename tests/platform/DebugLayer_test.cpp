// The debug panel, driven through touches: opened by the HUD, filled from the
// player record, each button writing its field back, the exit removing it.
#include <gtest/gtest.h>

#include <string>

#include "SettingsGame.h"
#include "data/User.h"
#include "game/GameData.h"
#include "game/NodeUtils.h"
#include "game/ViewMgr.h"
#include "ui/TextField.h"
#include "util/BigNum.h"

namespace {

// Opens the panel by touch and works its fields and buttons. Text is set directly on a field, but
// the value reaches the player record only when the matching button is pressed.
class DebugLayerTest : public skytest::SettingsGame {
protected:
    // The HUD's layout hides the button from players; the panel is a development tool.
    void openFromHud() {
        sky::Node* button = part(HudView, "debugBtn");
        ASSERT_TRUE(button);
        button->setVisible(true);
        ASSERT_TRUE(tapPart(HudView, "debugBtn"));
        // Gives the view two frames to appear before it is checked as the topmost.
        game->step(2);
        ASSERT_EQ(game->topViewId(), DebugView);
    }
    // Looks the field up in the open panel on each call, so no pointer outlives a closed panel. If
    // the panel or field is missing it records a failure and returns null, so tests that use the
    // result directly must have opened the panel first.
    sky::TextField* field(const std::string& name) const {
        ViewBase* view = ViewMgr::getInstance()->getViewFromCache(DebugView);
        sky::TextField* f = view ? NodeUtils::getTextFieldFromNode(view, name) : nullptr;
        EXPECT_TRUE(f) << name;
        return f;
    }
    /// Types `text` into the field and presses its button.
    void submit(const std::string& fieldName, const std::string& text, const std::string& button) {
        sky::TextField* f = field(fieldName);
        ASSERT_TRUE(f);
        f->setString(text);
        press(DebugView, button);
    }
};

// The values are stored before boot, so the game starts with them in its record. The coin amount
// has 30 digits, more than a 64-bit integer holds, and must appear in full.
TEST_F(DebugLayerTest, OpensOverEverythingWithTheRecordInItsFields) {
    stored("coin", "123456789012345678901234567890");
    stored("star", "4321");
    storedInt("level", 17);
    boot();
    openFromHud();
    EXPECT_EQ(ViewMgr::getInstance()->getViewFromCache(DebugView)->getLocalZOrder(), 100);
    EXPECT_EQ(field("coinTextField")->getString(), "123456789012345678901234567890");
    EXPECT_EQ(field("starTextField")->getString(), "4321");
    EXPECT_EQ(field("levelTextField")->getString(), "17");
    EXPECT_EQ(game->data().gameState, Running) << "a plain view: the battle goes on";
}

TEST_F(DebugLayerTest, EachButtonSetsItsValueAsItsConversionReadsIt) {
    boot();
    openFromHud();
    // The rows run in order on one panel and each lists all three values, so a button that touches
    // another field's value is caught. Stars are read up to the first non-digit, so "77 stars"
    // gives 77, while coins with any letter become 0. For levels each character is a decimal
    // place: "2x" is 2 * 10 + 0 = 20. A level too large ends at 50.
    const struct {
        const char* field;
        const char* button;
        const char* text;
        std::string coin;  // expected afterwards
        int64_t star;
        int level;
    } cases[] = {
        {"coinTextField", "coinBtn", "99999999999999999999", "99999999999999999999", 30, 1},
        {"coinTextField", "coinBtn", "0042", "42", 30, 1},
        {"coinTextField", "coinBtn", "12ab", "0", 30, 1},
        {"coinTextField", "coinBtn", "", "0", 30, 1},
        {"starTextField", "starBtn", "250", "0", 250, 1},
        {"starTextField", "starBtn", "77 stars", "0", 77, 1},
        {"starTextField", "starBtn", "none", "0", 0, 1},
        {"levelTextField", "levelBtn", "23", "0", 0, 23},
        {"levelTextField", "levelBtn", "2x", "0", 0, 20},   // every non-digit counts as 0
        {"levelTextField", "levelBtn", "999999999999999999999", "0", 0, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " \"" + c.text + "\"");
        submit(c.field, c.text, c.button);
        EXPECT_EQ(user().getCoin().getValueStr(), c.coin);
        EXPECT_EQ(user().getStarCount(), c.star);
        EXPECT_EQ(user().getLevel(), c.level);
    }
    // The last values must have reached the saved store as well as the record in memory.
    EXPECT_EQ(game->store().getString("coin"), "0");
    EXPECT_EQ(game->store().getInt("level"), 50);
}

TEST_F(DebugLayerTest, ReopeningRefillsTheFieldsFromTheRecord) {
    boot();
    openFromHud();
    submit("starTextField", "555", "starBtn");
    // This text is never submitted, so reopening must show the record's coins again, while the
    // submitted 555 stars stay.
    field("coinTextField")->setString("typed but never set");
    press(DebugView, "exitBtn");
    openFromHud();
    EXPECT_EQ(field("coinTextField")->getString(), user().getCoin().getValueStr());
    EXPECT_EQ(field("starTextField")->getString(), "555");
}

// The panel is opened twice in one game, so the second round also shows that it can be opened
// again after the exit button removed it.
TEST_F(DebugLayerTest, ExitAndBackKeyRemoveThePanel) {
    boot();
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "exit button");
        openFromHud();
        if (backKey) {
            game->backKey();
            // The panel's removal is checked two frames after the key.
            game->step(2);
        } else {
            press(DebugView, "exitBtn");
        }
        EXPECT_FALSE(onScreen(DebugView));
        EXPECT_EQ(game->topViewId(), TouchView);
    }
}

}  // namespace
