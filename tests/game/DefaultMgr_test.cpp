/*
 * Feeds JSON text to DefaultMgr and checks both what its getters return and what it logs. Each
 * test that counts messages creates its LogCapture before the manager, so messages from
 * construction onwards are caught. The cases run from exact lookups through duplicates and damaged
 * input to the shipped file, the only one reached through the shared instance.
 */
#include "data/DefaultMgr.h"

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "store/FileReader.h"
#include "util/StringUtils.h"

namespace {

using skytest::LogCapture;
using sky::LogLevel;

TEST(DefaultMgr, ReadsValuesByExactName) {
    LogCapture log;
    DefaultMgr d(R"([{"attritude": "coin", "value": "500"},
                     {"attritude": "Level", "value": "9"},
                     {"attritude": "levelx", "value": "8"},
                     {"attritude": "level", "value": "3"},
                     {"attritude": "tower", "value": "1:0:2"}])");
    EXPECT_EQ(d.getCoinDefault(), "500");
    EXPECT_EQ(d.getDefaultIntValue("coin"), 500);
    EXPECT_EQ(d.getLevelDefault(), 3);  // case and length must match
    EXPECT_EQ(d.getTower(), "1:0:2");
    // A name that is absent reads as empty text or 0 and logs nothing, as the last check shows.
    EXPECT_EQ(d.getStarDefault(), "");
    EXPECT_EQ(d.getExp(), 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST(DefaultMgr, OnlyLowerCaseTrueIsTrue) {
    const struct {
        const char* value;
        bool expected;
    } cases[] = {{"true", true}, {"True", false}, {"TRUE", false}, {"1", false}, {"true ", false}, {"", false}};
    for (const auto& c : cases) {
        DefaultMgr d(std::string(R"([{"attritude": "sound", "value": ")") + c.value + R"("}])");
        EXPECT_EQ(d.getSondDefault(), c.expected) << '"' << c.value << '"';
        // The list holds only "sound", so this flag is absent, and an absent flag is false.
        EXPECT_FALSE(d.getVibratorDefault());
    }
}

TEST(DefaultMgr, FirstOfDuplicateNamesWinsAndIsToldOnce) {
    LogCapture log;
    DefaultMgr d(R"([{"attritude": "level", "value": "1"}, {"attritude": "level", "value": "5"},
                     {"attritude": "level", "value": "7"}])");
    EXPECT_EQ(d.getLevelDefault(), 1);
    EXPECT_EQ(d.getLevelDefault(), 1);
    // Two surplus entries and two lookups still make a single warning for the name.
    EXPECT_EQ(log.count(LogLevel::Warning, "level"), 1u);
}

TEST(DefaultMgr, AnEmptyNameGivenTwiceIsToldToo) {
    LogCapture log;
    DefaultMgr d(R"([{"attritude": "", "value": "1"}, {"attritude": "", "value": "2"}])");
    EXPECT_EQ(d.getValue(""), "1");
    // The message puts the name in quotes, so an empty one can be found as a bare pair of quotes.
    EXPECT_EQ(log.count(LogLevel::Warning, "\"\""), 1u);
}

TEST(DefaultMgr, BadFilesReadAsEmptyAndAreToldOnce) {
    const char* cases[] = {
        "",                                                    // missing file
        R"([{"attritude": "level", "value": "4"},])",          // trailing comma
        "// starting values\n[{\"attritude\": \"level\", \"value\": \"4\"}]",  // comment
        R"({"level": "4"})",                                   // not an array
        "[{\"attritude\": \"level\", \"value\": \"\xff\"}]",   // not UTF-8
    };
    for (const char* text : cases) {
        // A fresh capture for each text keeps the counts apart: three lookups on one bad text must
        // add up to one error.
        LogCapture log;
        DefaultMgr d(text);
        EXPECT_EQ(d.getLevelDefault(), 0) << text;
        EXPECT_EQ(d.getValue("level"), "") << text;
        EXPECT_FALSE(d.getSondDefault()) << text;
        EXPECT_EQ(log.count(LogLevel::Error), 1u) << text;
    }
}

TEST(DefaultMgr, MalformedElementsAreSkipped) {
    LogCapture log;
    // Element 0 has a number where text is needed, 1 has no value and 2 is no object. Element 3
    // still supplies the 2, and one error lists all three positions.
    DefaultMgr d(R"([{"attritude": "level", "value": 4}, {"attritude": "level"}, 7,
                     {"attritude": "level", "value": "2"}])");
    EXPECT_EQ(d.getLevelDefault(), 2);
    EXPECT_EQ(log.count(LogLevel::Error, "0, 1, 2"), 1u);
}

// The shipped file is a real first start: level 1, nothing earned yet, a few
// coins and stars, and two level-1 turrets waiting on idle slots.
TEST(DefaultMgr, ShippedDefaultsAreAPlayableStart) {
    LogCapture log;
    // The root has to be known before the shared instance is asked for, so the shipped file can be
    // found.
    sky::FileReader::shared().addRoot(SKY_SOURCE_DIR "/assets");
    const DefaultMgr& d = *DefaultMgr::getInstance();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(d.getLevelDefault(), 1);
    EXPECT_EQ(d.getExp(), 0);
    EXPECT_EQ(d.getUnLockTower(), 1);
    EXPECT_GT(d.getDefaultIntValue("coin"), 0);
    EXPECT_GT(d.getDefaultIntValue("star"), 0);
    EXPECT_EQ(d.getMoneyBox(), "0");
    EXPECT_TRUE(d.getSondDefault());
    EXPECT_TRUE(d.getVibratorDefault());

    const std::vector<int> board = Ko::StringUtils::string2intAry(d.getTower());
    // The loops below read slots 0 to 14, so a shorter board must stop the test first.
    ASSERT_EQ(board.size(), 15u);
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(board[slot], 0) << "active slot " << slot;
    int levelOnes = 0;
    for (int slot = 5; slot < 15; ++slot) {
        EXPECT_TRUE(board[slot] == 0 || board[slot] == 1) << "idle slot " << slot;
        // The comparison adds 1 for a level-1 turret and 0 for an empty slot.
        levelOnes += board[slot] == 1;
    }
    EXPECT_EQ(levelOnes, 2);
}

}  // namespace
