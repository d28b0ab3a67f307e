// The headless host run as a program: the command line a newcomer or CI types.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "HostSetup.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string output;
};

// Runs the program through the shell and gathers its output until the pipe closes. The 2>&1 folds
// error messages into the same text, so tests search one string for both. The arguments reach the
// shell unquoted, so spaces or shell characters in them would split or change the command.
Outcome run(const std::string& args) {
    std::string command = std::string(SKY_HEADLESS_EXE) + " " + args + " 2>&1";
    Outcome r{-1, ""};
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
        int status = pclose(pipe);
        // The exit code is defined only after a normal exit. A program ended by a signal gives -1,
        // the same value as a pipe that never opened.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, and the
        // pattern holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "skyheadless-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

TEST_F(HeadlessTest, RunsFixedStepsAndWritesTheScreenshot) {
    std::string shot = dir + "/shot.png";
    // Only dir exists at this point. The data folder below it is named but not made, so the
    // program has to create it.
    Outcome r = run("--demo --seconds 2 --seed 7 --frame 1080x2400 --data-dir " + dir +
                    "/data --screenshot " + shot + " --at 1");
    ASSERT_EQ(r.status, 0) << r.output;
    // Two seconds make 120 frames, which is a fixed step of 1/60 second.
    EXPECT_NE(r.output.find("120 frames, 2.00 s of game time"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("screenshot: " + shot), std::string::npos) << r.output;
    EXPECT_TRUE(fs::is_directory(dir + "/data"));

    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    // A PNG may load in several pixel formats. Converting fixes the byte order at red, green,
    // blue, alpha, so red is the first of each pixel's four bytes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 1080);
    EXPECT_EQ(rgba->h, 2400);
    auto red = [rgba](int x, int y) {
        return static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4];
    };
    EXPECT_EQ(red(5, 5), 22);  // the demo's backdrop reaches the corners
    int titleInk = 0;          // the white title, 200 pixels below the top
    // Counts pixels along one row. The backdrop's red is 22, so a limit of 200 leaves only bright
    // ink.
    for (int x = 0; x < rgba->w; ++x) titleInk += red(x, 200) > 200;
    EXPECT_GT(titleInk, 50);
    SDL_FreeSurface(rgba);
}

TEST_F(HeadlessTest, BadOptionsExitWithUsage) {
    Outcome r = run("--frame wide");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("bad value for --frame"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("usage: skymerge-headless"), std::string::npos) << r.output;
}

// The search starts at the program's own folder: a build has assets two levels up, an install has
// them in ../share/skymerge/assets. With neither present the result is an empty string.
TEST(HostSetupTest, FindsTheAssetFolderOfABuildOrAnInstall) {
    std::string pattern = (fs::temp_directory_path() / "skyassets-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "build/hosts/headless");
    fs::create_directories(root / "build/assets");
    fs::create_directories(root / "usr/bin");
    fs::create_directories(root / "usr/share/skymerge/assets");
    fs::create_directories(root / "empty/bin");
    EXPECT_EQ(findAssetDir((root / "build/hosts/headless").string()), (root / "build/assets").string());
    EXPECT_EQ(findAssetDir((root / "usr/bin").string()), (root / "usr/share/skymerge/assets").string());
    EXPECT_EQ(findAssetDir((root / "empty/bin").string()), "");
    fs::remove_all(root);
}

}  // namespace
}  // namespace sky
