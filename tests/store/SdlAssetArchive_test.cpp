// The archive Android reads the APK's assets with, over SDL_RWops; here over a
// folder, which SDL_RWFromFile opens the same way (no display needed).
#include "sdl/SdlAssetArchive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "StoreTestSupport.h"
#include "store/FileReader.h"

namespace sky {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::ScratchDir;

TEST(SdlAssetArchive, ReadsWholeFilesAndMissingOnesQuietly) {
    ScratchDir dir;
    fs::create_directories(dir.file("config"));
    // The 7 bytes past 200 KB leave a short last piece for a reader that works in blocks of whole
    // kilobytes.
    std::string big(200 * 1024 + 7, '\0');
    // Steps of 31 run through all 256 byte values, zero included, so content treated as text would
    // come back changed.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31);
    test::writeFile(dir.file("config/Level.json"), "{\"levels\": []}");
    test::writeFile(dir.file("big.bin"), big);
    test::writeFile(dir.file("empty.txt"), "");
    const SdlAssetArchive archive(dir.file(""));
    LogCapture log;
    std::string out = "stale";
    EXPECT_TRUE(archive.read("config/Level.json", &out));
    EXPECT_EQ(out, "{\"levels\": []}");
    EXPECT_TRUE(archive.read("big.bin", &out));
    EXPECT_EQ(out, big) << "longer than one read";
    // An empty file counts as found. It leaves out just as empty as a missing one does, so only
    // the return value tells them apart.
    EXPECT_TRUE(archive.read("empty.txt", &out));
    EXPECT_EQ(out, "");
    // Filled again so that the miss has something to clear.
    out = "stale";
    EXPECT_FALSE(archive.read("config/None.json", &out));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(log.errors().empty());
}

TEST(SdlAssetArchive, IsTheGamesReaderWhenNoFolderIsGiven) {
    ScratchDir dir;
    test::writeFile(dir.file("config.json"), "through SDL");
    FileReader reader;
    reader.setArchive(std::make_shared<SdlAssetArchive>(dir.file("")));
    EXPECT_EQ(reader.readText("config.json"), "through SDL");
    LogCapture log;
    // The reader's path rule holds with no folder added: refused, with one message.
    EXPECT_EQ(reader.readText("../config.json"), "");
    EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
}  // namespace sky
