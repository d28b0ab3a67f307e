/*
 * Checks how experience, level changes, star rewards, the attack bonus and the obstacle set work
 * together in LevelMgr. The LevelTest cases put a small level table and stored save values in
 * place, boot the game on them, then call the manager and read the outcome from the user data,
 * GameData, ObstacleFac and the analytics counts. The last test boots nothing: it parses the
 * shipped Level.json and Obstacle.json and checks each level row against its neighbours and its
 * obstacle set.
 */
#include "progress/LevelMgr.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "../game/EventRecorder.h"
#include "ProgressGame.h"
#include "battle/ObstacleFac.h"
#include "event/GameEvent.h"
#include "game/GameData.h"
#include "game/GameMgr.h"
#include "progress/LevelUpgradeTipMgr.h"
#include "util/StringUtils.h"

namespace {

using skytest::EventRecorder;

// Rows 3 (no "upgradeExp") and 4 (no row at all) are the damaged cases.
const char* const kLevels = R"([
  {"id": "a", "level": 1, "upgradeExp": 100, "attackAdition": 0, "obstacleId": "1", "rewardStar": 0, "suggestionBattle": "100"},
  {"id": "b", "level": 2, "upgradeExp": 200, "attackAdition": 0.1, "obstacleId": "2", "rewardStar": 4, "suggestionBattle": "2.5e3"},
  {"id": "c", "level": 3, "attackAdition": 0.25, "obstacleId": "3", "rewardStar": 6, "suggestionBattle": "9000"},
  {"id": "g", "level": 7, "upgradeExp": 300, "attackAdition": 0.12, "obstacleId": "7", "rewardStar": 3},
  {"id": "h", "level": 8, "upgradeExp": 400, "attackAdition": 0.125, "obstacleId": "8", "rewardStar": 5},
  {"id": "x", "level": 49, "upgradeExp": 500, "obstacleId": "49", "rewardStar": 9, "suggestionBattle": "9e18"},
  {"id": "y", "level": 50, "attackAdition": 0.98, "obstacleId": "50", "rewardStar": 10, "suggestionBattle": "1.5e19"}
])";

class LevelTest : public skytest::ProgressGame {
protected:
    // Level and experience go in as stored values before boot(), so a test can start in the middle
    // of a level without earning its way there.
    void bootAt(int level, int exp = 0) {
        config("Level.json", kLevels);
        storedInt("level", level);
        storedInt("curExepressValue", exp);
        boot();
    }
    LevelMgr& levels() { return *LevelMgr::getInstance(); }
};

TEST_F(LevelTest, ExperienceStopsAtTheThresholdAndSaysSoOnce) {
    bootAt(1, 95);
    EventRecorder heard({GameEvent::ExpChanged});
    levels().addExp(10);
    EXPECT_EQ(user().getCurExepressValue(), 100) << "not 105: nothing carries over";
    EXPECT_TRUE(levels().isReadyToUpgrade());
    EXPECT_FLOAT_EQ(levels().getExpPercent(), 1.f);
    levels().addExp(10);
    // A negative amount must not reopen a full bar either: the value stays at 100 and no second
    // ExpChanged is sent.
    levels().addExp(-5);
    EXPECT_EQ(user().getCurExepressValue(), 100);
    EXPECT_EQ(heard.ids().size(), 1u) << "a full bar sends nothing more";
}

TEST_F(LevelTest, BelowTheThresholdKillsAddUp) {
    bootAt(2, 0);
    levels().addExp(50);
    // The negative amount is dropped, not subtracted: 50 + 30 gives 80, where subtracting would
    // leave 60.
    levels().addExp(-20);
    levels().addExp(30);
    EXPECT_EQ(user().getCurExepressValue(), 80);
    EXPECT_FALSE(levels().isReadyToUpgrade());
    // 80 of level 2's 200 is 0.4.
    EXPECT_FLOAT_EQ(levels().getExpPercent(), 0.4f);
}

// A row without "upgradeExp", a level without a row and the last level all
// have no threshold: the bar reads empty instead of dividing by zero.
TEST_F(LevelTest, NoThresholdReadsAsAnEmptyBar) {
    bootAt(1);
    for (int level : {3, 4, 50}) {
        SCOPED_TRACE(level);
        GameMgr::getInstance()->debugSetLevel(level);
        // The experience is set above zero so that a reading of 0 can only come from the missing
        // threshold.
        user().setCurExepressValue(7);
        EXPECT_EQ(levels().getExpPercent(), 0.f);
    }
}

