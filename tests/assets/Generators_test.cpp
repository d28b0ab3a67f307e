// The generators themselves: the same input gives the same bytes, and a manifest they cannot
// fulfil stops the build with a message instead of leaving a picture out.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AssetFiles.h"
#include "Manifest.h"

namespace fs = std::filesystem;

namespace sky::assets {
namespace {

class Generator : public ::testing::Test {
protected:
    // The test name and process id keep tests that run at the same time in folders of their own.
    // What an earlier process with the same id left behind is deleted first, since an old output
    // file would be compared as if it were new.
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / (std::string("sky_assets_") + info->name() + "_" +
                                            std::to_string(static_cast<long>(::getpid())));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs a generator; returns its exit code and leaves its error output in `errors`.
    int run(const std::string& tool, const std::string& manifest, std::string& errors) {
        // The shell sends the error output to a file that each run truncates, so `errors` holds
        // the text of the latest run alone. The quotes keep paths with spaces in one piece.
        fs::path log = dir_ / "stderr.txt";
        std::string cmd = "\"" + tool + "\" --manifest \"" + manifest + "\" --out \"" +
                          (dir_ / "out").string() + "\" >/dev/null 2>\"" + log.string() + "\"";
        int status = std::system(cmd.c_str());
        test::readFile(log.string(), errors);
        // std::system returns a wait status, not the exit code. A tool ended by a signal gives -1,
        // which the failure tests also accept as non-zero, so they check the message as well.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string writeManifest(const std::string& text) {
        fs::path file = dir_ / "manifest.txt";
        // The temporary stream closes at the end of this statement, so the text is written out
        // before a tool opens the file.
        std::ofstream(file) << text;
        return file.string();
    }

    fs::path dir_;
};

TEST_F(Generator, SecondRunGivesTheSameBytes) {
    std::string errors;
    ASSERT_EQ(run(SKY_ARTGEN, SKY_ASSET_MANIFEST, errors), 0) << errors;
    ASSERT_EQ(run(SKY_SOUNDGEN, SKY_ASSET_MANIFEST, errors), 0) << errors;
    std::vector<ManifestEntry> entries;
    ASSERT_TRUE(loadManifest(SKY_ASSET_MANIFEST, entries, errors)) << errors;
    size_t compared = 0;
    for (const AssetPath& p : expandManifest(entries)) {
        std::string fresh;
        if (!test::readFile((dir_ / "out" / p.path).string(), fresh)) continue;  // checked-in files
        std::string built;
        ASSERT_TRUE(test::readFile(test::assetDir() + "/" + p.path, built)) << p.path;
        // Comparing inside EXPECT_TRUE keeps a difference from printing the bytes of both files.
        EXPECT_TRUE(fresh == built) << p.path << " differs between two runs";
        ++compared;
    }
    // Files absent from the fresh output are skipped above, so without this floor a run that wrote
    // nothing would pass.
    EXPECT_GT(compared, 300u);
}

TEST_F(Generator, EntryWithoutPainterOrEffectFails) {
    struct Case {
        const char* tool;
        const char* manifest;
        const char* message;
    };
    const Case cases[] = {
        {SKY_ARTGEN, "res/turret/aircraft_{0..50}.png\nres/nothing_paints_this.png\n",
         "no painter for res/nothing_paints_this.png"},
        {SKY_SOUNDGEN, "sound/MaxFort.mp3\nsound/unknown.mp3\n", "no effect for sound/unknown.mp3"},
        {SKY_ARTGEN, "res/bad_{2..1}.png\n", "backwards"},
    };
    for (const Case& c : cases) {
        std::string errors;
        EXPECT_NE(run(c.tool, writeManifest(c.manifest), errors), 0) << c.manifest;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    }
}

TEST_F(Generator, PainterMissingFromTheManifestFails) {
    // A painter nobody lists would make a picture the game never finds; the tool says so.
    std::string errors;
    // The one family listed here is valid, so the failure comes from the painters left without a
    // line.
    EXPECT_NE(run(SKY_ARTGEN, writeManifest("res/turret/aircraft_{0..50}.png\n"), errors), 0);
    EXPECT_NE(errors.find("has no manifest entry"), std::string::npos) << errors;
}

}  // namespace
}  // namespace sky::assets
