// The whole game booted as the hosts boot it (see GameHarness).
#include <gtest/gtest.h>

#include <filesystem>

#include "GameHarness.h"
#include "TempDir.h"
#include "data/User.h"
#include "game/GameData.h"
#include "game/GameMgr.h"
#include "game/GameScene.h"
#include "scene/Director.h"
#include "store/KeyValueStore.h"

namespace {

using skytest::GameHarness;

// One row of the screen table: the frame a host opens, then the design height, ratio index and
// layout folder that the launch must pick for it.
struct FrameClass {
    const char* name;
    sky::Size frame;
    // Expected per screen class, not per frame: the 2400 high frame gets 2344, and the 720 x 1280
    // frame gets 1920 because the design width is 1080 in all rows.
    float designHeight;
    int index;
    const char* folder;
};

// GoogleTest finds this overload by argument lookup and prints the name in failure messages in
// place of the raw bytes of the struct.
void PrintTo(const FrameClass& c, std::ostream* os) {
    *os << c.name;
}

class LaunchTest : public ::testing::TestWithParam<FrameClass> {};

TEST_P(LaunchTest, LaunchesIntoTheGameScene) {
    const FrameClass& c = GetParam();
    GameHarness::Options options;
    options.frame = c.frame;
    GameHarness game(options);
    ASSERT_TRUE(game.launch());
    game.step(10);

    sky::Director& director = sky::Director::instance();
    EXPECT_NE(dynamic_cast<GameScene*>(director.getRunningScene()), nullptr);
    EXPECT_EQ(director.getDesignSize(), sky::Size(1080.f, c.designHeight));
    // The visible height follows the frame's own ratio at width 1080: 720 x 1280 gives 1080 * 1280
    // / 720 = 1920, and the tall frame gives 2400 although its design height is 2344.
    EXPECT_FLOAT_EQ(director.getVisibleSize().height, 1080.f * c.frame.height / c.frame.width);
    EXPECT_EQ(game.data().layoutFolder, c.folder);
    EXPECT_EQ(game.data().screenRatioIndex, c.index);
    EXPECT_FLOAT_EQ(director.getAnimationInterval(), 1.f / 60.f);
    EXPECT_TRUE(game.frameStatsVisible());
    EXPECT_EQ(game.data().gameState, Running) << "no popup is due on a first start";
    EXPECT_GT(game.renderer().counts().frames, 0u);
}

// The names become test name suffixes, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    FrameClasses, LaunchTest,
    ::testing::Values(FrameClass{"Tall1080x2400", {1080.f, 2400.f}, 2344.f, 0, "csb/2_16/"},
                      FrameClass{"Normal1080x1920", {1080.f, 1920.f}, 1920.f, 1, "csb/1_77/"},
                      FrameClass{"Wide1080x1436", {1080.f, 1436.f}, 1436.f, 2, "csb/1_33/"},
                      FrameClass{"Normal720x1280", {720.f, 1280.f}, 1920.f, 1, "csb/1_77/"}),
    [](const ::testing::TestParamInfo<FrameClass>& info) { return info.param.name; });

// Keys that must still be absent after a first start; a default that gets saved at launch would
// show up here.
const char* const kKeys[] = {
    "level", "curExepressValue", "unLockTowerTopLevel", "turrets", "coin", "saveMoney", "star"};

TEST(Launch, AFirstStartPlaysFromTheDefaultsAndWritesNothing) {
    GameHarness game;
    ASSERT_TRUE(game.launch());
    game.stepSeconds(1.0);
    const User& user = game.user();
    EXPECT_EQ(user.getLevel(), 1);
    EXPECT_EQ(user.getCurExepressValue(), 0);
    EXPECT_EQ(user.getUnLockTowerTopLevel(), 1);
    // Fifteen slots, with level 1 turrets at indexes 5 and 6 and the rest empty.
    EXPECT_EQ(user.getTurrets(), (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(game.store().isOpen());
    EXPECT_TRUE(std::filesystem::exists(game.dataDir() + "/save.db"));
    for (const char* key : kKeys) EXPECT_FALSE(game.store().has(key)) << key;
}

// What one run wrote, the next one reads.
TEST(Launch, ARestartReadsTheSave) {
    skytest::TempDir dir;
    {
        // The block ends this store's life before the game opens the same folder, so the values
        // can reach the game through the disk alone.
        sky::KeyValueStore save;
        ASSERT_TRUE(save.open(dir.path()).ok());
        // Larger than INT64_MAX, so reading it through a signed 64-bit integer would not give
        // these digits back.
        save.setString("coin", "12345678901234567890");
        save.setString("star", "0");
        save.setInt("level", 4);
        // Shorter than the board on purpose of the check below: the three values fill indexes 0 to
        // 2, and the loaded list must still have 15 entries.
        save.setString("turrets", "0:3:0");
    }
    GameHarness::Options options;
    options.dataDir = dir.path();
    GameHarness game(options);
    ASSERT_TRUE(game.launch());
    EXPECT_EQ(game.user().getCoin().getValueStr(), "12345678901234567890");
    // A saved zero counts as a value and must not be replaced by the first-start default.
    EXPECT_EQ(game.user().getStarCount(), 0);
    EXPECT_EQ(game.user().getLevel(), 4);
    EXPECT_EQ(game.user().getTurrets()[1], 3);
    EXPECT_EQ(game.user().getTurrets().size(), 15u);
    game.game().addCoin(BigNum(10));
    // The sum is in the store as soon as addCoin returns, with no frame or shutdown in between:
    // 890 + 10 carries into ...900.
    EXPECT_EQ(game.store().getString("coin"), "12345678901234567900");
}

TEST(Launch, TheBackgroundStopsTheEngineUntilTheGameComesBack) {
    GameHarness game;
    ASSERT_TRUE(game.launch());
    game.step(5);
    // Taken before the pause, so the 30 steps in the background must add nothing and the count
    // must end at exactly 3 more, with no catching up.
    const uint64_t frames = sky::Director::instance().getFrameCount();
    game.enterBackground();
    EXPECT_FALSE(game.isAnimating());
    EXPECT_TRUE(sky::Director::instance().isPaused());
    game.step(30);
    EXPECT_EQ(sky::Director::instance().getFrameCount(), frames);
    game.enterForeground();
    EXPECT_TRUE(game.isAnimating());
    EXPECT_FALSE(sky::Director::instance().isPaused());
    game.step(3);
    EXPECT_EQ(sky::Director::instance().getFrameCount(), frames + 3);
}

// The log a long session grew is cut back when the game goes to the
// background, after its last saves, and the values stay.
TEST(Launch, TheBackgroundCutsTheSavesLogBack) {
    GameHarness game;
    ASSERT_TRUE(game.launch());
    const std::string wal = game.dataDir() + "/save.db-wal";
    // 300 values of 4000 bytes make 1,200,000 bytes, which is past the 1,048,576 checked next.
    for (int i = 0; i < 300; ++i) game.store().setString("note" + std::to_string(i), std::string(4000, 'n'));
    ASSERT_GT(std::filesystem::file_size(wal), 1u << 20);
    game.enterBackground();
    // file_size throws for a missing file, so the log must still exist with length zero. A save
    // made after the cut would leave bytes in it.
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
    EXPECT_TRUE(game.store().has("lastOffLine")) << "the background's own save comes first";
    EXPECT_EQ(game.store().getString("note299"), std::string(4000, 'n'));
    EXPECT_TRUE(game.store().checkIntegrity());
}

}  // namespace
