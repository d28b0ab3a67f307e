// The Android app's start-up decisions, on the desktop: the screen and the
// safe area into the host's options, the save's folder in the app's internal
// storage, and the APK's assets as the reader's only source.
#include "AndroidStart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "LogCapture.h"
#include "TempDir.h"
#include "sdl/SdlAssetArchive.h"

namespace skyandroid {
namespace {

namespace fs = std::filesystem;
using skytest::LogCapture;
using skytest::TempDir;

// Looks paths up exactly as given, with no path rules of its own, so any refusal of a path seen in
// a test comes from the reader in front of it.
class MemoryArchive : public sky::AssetArchive {
public:
    explicit MemoryArchive(std::map<std::string, std::string> files) : m_files(std::move(files)) {}
    bool read(const std::string& path, std::string* out) const override {
        auto found = m_files.find(path);
        // A miss leaves `out` untouched.
        if (found == m_files.end()) return false;
        *out = found->second;
        return true;
    }

private:
    std::map<std::string, std::string> m_files;
};

// The temporary stream closes at the end of its statement, so the text is in the file before the
// caller goes on.
void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(AndroidStart, TheScreenAndSafeAreaBecomeTheFrameAndInsets) {
    struct Case {
        const char* name;
        int width, height;
        SafeArea area;
        float frameWidth, frameHeight, top, bottom;
        size_t warnings;
    };
    // Each row holds the reported size, the safe area, then the expected frame, top and bottom
    // insets and warning count. The second and fourth edges of the area become top and bottom. A
    // 2400 x 1080 report is turned to 1080 x 2400 while its 96 and 48 stay as they are. If either
    // dimension is zero or negative, the whole size falls back to 1080 x 1920 with one warning,
    // but a valid inset such as 10 is kept.
    const Case cases[] = {
        {"portrait phone with a notch", 1080, 2400, {0, 96, 0, 48}, 1080, 2400, 96, 48, 0},
        {"reported landscape before rotating", 2400, 1080, {0, 96, 0, 48}, 1080, 2400, 96, 48, 0},
        {"no insets reported", 720, 1280, {}, 720, 1280, 0, 0, 0},
        {"sides only count for nothing", 1080, 1920, {40, 0, 40, 0}, 1080, 1920, 0, 0, 0},
        {"negative edges read as none", 1080, 1920, {0, -5, 0, -1}, 1080, 1920, 0, 0, 0},
        {"no screen size: the default frame", 0, 0, {0, 10, 0, 0}, 1080, 1920, 10, 0, 1},
        {"a negative size is none", -1080, 1920, {}, 1080, 1920, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so the warning count belongs to this one call.
        LogCapture log;
        const sky::HostOptions options = phoneOptions(c.width, c.height, c.area);
        EXPECT_EQ(options.frame.width, c.frameWidth) << c.name;
        EXPECT_EQ(options.frame.height, c.frameHeight) << c.name;
        EXPECT_EQ(options.insetTop, c.top) << c.name;
        EXPECT_EQ(options.insetBottom, c.bottom) << c.name;
        EXPECT_EQ(log.count(sky::LogLevel::Warning), c.warnings) << c.name;
        EXPECT_FALSE(options.noSave) << c.name;
    }
}

TEST(AndroidStart, TheApksAssetsAreTheOnlySourceWithTheSamePathRules) {
    TempDir dir;
    writeFile(fs::path(dir.path()) / "folder/config/Level.json", "from a folder");
    writeFile(fs::path(dir.path()) / "folder/only-here.txt", "folder");
    sky::FileReader reader;
    reader.addRoot(dir.path() + "/folder");
    // Shows that the folder really serves this file first; otherwise its absence after the switch
    // would prove nothing.
    ASSERT_TRUE(reader.exists("only-here.txt"));

    // The archive does hold the "../secret.txt" entry, so the later false from exists() cannot be
    // a plain miss.
    auto archive = std::make_shared<MemoryArchive>(std::map<std::string, std::string>{
        {"config/Level.json", "from the APK"}, {"../secret.txt", "outside"}});
    // An empty string means success; otherwise the result is the text of the problem.
    EXPECT_EQ(useAssetArchive(reader, archive), "");
    EXPECT_EQ(reader.readText("config/Level.json"), "from the APK");
    EXPECT_FALSE(reader.exists("only-here.txt")) << "the folders before it are dropped";
    LogCapture log;
    EXPECT_FALSE(reader.exists("../secret.txt")) << "a path that leaves the assets never reaches the archive";
}

TEST(AndroidStart, AnApkWithoutTheBuiltAssetsIsNamedOnce) {
    sky::FileReader reader;
    // Not an empty archive but one that lacks the witness file, which is what the check goes by.
    auto empty = std::make_shared<MemoryArchive>(std::map<std::string, std::string>{{"res/a.png", "x"}});
    // The message has to name both the missing file and the script that builds the assets, so that
    // whoever reads it knows what to run.
    const std::string problem = useAssetArchive(reader, empty);
    EXPECT_NE(problem.find(kAssetWitness), std::string::npos) << problem;
    EXPECT_NE(problem.find("scripts/build-host-tools"), std::string::npos) << problem;
}

// The asset folder the build wrote, read the way the phone reads its APK
// (SDL_RWops), holds what the app needs, the font included.
TEST(AndroidStart, TheBuiltAssetFolderIsWhatTheAppPackages) {
    sky::FileReader reader;
    EXPECT_EQ(
        useAssetArchive(reader, std::make_shared<sky::SdlAssetArchive>(std::string(SKY_ASSET_DIR) + "/")),
        "");
    EXPECT_TRUE(reader.exists(kFontAsset)) << "the build copies the font into " << SKY_ASSET_DIR;
}

TEST(AndroidStart, TheSaveLivesInTheAppsInternalStorage) {
    TempDir dir;
    {
        // Each block has its own capture, so the error counts of the three situations do not add
        // up.
        LogCapture log;
        const std::string save = saveDirIn(dir.path().c_str());
        EXPECT_EQ(fs::path(save), fs::path(dir.path()) / "save");
        EXPECT_TRUE(fs::is_directory(save));
        EXPECT_EQ(log.count(sky::LogLevel::Error), 0u);
        // The folder exists by now, and finding it there must not change the answer.
        EXPECT_EQ(saveDirIn(dir.path().c_str()), save) << "the same folder on the next start";
    }
    // The cast gives both list elements the type const char*; a bare nullptr beside "" would leave
    // the loop without a single element type. Null and empty text must act alike: no path, and one
    // error.
    for (const char* none : {static_cast<const char*>(nullptr), ""}) {
        LogCapture log;
        EXPECT_EQ(saveDirIn(none), "");
        EXPECT_EQ(log.count(sky::LogLevel::Error, "internal storage"), 1u);
    }
    {
        // A file where the folder should be: still named, so the game can say where.
        writeFile(fs::path(dir.path()) / "blocked/save", "not a folder");
        LogCapture log;
        // The separate "blocked" parent keeps this case away from the "save" folder made in the
        // first block. The path comes back although no folder could be made, so a non-empty result
        // alone does not mean the folder is usable; the single error tells of the failure.
        const std::string save = saveDirIn((dir.path() + "/blocked").c_str());
        EXPECT_EQ(fs::path(save), fs::path(dir.path()) / "blocked/save");
        EXPECT_FALSE(fs::is_directory(save));
        EXPECT_EQ(log.count(sky::LogLevel::Error), 1u);
    }
}

}  // namespace
}  // namespace skyandroid