TEST_F(LevelTest, LevellingUpPaysTheNewLevelsStarsOnceByClaimAndTwiceByVideo) {
    // Level 8's row has rewardStar 5, so a claim is worth 5 and a video 10.
    const struct {
        bool video;
        int stars;
    } ways[] = {{false, 5}, {true, 10}};
    bootAt(7, 300);
    for (const auto& way : ways) {
        SCOPED_TRACE(way.video);
        // Puts the second pass back on level 7. The loop does not refill the experience, which the
        // first upgrade left at 0.
        GameMgr::getInstance()->debugSetLevel(7);
        const int64_t before = user().getStarCount();
        if (way.video)
            levels().userUpgradeByAD();
        else
            levels().userUpgradeByClaim();
        // The way of payment is chosen first and upgrade() follows. The stars are measured across
        // both calls, so the test does not fix which of them pays.
        levels().upgrade();
        EXPECT_EQ(user().getLevel(), 8);
        EXPECT_EQ(user().getCurExepressValue(), 0);
        EXPECT_EQ(user().getStarCount() - before, way.stars);
    }
    // Both passes are counted together: one level_up and one coins_gotton for each.
    EXPECT_EQ(analyticsCount("level_up"), 2);
    EXPECT_EQ(analyticsCount("coins_gotton"), 2);
}

// A damaged table must never take stars on a level-up, nor overflow the
// doubled reward: a negative reward pays nothing, a huge one saturates.
TEST_F(LevelTest, ADamagedRewardNeverTakesStarsNorOverflows) {
    config("Level.json", R"([{"rewardStar": 7}, {"level": 1, "upgradeExp": -3, "rewardStar": 0},
        {"level": 2, "upgradeExp": 10, "rewardStar": 2147483647}, {"level": 3, "rewardStar": -5}])");
    storedInt("level", 1);
    boot();
    EXPECT_EQ(levels().getCurInfo().upgradeExp, 0) << "a negative threshold reads as none";
    EXPECT_EQ(levels().getInfoByLevel(0).rewardStar, 0) << "the row without a level is no level's row";
    // Doubling 2147483647 would give 4294967294, so the payment stops at the int maximum; -5 pays
    // 0. The second round carries on from level 2, where the first one ended.
    const struct {
        int level;
        int64_t stars;
    } ups[] = {{2, 2147483647}, {3, 0}};
    for (const auto& up : ups) {
        SCOPED_TRACE(up.level);
        const int64_t before = user().getStarCount();
        levels().userUpgradeByAD();
        levels().upgrade();
        EXPECT_EQ(user().getLevel(), up.level);
        EXPECT_EQ(user().getStarCount() - before, up.stars);
    }
}

TEST_F(LevelTest, NoUpgradeAtTheTopAndNoDemotionAtTheBottom) {
    bootAt(50);
    const int64_t stars = user().getStarCount();
    // Even with the video's double reward chosen, upgrade() at level 50 must neither move the
    // level nor pay.
    levels().userUpgradeByAD();
    levels().upgrade();
    EXPECT_EQ(user().getLevel(), 50);
    EXPECT_EQ(user().getStarCount(), stars);
    GameMgr::getInstance()->debugSetLevel(1);
    levels().demotion();
    EXPECT_EQ(user().getLevel(), 1);
    EXPECT_EQ(analyticsCount("level_up") + analyticsCount("level_down"), 0);
}

TEST_F(LevelTest, TheAttackBonusAndObstacleSetFollowEveryLevelChange) {
    bootAt(2);
    EXPECT_FLOAT_EQ(GameData::getInstance()->attackAddition, 0.1f);
    EXPECT_EQ(ObstacleFac::getIntance()->getConfigId(), "2");
    // The experience is 0 here, so upgrade() itself does not wait for a full bar.
    levels().upgrade();
    EXPECT_FLOAT_EQ(GameData::getInstance()->attackAddition, 0.25f);
    EXPECT_EQ(ObstacleFac::getIntance()->getConfigId(), "3");
    // Level 3's bonus of 0.25 is added on top of the base: 1000 * 1.25 = 1250.
    EXPECT_EQ(GameMgr::getInstance()->calculateAttack(BigNum(1000)).getValueStr(), "1250");
    // Taken after the level-up, so that level 3's own reward stays out of the comparison.
    const int64_t stars = user().getStarCount();
    levels().demotion();
    EXPECT_EQ(user().getLevel(), 2);
    EXPECT_EQ(user().getStarCount(), stars) << "going down pays and takes nothing";
    EXPECT_FLOAT_EQ(GameData::getInstance()->attackAddition, 0.1f);
    EXPECT_EQ(ObstacleFac::getIntance()->getConfigId(), "2");
    EXPECT_EQ(analyticsCount("level_down"), 1);
}

TEST_F(LevelTest, ALevelWithoutARowKeepsThePreviousValues) {
    bootAt(3);
    GameMgr::getInstance()->debugSetLevel(4);
    EXPECT_FLOAT_EQ(GameData::getInstance()->attackAddition, 0.25f);
    EXPECT_EQ(ObstacleFac::getIntance()->getConfigId(), "3");
    // Asking for the missing row directly gives zeros, while the values in force stay those of
    // level 3.
    EXPECT_EQ(levels().getInfoByLevel(4).rewardStar, 0);
    EXPECT_EQ(levels().getInfoByLevel(4).suggestionBattle.getValueStr(), "0");
}

