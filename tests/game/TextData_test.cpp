/*
 * Checks the loading of game texts from JSON: the shipped file must give a non-empty text for each
 * key, while missing or malformed entries read as empty strings and are reported through the log.
 */
#include "data/TextData.h"

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "store/FileReader.h"

namespace {

using sky::LogLevel;
using skytest::LogCapture;

TEST(TextData, ShippedTextsAreAllThere) {
    LogCapture log;
    sky::FileReader::shared().addRoot(SKY_SOURCE_DIR "/assets");
    TextData* t = TextData::getInstance();
    t->init();
    EXPECT_TRUE(log.lines().empty());
    for (const char* key : TextData::keys()) EXPECT_FALSE(t->getText(key).empty()) << key;
}

TEST(TextData, MissingKeysReadEmptyAndAreToldOnce) {
    LogCapture log;
    TextData t;
    t.initFromText(R"({"level": {"text": "Lv."}, "shopStrengthTitle": {"text": 5},
                       "shopDiscountTitle": "Discount", "shopStrengthContent": {}})");
    EXPECT_EQ(t.getLevelText(), "Lv.");
    EXPECT_EQ(t.getShopStrengthTitleText(), "");
    EXPECT_EQ(t.getShopDiscountTitleText(), "");
    EXPECT_EQ(t.getShopDiscountConentText(), "");
    // The unusable entries cost one error line between them, which names the absent
    // shopDiscountContent and leaves out the sound level entry.
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(log.count(LogLevel::Error, "shopDiscountContent"), 1u);
    EXPECT_EQ(log.count(LogLevel::Error, "level,"), 0u);
}

TEST(TextData, BeforeInitAndAfterABadFileEveryTextIsEmpty) {
    TextData fresh;
    EXPECT_EQ(fresh.getLevelText(), "");
    LogCapture log;
    TextData bad;
    // The trailing comma makes the JSON invalid, so even the complete level entry before it is
    // dropped.
    bad.initFromText(R"({"level": {"text": "Lv."},})");
    EXPECT_EQ(bad.getLevelText(), "");
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

}  // namespace
