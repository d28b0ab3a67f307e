/*
 * Checks how FileReader turns a relative path into content, against a scratch tree built anew for
 * each test: the roots are tried in the order they were added, then the archive if one is set. Two
 * kinds of failure are kept apart: a file that is merely missing gives an empty result and no
 * message, while a path that may not be followed gives an empty result and one error. Each
 * LogCapture therefore has to exist before the calls it counts.
 */
#include "store/FileReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "StoreTestSupport.h"

namespace sky {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::ScratchDir;

// Two asset roots with an overlap, and a secret beside them to escape to.
class FileReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_.file("main/config"));
        fs::create_directories(dir_.file("extra/sound"));
        fs::create_directories(dir_.file("outside"));
        test::writeFile(dir_.file("main/config/Level.json"), "{\"levels\": []}");
        test::writeFile(dir_.file("extra/config/Level.json.unused"), "");
        // The explicit length of 7 keeps the zero byte and the two after it; built from the bare
        // literal, the string would end after RIFF.
        test::writeFile(dir_.file("extra/sound/coin.wav"), std::string("RIFF\0\xff\x01", 7));
        // The same relative path exists in both roots with different text, so the content tells
        // which root answered.
        test::writeFile(dir_.file("extra/config.json"), "from extra");
        test::writeFile(dir_.file("main/config.json"), "from main");
        // Two dots within a name are no step to the parent; a plain search for ".." would wrongly
        // refuse this file.
        test::writeFile(dir_.file("main/a..b.txt"), "dots inside a name");
        test::writeFile(dir_.file("outside/secret.txt"), "secret");
        reader_.addRoot(dir_.file("main"));
        reader_.addRoot(dir_.file("extra"));
    }

    ScratchDir dir_;
    FileReader reader_;
};

TEST_F(FileReaderTest, ReadsWholeFilesFromTheFirstRootThatHasThem) {
    LogCapture log;
    EXPECT_EQ(reader_.readText("config/Level.json"), "{\"levels\": []}");
    EXPECT_EQ(reader_.readText("config.json"), "from main");
    EXPECT_EQ(reader_.readText("a..b.txt"), "dots inside a name");
    // Only extra holds coin.wav, so the search has to go on past main.
    EXPECT_EQ(reader_.fullPath("sound/coin.wav"), dir_.file("extra") + "/sound/coin.wav");

    std::vector<uint8_t> bytes = reader_.readBytes("sound/coin.wav");
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'R', 'I', 'F', 'F', 0x00, 0xff, 0x01}));
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(FileReaderTest, MissingFilesReadEmptyQuietly) {
    LogCapture log;
    EXPECT_EQ(reader_.readText("config/Nothing.json"), "");
    EXPECT_TRUE(reader_.readBytes("config/Nothing.json").empty());
    EXPECT_FALSE(reader_.exists("config/Nothing.json"));
    EXPECT_FALSE(reader_.exists("config"));  // a folder is not a file
    EXPECT_TRUE(reader_.exists("config/Level.json"));
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(FileReaderTest, PathsLeavingTheRootAreRefusedWithOneMessageEach) {
    // The link lies in main but its target does not, so the text of the path alone cannot show
    // that it escapes.
    fs::create_symlink(dir_.file("outside/secret.txt"), dir_.file("main/link.txt"));
    // config/.. ends at the root itself and is refused all the same, with a message, unlike the
    // plain folder name config, which is quietly absent.
    const std::string refused[] = {
        "",
        dir_.file("outside/secret.txt"),
        "../outside/secret.txt",
        "config/../../outside/secret.txt",
        "config/..",
        "link.txt",
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(reader_.readText(path), "");
        EXPECT_TRUE(reader_.readBytes(path).empty());
        EXPECT_FALSE(reader_.exists(path));
        EXPECT_EQ(reader_.fullPath(path), "");
        EXPECT_EQ(log.errors().size(), 4u);  // one per call
    }
}

TEST_F(FileReaderTest, LinksThatStayInsideTheRootAreFollowed) {
    // A relative target is resolved from the link's own folder, so this one lands on
    // main/config/Level.json.
    fs::create_symlink("config/Level.json", dir_.file("main/alias.json"));
    LogCapture log;
    EXPECT_EQ(reader_.readText("alias.json"), "{\"levels\": []}");
    EXPECT_TRUE(log.errors().empty());
}

// The APK's assets on Android: an archive behind the folders, under the same rules.
class MemoryArchive : public AssetArchive {
public:
    std::map<std::string, std::string> files;
    mutable std::vector<std::string> asked;

    // The path is recorded before the lookup, so misses count as asked too. A miss leaves out as
    // it was.
    bool read(const std::string& path, std::string* out) const override {
        asked.push_back(path);
        const auto it = files.find(path);
        if (it == files.end()) return false;
        *out = it->second;
        return true;
    }
};

TEST_F(FileReaderTest, AnArchiveIsSearchedAfterTheFoldersWithTheSameRules) {
    auto archive = std::make_shared<MemoryArchive>();
    archive->files["config.json"] = "from the archive";
    archive->files["csb/2_16/Main.json"] = "layout";
    // The archive would answer this key if asked, so an empty result shows that the path was
    // stopped earlier.
    archive->files["../outside/secret.txt"] = "never read";
    reader_.setArchive(archive);
    LogCapture log;
    EXPECT_EQ(reader_.readText("config.json"), "from main") << "a folder comes first";
    EXPECT_EQ(reader_.readText("csb/2_16/Main.json"), "layout");
    EXPECT_EQ(reader_.readBytes("csb/2_16/Main.json").size(), 6u);
    EXPECT_TRUE(reader_.exists("csb/2_16/Main.json"));
    EXPECT_EQ(reader_.fullPath("csb/2_16/Main.json"), "") << "an archived file is on no disk";
    EXPECT_EQ(reader_.readText("csb/2_16/None.json"), "");
    EXPECT_FALSE(reader_.exists("csb/2_16/None.json"));
    EXPECT_TRUE(log.errors().empty()) << "missing files stay quiet";

    // Earlier reads filled the record; emptying it makes the last check speak for the two refused
    // paths alone.
    archive->asked.clear();
    EXPECT_EQ(reader_.readText("../outside/secret.txt"), "");
    EXPECT_EQ(reader_.readText("/csb/2_16/Main.json"), "");
    EXPECT_EQ(log.errors().size(), 2u);
    EXPECT_TRUE(archive->asked.empty()) << "a refused path never reaches the archive";
}

}  // namespace
}  // namespace sky
