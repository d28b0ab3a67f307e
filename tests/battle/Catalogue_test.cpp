// The turret and bullet catalogues, and the shipped battle data they read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>

#include "LogCapture.h"
#include "TempDir.h"
#include "battle/BulletFac.h"
#include "battle/ConfigRead.h"
#include "battle/Turret.h"
#include "battle/TurretFac.h"
#include "data/ConfigFile.h"
#include "game/GameData.h"
#include "layout/PngImageSize.h"
#include "scene/Sprite.h"
#include "store/FileReader.h"

namespace {

// Exercises TurretFac and BulletFac by loading JSON through the shared FileReader. A test either
// writes its own config file, which is found ahead of the shipped one, or writes nothing and reads
// the shipped data. The factories are singletons that outlive a test, so each test calls init()
// after writing and before looking anything up. TurretFac::init() also publishes the largest
// attack and launch rate to GameData, which is where the tests read them.
class CatalogueTest : public ::testing::Test {
protected:
    // The reader is shared by the whole process, so roots left by an earlier test are cleared
    // first. Order matters after that: the temporary directory goes in ahead of the shipped
    // assets, so a file from write() shadows the shipped one of the same name, while everything
    // else still resolves.
    void SetUp() override {
        sky::FileReader& files = sky::FileReader::shared();
        files.clearRoots();
        files.addRoot(m_dir.path());
        files.addRoot(SKY_ASSET_DIR);
        sky::installPngImageSizes(files);
    }
    // The stream is a temporary, so it is flushed and closed at the end of its statement and a
    // following init() reads the whole text. Opening it truncates the file, so a second write() of
    // the same name replaces the first.
    void write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(m_dir.path() + "/config");
        std::ofstream(m_dir.path() + "/config/" + name) << text;
    }
    skytest::TempDir m_dir;
};

TEST_F(CatalogueTest, TurretRowsReadAsTheFileWritesThem) {
    // Rows "a" and "b" share level 3 to test duplicates, and "c" leaves most fields out to test
    // defaults. Big numbers are written as text and may carry an exponent: "2.5e3" is 2500 and
    // "1.25e2" is 125.
    write("Turret.json", R"([
      {"id": "a", "bulletId": "bullet_3", "level": 3, "attack": "2.5e3", "launchRate": 1.9, "battlePower": "77",
       "priceCoinBuy": "1.25e2", "priceStarBuy": 9, "priceCell": "31", "priceMul": 1.07, "gunCount": 2},
      {"id": "b", "bulletId": "bullet_9", "level": 3, "attack": "1", "launchRate": 9},
      {"id": "c", "level": 4, "attack": "999", "launchRate": 1.2, "bonusStars": 5}
    ])");
    TurretFac* fac = TurretFac::getInstance();
    fac->init();
    const TurretInfo three = fac->getTurretInfo(3);
    EXPECT_EQ(three.id, "a") << "the first row of a level wins";
    EXPECT_EQ(three.bulletId, "bullet_3");
    EXPECT_EQ(three.attack, BigNum(2500));
    EXPECT_FLOAT_EQ(three.launchRate, 1.9f);
    EXPECT_EQ(three.battlePower, BigNum(77));
    EXPECT_EQ(three.priceCoinBuy, BigNum(125));
    EXPECT_EQ(three.priceStarBuy, 9);
    EXPECT_EQ(three.priceCell, BigNum(31));
    EXPECT_FLOAT_EQ(three.priceMul, 1.07f);
    EXPECT_EQ(three.gunCount, 2);
    EXPECT_EQ(three.bonusStars, 0) << "missing reads as 0";
    EXPECT_EQ(fac->getTurretInfo(4).bonusStars, 5);
    EXPECT_EQ(fac->getTurretInfo(4).priceCell, BigNum(0));

    // A level without a row gives a blank record, not an error, so its level of 0 is what tells a
    // caller that nothing was found.
    const TurretInfo none = fac->getTurretInfo(7);
    EXPECT_EQ(none.level, 0);
    EXPECT_EQ(none.attack, BigNum(0));
    EXPECT_TRUE(none.id.empty());

    // "b" (a later row of level 3) still counts for the maxima.
    EXPECT_EQ(GameData::getInstance()->maxAttack, BigNum(2500));
    // The 9 comes from "b", a row that getTurretInfo(3) does not return.
    EXPECT_EQ(GameData::getInstance()->maxLaunchRate, 9);
}

