// The headless host run as a program: the command line a newcomer or CI types.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "HostSetup.h"

#include "HeadlessRun.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

using skytest::Outcome;
using skytest::runHeadless;

// Runs the headless program through runHeadless and checks the exit status, the printed lines and
// the files left behind. Each HeadlessTest gets its own scratch folder in dir, where saves and
// pictures go, so the presence or absence of a file there tells whether a run got as far as
// writing. The last test starts no program: it calls findAssetDir on a tree of folders it builds
// and removes itself.
class HeadlessTest : public skytest::ScratchFolderTest {};

TEST_F(HeadlessTest, RunsFixedStepsAndWritesTheScreenshot) {
    std::string shot = dir + "/shot.png";
    // Two seconds must come out as 120 frames, which is 60 steps per second of game time, and the
    // picture is asked for at second 1, well inside the run.
    Outcome r = runHeadless("--demo --seconds 2 --seed 7 --frame 1080x2400 --data-dir " + dir +
                    "/data --screenshot " + shot + " --at 1");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("120 frames, 2.00 s of game time"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("screenshot: " + shot), std::string::npos) << r.output;
    // The test never makes this folder, so finding it shows that the run created it.
    EXPECT_TRUE(fs::is_directory(dir + "/data"));

    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 1080);
    EXPECT_EQ(rgba->h, 2400);
    auto red = [rgba](int x, int y) {
        // Red is byte 0 of each four-byte RGBA32 pixel, and the row offset uses pitch because rows
        // may be padded.
        return static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4];
    };
    EXPECT_EQ(red(5, 5), 22);  // the demo's backdrop reaches the corners
    int titleInk = 0;          // the white title, 200 pixels below the top
    // Counts the pixels of row 200 whose red is above 200. The backdrop's red is 22 and adds
    // nothing, so a count over 50 means bright title pixels really lie on that row.
    for (int x = 0; x < rgba->w; ++x) titleInk += red(x, 200) > 200;
    EXPECT_GT(titleInk, 50);
    SDL_FreeSurface(rgba);
}

TEST_F(HeadlessTest, BadCommandLinesSayWhatIsWrongInOneLineBeforeTheRun) {
    // The rows with --report --bot and with the missing folders show two kinds of refusal: an
    // option followed by another option has no value, and an output path is checked before the
    // game starts rather than when the file is written.
    const struct {
        std::string args;
        std::string says;
    } cases[] = {
        {"--frame wide", "skymerge-headless: bad value for --frame: \"wide\""},
        {"--seconds 0x10", "skymerge-headless: bad value for --seconds: \"0x10\""},
        {"--fps 60", "skymerge-headless: unknown option --fps"},
        {"--ads sometimes",
         "skymerge-headless: bad value for --ads: \"sometimes\" (one of ready, slow, none, fail)"},
        {"--report --bot", "skymerge-headless: --report needs a value (FILE)"},
        {"--screenshot " + dir + "/missing/shot.png", "the folder " + dir + "/missing does not exist"},
        {"--bot --report " + dir + "/missing/run.csv", "cannot write --report " + dir + "/missing/run.csv"},
        {"--bot --report-png " + dir, "cannot write --report-png " + dir + ": it is a folder"},
    };
    for (const auto& c : cases) {
        Outcome r = runHeadless(c.args + " --data-dir " + dir + "/data");
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("; see skymerge-headless --help\n"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << "one line only: " << r.output;
        // Nothing in the loop creates this folder, so one left by an earlier row would also show
        // up here.
        EXPECT_FALSE(fs::exists(dir + "/data")) << "refused before the run: " << c.args;
    }
    Outcome help = runHeadless("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("usage: skymerge-headless [options]\n", 0), 0u) << help.output;
    EXPECT_NE(help.output.find("--report-png FILE"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("--store ok|fail"), std::string::npos) << help.output;
}

TEST_F(HeadlessTest, AnAssetFolderWithoutAssetsStopsTheRunWithOneLine) {
    // With config/ present, dir is an asset folder that is only partly there, and the message
    // checked at the end must list just the three folders it lacks. The second folder tried does
    // not exist at all.
    fs::create_directories(dir + "/config");
    for (const std::string& assets : {dir, dir + "/nowhere"}) {
        Outcome r = runHeadless("--seconds 1 --data-dir " + dir + "/data --assets " + assets);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(assets), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << "one line only: " << r.output;
    }
    EXPECT_NE(runHeadless("--seconds 1 --assets " + dir).output.find("(it lacks csb/, res/, sound/)"),
              std::string::npos);
}

TEST_F(HeadlessTest, WithoutDataDirTheRunPlaysOnAFreshSaveAndSaysWhere) {
    // Where the player's save would be, by every rule the desktop follows.
    const std::string home = dir + "/home";
    // All three variables point below home, which the test does not create. Whichever one the
    // program might follow, using it would bring that folder into being and fail the last check.
    Outcome r = runHeadless("--seconds 0.5",
                    "HOME=" + home + " XDG_DATA_HOME=" + home + "/xdg SKYMERGE_DATA_DIR=" + home + "/chosen");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string says = "skymerge-headless: playing on a fresh save in ";
    const size_t at = r.output.find(says);
    ASSERT_NE(at, std::string::npos) << r.output;
    const size_t from = at + says.size();
    // The path runs from the end of the message to the next space, so it must contain no space
    // itself. If no space follows, the count is huge and substr stops at the end of the text.
    const std::string save = r.output.substr(from, r.output.find(' ', from) - from);
    EXPECT_EQ(fs::path(save).parent_path(), fs::temp_directory_path()) << save;
    EXPECT_TRUE(fs::is_regular_file(save + "/save.db")) << save;
    // This save lies beside the scratch folder, not in it, so TearDown would leave it behind.
    fs::remove_all(save);
    EXPECT_FALSE(fs::exists(home)) << "the player's folder was touched";
}

TEST(HostSetupTest, FindsTheAssetFolderOfABuildOrAnInstall) {
    // A plain TEST has no fixture, so this folder is made here and removed by hand at the end.
    std::string pattern = (fs::temp_directory_path() / "skyassets-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "build/hosts/headless");
    fs::create_directories(root / "build/assets");
    fs::create_directories(root / "usr/bin");
    fs::create_directories(root / "usr/share/skymerge/assets");
    fs::create_directories(root / "empty/bin");
    // The search starts from the program's own folder: build/hosts/headless leads two levels up to
    // build/assets, and usr/bin leads to usr/share/skymerge/assets. Empty folders are enough to be
    // found, and when neither layout is there the answer is an empty string.
    EXPECT_EQ(findAssetDir((root / "build/hosts/headless").string()), (root / "build/assets").string());
    EXPECT_EQ(findAssetDir((root / "usr/bin").string()), (root / "usr/share/skymerge/assets").string());
    EXPECT_EQ(findAssetDir((root / "empty/bin").string()), "");
    fs::remove_all(root);
}

}  // namespace
}  // namespace sky
