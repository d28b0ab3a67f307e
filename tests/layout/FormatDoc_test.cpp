// The format document and the loader describe the same format: every property
// the loader reads is listed under its group, and the document lists nothing
// the loader does not read.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "layout/LayoutSchema.h"

namespace sky {
namespace {

using Names = std::set<std::string>;

// "### `Button`" sections and the first cells ("| `title` |") of the table rows in each.
std::map<std::string, Names> documentedGroups(const std::string& text) {
    std::map<std::string, Names> groups;
    std::istringstream in(text);
    std::string line, group;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) group.clear();
        if (line.rfind("### `", 0) == 0) {
            group = line.substr(5, line.find('`', 5) - 5);
            groups[group];
        } else if (!group.empty() && line.rfind("| `", 0) == 0) {
            groups[group].insert(line.substr(3, line.find('`', 3) - 3));
        }
    }
    return groups;
}

// The first column of the table whose header row starts with `header`.
Names firstColumn(const std::string& text, const std::string& header) {
    Names names;
    std::istringstream in(text);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line.rfind(header, 0) == 0) {
            inside = true;
        } else if (inside && line.rfind("| `", 0) == 0) {
            names.insert(line.substr(3, line.find('`', 3) - 3));
        } else if (inside && line.rfind("|---", 0) != 0) {
            inside = false;
        }
    }
    return names;
}

class FormatDocTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(std::string(SKY_SOURCE_DIR) + "/docs/layout-format.md");
        ASSERT_TRUE(in) << "docs/layout-format.md is missing";
        std::stringstream text;
        text << in.rdbuf();
        doc = text.str();
    }
    std::string doc;
};

TEST_F(FormatDocTest, ListsEveryPropertyTheLoaderReadsUnderItsGroup) {
    std::map<std::string, Names> documented = documentedGroups(doc);
    std::map<std::string, Names> read;
    for (const detail::PropertyGroup* group : detail::propertyGroups())
        for (const detail::PropertyDef& p : group->properties) read[group->name].insert(p.name);
    for (const auto& [group, names] : read) EXPECT_EQ(documented[group], names) << "group " << group;
    for (const auto& [group, names] : documented)
        EXPECT_TRUE(read.count(group)) << "the document has a group the loader does not read: " << group;
}

TEST_F(FormatDocTest, ListsEveryTypeAndTheMembersThatAreNoProperties) {
    Names types;
    for (const detail::NodeType& t : detail::nodeTypes()) types.insert(t.name);
    EXPECT_EQ(firstColumn(doc, "| Type |"), types);
    EXPECT_EQ(firstColumn(doc, "| Member |"),
              (Names{"version", "root", detail::kTypeKey, detail::kChildrenKey, detail::kFitKey}));
}

}  // namespace
}  // namespace sky