TEST_F(LevelTest, TheRecommendationIsTheNextLevelsUpToTheTop) {
    bootAt(1);
    // Level 1 shows level 2's "2.5e3", written out as 2500.
    EXPECT_EQ(LevelUpgradeTipMgr::getInstance()->getSuggestionBattlePower().getValueStr(), "2500");
    // Level 49 looks ahead to row 50, and level 50, with no next row, uses its own. Their 1.5e19
    // is beyond a signed 64-bit integer, so the value has to stay a BigNum.
    for (int level : {49, 50}) {
        GameMgr::getInstance()->debugSetLevel(level);
        EXPECT_EQ(LevelUpgradeTipMgr::getInstance()->getSuggestionBattlePower().getValueStr(),
                  "15000000000000000000");
    }
}

// The shipped table: every level has its row, every threshold below the top
// is reachable, and every set and box it names exists.
TEST(ShippedLevelTable, FiftyRowsThatFitTheObstacleSets) {
    // A file that cannot be opened gives empty text and a null document, which the IsArray()
    // checks below then catch.
    auto read = [](const char* file) {
        std::ifstream in(std::string(SKY_SOURCE_DIR) + "/assets/config/" + file);
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document doc;
        doc.Parse(text.str().c_str());
        return doc;
    };
    const rapidjson::Document levels = read("Level.json");
    const rapidjson::Document obstacles = read("Obstacle.json");
    ASSERT_TRUE(levels.IsArray());
    ASSERT_TRUE(obstacles.IsArray());
    std::set<std::string> sets;
    // The pointers lead into `obstacles`, which must outlive this map and stay unchanged.
    std::map<std::string, const rapidjson::Value*> setRows;
    for (const auto& row : obstacles.GetArray()) {
        sets.insert(row["id"].GetString());
        setRows.emplace(row["id"].GetString(), &row);
    }
    // The lives are strings that may use scientific notation, so they are written out as plain
    // digits before BigNum takes them.
    auto lifeOf = [](const rapidjson::Value& set, const char* key) {
        return BigNum(Ko::StringUtils::scienceNumToStringNum(set[key].GetString()));
    };
    ASSERT_EQ(levels.Size(), 50u);
    BigNum previous(0);
    int previousThreshold = 0;
    for (rapidjson::SizeType i = 0; i < levels.Size(); ++i) {
        const auto& row = levels[i];
        const int level = static_cast<int>(i) + 1;
        SCOPED_TRACE(level);
        EXPECT_EQ(row["level"].GetInt(), level);
        if (level < 50) {
            EXPECT_GT(row["upgradeExp"].GetInt(), 0);
            EXPECT_GE(row["upgradeExp"].GetInt(), previousThreshold)
                << "no level asks for less than the one before";
            previousThreshold = row["upgradeExp"].GetInt();
        } else {
            // The shipped top row must carry the key with 0; the small table above leaves it out
            // instead.
            EXPECT_EQ(row["upgradeExp"].GetInt(), 0);
        }
        EXPECT_TRUE(sets.count(row["obstacleId"].GetString()));
        const int box = std::stoi(row["moneyBoxId"].GetString());
        // Five levels share a box through integer division: levels 1 to 5 give 1, level 6 gives 2
        // and level 50 gives 10.
        EXPECT_EQ(box, (level + 4) / 5);
        // Level 1 is exempt because no level-up leads to it, so its reward is never paid that way.
        if (level > 1) {
            EXPECT_GT(row["rewardStar"].GetInt(), 0);
        }
        const BigNum recommended(Ko::StringUtils::scienceNumToStringNum(row["suggestionBattle"].GetString()));
        EXPECT_TRUE(recommended > previous) << "each level asks for more power";
        previous = recommended;
        // Ten times the kill rate's damage per second: what clearing the level's own set asks.
        const auto set = setRows.find(row["obstacleId"].GetString());
        // The unknown set was already reported by the count() check above, which does not stop the
        // test; going on would dereference end().
        if (set == setRows.end()) continue;
        const float rate = (*set->second)["refreshRate"].GetFloat() * 10.f;
        // Both limits are written as negated comparisons, so a recommendation exactly equal to
        // minLife * rate or maxLife * rate still passes.
        EXPECT_FALSE(lifeOf(*set->second, "minLife") * rate > recommended)
            << "below the set's weakest obstacles";
        EXPECT_FALSE(recommended > lifeOf(*set->second, "maxLife") * rate)
            << "above the set's strongest obstacles";
    }
}

}  // namespace