TEST_F(CatalogueTest, TheLargestRateIsPublishedTruncatedAndAnEmptyCatalogueGivesMinusOne) {
    // The two maxima are taken separately: the rate 1.9 comes from level 1 and is cut to 1, not
    // rounded to 2, while the attack 50 comes from level 2.
    write("Turret.json", R"([{"level": 1, "attack": "5", "launchRate": 1.9}, {"level": 2, "attack": "50", "launchRate": 1.1}])");
    TurretFac::getInstance()->init();
    EXPECT_EQ(GameData::getInstance()->maxLaunchRate, 1);
    EXPECT_EQ(GameData::getInstance()->maxAttack, BigNum(50));

    // Found by the catalogue fuzzer: rates beyond an int, or beyond a float, saturate.
    for (const char* rate : {"3e30", "1e300"}) {
        // 3e30 fits a float but no int, and 1e300 fits neither. Converting an out-of-range float
        // to int is undefined in C++, so the value has to be clamped before the conversion.
        write("Turret.json", std::string(R"([{"level": 1, "attack": "5", "launchRate": )") + rate + "}]");
        TurretFac::getInstance()->init();
        EXPECT_EQ(GameData::getInstance()->maxLaunchRate, std::numeric_limits<int>::max()) << rate;
    }

    skytest::LogCapture log;
    // The JSON stops in the middle of a row. The catalogue loaded just before held a level 1, so
    // the lookup below also shows that a failed load drops the old rows.
    write("Turret.json", "[{\"level\": 1,");
    TurretFac::getInstance()->init();
    EXPECT_EQ(GameData::getInstance()->maxLaunchRate, -1);
    EXPECT_EQ(GameData::getInstance()->maxAttack, BigNum(-1));
    EXPECT_EQ(TurretFac::getInstance()->getTurretInfo(1).level, 0);
    EXPECT_EQ(log.count(sky::LogLevel::Error), 1u) << "the broken file is reported once";
}

TEST_F(CatalogueTest, TurretsAreMadeForLevelsOneToFiftyOnly) {
    TurretFac::getInstance()->init();  // the shipped catalogue
    EXPECT_EQ(TurretFac::getInstance()->createTurret(0), nullptr);
    EXPECT_EQ(TurretFac::getInstance()->createTurret(51), nullptr);
    // Level 50 is the upper end of the range, next to the refused 51. The ASSERT after it stops
    // the test before a null turret is dereferenced.
    sky::RefPtr<Turret> top = TurretFac::getInstance()->createTurret(50);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getInfo().level, 50);
    EXPECT_EQ(top->getBody()->getImage(), "res/turret/aircraft_50.png");
    EXPECT_FLOAT_EQ(Turret::TURRETSCALE, top->getBody()->getScale());
    EXPECT_EQ(top->getItemSize(), sky::Size());
}

TEST_F(CatalogueTest, BulletKindsPickTheirScaleFromTheirNumber) {
    skytest::LogCapture log;
    // No row gives a scale, one asks for shape 1, one kind appears twice, and "bad" has no number
    // to take a scale from.
    write("Bullet.json", R"([{"id": "bullet_15", "speed": 900, "shape": 1}, {"id": "bullet_7", "speed": 850},
                             {"id": "bullet_7", "speed": 1}, {"id": "bad", "speed": 700}])");
    BulletFac* fac = BulletFac::getInstance();
    fac->init();
    const BulletInfo fifteen = fac->getBulletInfo("bullet_15");
    EXPECT_EQ(fifteen.id, "bullet_15");
    EXPECT_FLOAT_EQ(fifteen.speed, 900.f);
    EXPECT_FLOAT_EQ(fifteen.scale, 0.8f);
    // The row says 1, but the file's shape is not carried into the info; a bullet settles it later
    // from its picture's size in setInfo().
    EXPECT_EQ(fifteen.shape, 0);
    EXPECT_FLOAT_EQ(fac->getBulletInfo("bullet_7").scale, 0.6f);
    EXPECT_FLOAT_EQ(fac->getBulletInfo("bullet_7").speed, 850.f) << "the first row of a kind wins";
    EXPECT_EQ(log.count(sky::LogLevel::Error, "\"bad\""), 1u);
    // An unknown kind reads as a blank record. Its speed of 0 is what makes such a bullet leave
    // play on its first frame.
    const BulletInfo unknown = fac->getBulletInfo("bullet_44");
    EXPECT_TRUE(unknown.id.empty());
    EXPECT_FLOAT_EQ(unknown.speed, 0.f);
}

