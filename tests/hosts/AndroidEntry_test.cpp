// SDL_main of libskymerge.so run on the desktop: the assets come through SDL's
// file reading from the current folder (on a phone, the APK), the save goes
// where SDL keeps a program's files (on a phone, the app's internal storage),
// and SIGTERM ends the session the way Android's "terminating" does.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

using skytest::Outcome;

// Ends the run with SIGTERM after `seconds` (SDL turns it into SDL_QUIT);
// --preserve-status keeps the program's own status.
Outcome runEntry(const std::string& workDir, const std::string& dataHome, const std::string& args = "",
                 int seconds = 4) {
    return skytest::runCommand("cd '" + workDir +
                               "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME='" + dataHome +
                               "' ASAN_OPTIONS=detect_leaks=0 timeout --preserve-status -s TERM " +
                               std::to_string(seconds) + " " + SKY_ANDROID_ENTRY_EXE + " " + args);
}

// A fresh folder per test: the app's storage, or a folder without assets.
class AndroidEntry : public skytest::ScratchFolderTest {};

TEST_F(AndroidEntry, PlaysFromTheArchiveAndSavesInTheAppsStorage) {
    const Outcome run = runEntry(SKY_ASSET_DIR, dir);
    if (run.output.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << "SDL's dummy driver gave no window: " << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    // No activity reported a safe area: said once, and the game still started.
    EXPECT_NE(run.output.find("reported no safe area"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
    const fs::path save = fs::path(dir) / "Skymerge" / "skymerge" / "save";
    ASSERT_TRUE(fs::is_directory(save)) << run.output;
    EXPECT_FALSE(fs::is_empty(save)) << "the session ended without writing its save";
}

// Android's SDL sends the app events from its own thread: to the background and
// back, then "terminating", which ends the session on its own (long before the
// SIGTERM that would end it otherwise) with the save written.
TEST_F(AndroidEntry, ThePhonesLifecycleEventsEndTheSessionCleanly) {
    const auto start = std::chrono::steady_clock::now();
    const Outcome run = runEntry(SKY_ASSET_DIR, dir, "--phone-cycle", 60);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (run.output.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << "SDL's dummy driver gave no window: " << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_LT(seconds, 50.0) << "SDL_APP_TERMINATING did not end the session";
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::is_empty(fs::path(dir) / "Skymerge" / "skymerge" / "save")) << run.output;
}

// SDL 2 keeps the process when the activity ends and calls SDL_main again on
// the next launch, where the game's managers would still hold the last one.
TEST_F(AndroidEntry, AFinishedSessionEndsTheProcess) {
    const Outcome run = runEntry(SKY_ASSET_DIR, dir, "--phone-cycle --twice", 60);
    if (run.output.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << "SDL's dummy driver gave no window: " << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("a second session"), std::string::npos) << run.output;
}

// No storage to save in (here: SDL finds no folder for its files): the game
// says it cannot keep anything rather than play a game that keeps nothing.
TEST_F(AndroidEntry, AnAppWithoutItsStorageSaysSo) {
    const std::string notAFolder = dir + "/data";
    std::FILE* file = std::fopen(notAFolder.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    const Outcome run = runEntry(SKY_ASSET_DIR, notAFolder);
    if (run.output.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << "SDL's dummy driver gave no window: " << run.output;
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("Cannot write to the save folder"), std::string::npos) << run.output;
}

TEST_F(AndroidEntry, AnAppWithoutItsAssetsSaysSoAndStops) {
    const Outcome run = runEntry(dir, dir);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("config/Level.json"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(fs::path(dir) / "Skymerge" / "skymerge" / "save")) << "no save before the assets";
}

}  // namespace
