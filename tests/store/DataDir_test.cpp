/*
 * Checks how the save folder is picked from a host option and the environment, first as a pure
 * choice over given values, then with the folder really created on disk.
 */
#include "store/DataDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "StoreTestSupport.h"

namespace sky {
namespace {

struct DirCase {
    const char* name;
    const char* explicitDir;
    const char* skymergeDataDir;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

// Each row takes away the source that won before it, so the rows together fix the order of
// precedence. Only the XDG and HOME sources get a subfolder appended.
const DirCase kCases[] = {
    {"host option first", "/opt/save", "/env", "/xdg", "/home/p", "/opt/save"},
    {"then SKYMERGE_DATA_DIR", "", "/env", "/xdg", "/home/p", "/env"},
    {"then XDG_DATA_HOME", "", nullptr, "/xdg", "/home/p", "/xdg/skymerge"},
    {"empty variables count as unset", "", "", "", "/home/p", "/home/p/.local/share/skymerge"},
    {"then HOME", "", nullptr, nullptr, "/home/p", "/home/p/.local/share/skymerge"},
    {"nothing to go on", "", nullptr, nullptr, nullptr, ""},
};

TEST(DataDir, ChoosesTheFirstSetSource) {
    for (const DirCase& c : kCases) {
        EXPECT_EQ(detail::chooseDataDir(c.explicitDir, c.skymergeDataDir, c.xdgDataHome, c.home), c.expected)
            << c.name;
    }
}

TEST(DataDir, CreatesTheChosenFolder) {
    test::ScratchDir dir;
    const std::string nested = dir.file("a/b/skymerge");
    ASSERT_EQ(setenv("SKYMERGE_DATA_DIR", nested.c_str(), 1), 0);
    EXPECT_EQ(resolveDataDir(), nested);
    // Unset before the next check, so the variable cannot leak into later tests of this process.
    unsetenv("SKYMERGE_DATA_DIR");
    EXPECT_TRUE(std::filesystem::is_directory(nested));
}

TEST(DataDir, FolderThatCannotBeCreatedIsReportedOnce) {
    test::ScratchDir dir;
    // A plain file where a parent folder is needed makes the creation fail.
    test::writeFile(dir.file("file"), "in the way");
    test::LogCapture log;
    EXPECT_EQ(resolveDataDir(dir.file("file/skymerge")), "");
    EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
}  // namespace sky