// The shipped data keeps the promises docs/battle-balance.md makes.
TEST_F(CatalogueTest, TheShippedBattleDataHoldsItsRules) {
    TurretFac::getInstance()->init();
    BulletFac::getInstance()->init();
    // Damage per second over all guns: attack 2500 at 1.9 shots a second from 2 guns gives 2500 x
    // 3.8 = 9500.
    auto dps = [](const TurretInfo& t) {
        return t.attack * (t.launchRate * static_cast<float>(t.gunCount));  // BigNum x float keeps two decimals
    };
    for (int level = 1; level <= 50; ++level) {
        const TurretInfo t = TurretFac::getInstance()->getTurretInfo(level);
        // A missing level reads as level 0, so this proves the row exists, and the ASSERT keeps
        // blank values out of the comparisons below.
        ASSERT_EQ(t.level, level);
        EXPECT_TRUE(t.gunCount == 1 || t.gunCount == 2);
        const BulletInfo b = BulletFac::getInstance()->getBulletInfo(t.bulletId);
        EXPECT_EQ(b.id, t.bulletId) << "every turret's bullet exists";
        EXPECT_GT(b.speed, 0.f);
        EXPECT_LE(b.speed * 2.f, 1800.f) << "with the speed-up a bullet stays within what the lines can catch";
        EXPECT_GT(t.priceMul, 1.f);
        // Level 1 has no level below it; level 0 would read as a blank record and make the
        // comparisons meaningless.
        if (level == 1) continue;
        const TurretInfo below = TurretFac::getInstance()->getTurretInfo(level - 1);
        // A merge turns two turrets into one: the one must outgun the two.
        EXPECT_GT(dps(t), dps(below) * 2.f) << "level " << level;
        EXPECT_GT(t.battlePower, below.battlePower * 2.f);
        // With the last check of this loop, a price must rise but stay under double: after 100, a
        // price of 150 passes, while 100 or 200 fails.
        EXPECT_GT(t.priceCoinBuy, below.priceCoinBuy);
        // Below twice the price, so that the shop's best offer is the highest coin level.
        EXPECT_GT(below.priceCoinBuy * 2.f, t.priceCoinBuy);
    }

    rapidjson::Document obstacles;
    ASSERT_TRUE(readConfigFile("Obstacle.json", obstacles));
    ASSERT_TRUE(obstacles.IsArray());
    std::set<std::string> ids;
    for (const rapidjson::Value& row : obstacles.GetArray()) {
        ids.insert(battle_config::readString(row, "id"));
        // Written as "not greater", so a set whose lowest and highest life are equal passes.
        EXPECT_FALSE(battle_config::readBigNum(row, "minLife") > battle_config::readBigNum(row, "maxLife"));
        EXPECT_GT(battle_config::readFloat(row, "refreshRate"), 0.f);
        EXPECT_LE(battle_config::readFloat(row, "maxDia"), 1.2f) << "four obstacles fit across the screen";
        EXPECT_GE(battle_config::readFloat(row, "minDia"), 0.6f)
            << "the smallest obstacle full-speed bullets meet without continuous collision";
    }
    for (int level = 1; level <= 50; ++level)
        EXPECT_EQ(ids.count(std::to_string(level)), 1u) << "the level table names obstacle set " << level;

    // A set may be cut into more, smaller obstacles that each pay less, but a higher set never
    // pays less per second of clean play: levelling up must not cut a player's income.
    std::map<int, const rapidjson::Value*> bySet;
    // Keying by number makes the walk below go 1, 2, ... 10, where text keys would put "10" before
    // "2". emplace() keeps the first row of a repeated id, and std::stoi throws on an id that does
    // not start with a number. The stored pointers stay valid because the document is not changed
    // afterwards.
    for (const rapidjson::Value& row : obstacles.GetArray())
        bySet.emplace(std::stoi(battle_config::readString(row, "id")), &row);
    float expPerSecond = 0.f;
    BigNum coinsPerSecond(0);
    for (const auto& [set, row] : bySet) {
        SCOPED_TRACE(set);
        const float rate = battle_config::readFloat(*row, "refreshRate");
        // The refresh rate serves as obstacles per second: 0.5 a second at 10 experience gives 5,
        // and so does 1.25 a second at 4, so a set of more, poorer obstacles may follow a set of
        // fewer, richer ones.
        const float exp = rate * static_cast<float>(battle_config::readInt(*row, "exp"));
        const BigNum coins = battle_config::readBigNum(*row, "rewardCoin") * rate;
        EXPECT_GE(exp, expPerSecond) << "experience a second";
        EXPECT_FALSE(coinsPerSecond > coins) << "coins a second";
        // Each set becomes the bar for the next, so passing every neighbouring pair means no set
        // pays less than any lower one.
        expPerSecond = exp;
        coinsPerSecond = coins;
    }
}

TEST(ConfigRead, BigNumbersReadAsNumbersAndAnythingElseAsZero) {
    // Only text is read as a big number: a bare 300, a missing key and a row that is not an object
    // all give 0.
    const struct {
        const char* row;
        const char* expected;
    } cases[] = {
        {R"({"price": "2.5e3"})", "2500"}, {R"({"price": "1200"})", "1200"}, {R"({"price": ""})", "0"},
        {R"({"price": ".0"})", "0"},       {R"({"price": "..."})", "0"},   {R"({"price": "abc"})", "0"},
        {R"({"price": 300})", "0"},        {R"({})", "0"},                 {R"([1])", "0"},
        // Leading zeros go: kept, 000000001200 would compare above 99999.
        {R"({"price": "000000001200"})", "1200"}, {R"({"price": "00000"})", "0"},
        {R"({"price": "00012.5e2"})", "1250"},
    };
    for (const auto& c : cases) {
        rapidjson::Document row;
        row.Parse(c.row);
        // Separates a mistyped table row from one that parses and reads as 0.
        ASSERT_FALSE(row.HasParseError()) << c.row;
        // Comparing the text, not the value, is what would reveal leftover leading zeros or an
        // unexpanded exponent.
        EXPECT_EQ(battle_config::readBigNum(row, "price").getValueStr(), c.expected) << c.row;
    }
}

}  // namespace
