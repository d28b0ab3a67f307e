/*
 * Generates layout files from JSON sources and loads them again, to prove that the written lengths
 * hold on real screens. Sources go below src in the test's folder, layoutgen turns them into .csb
 * files in a folder for each screen, and the loader fits such a file to a given height and insets.
 * World points and sizes are then compared with the arithmetic of the source. Generating has to
 * come first, because loading reads its output through the shared file reader. Faulty sources are
 * judged by the returned problem texts instead.
 */
#include "LayoutGen.h"

#include <gtest/gtest.h>

#include "LayoutFixture.h"
#include "layout/LayoutLoader.h"
#include "ui/ScrollView.h"

namespace sky {
namespace {

// On a screen 1920 high, topBar lies at 1920 - 120 = 1800 and field is 1920 - 600 = 1320 high. It
// starts at 300, so fieldTop is at 1620 on the screen. The list is 960 high, its content 200% of
// that, 1920, and firstRow counts from the content's top, which gives 1910.
const char* const kBars = R"({"version": 1, "root": {
  "type": "Layout", "name": "root", "size": ["100%", "100%"], "children": [
    {"type": "Node", "name": "topBar", "position": ["centre", "top-120"]},
    {"type": "Node", "name": "bottomBar", "position": ["left+30", "bottom+80"]},
    {"type": "Node", "name": "middle", "position": ["right-30", "centre+40"]},
    {"type": "Layout", "name": "field", "position": [0, 300], "size": ["100%", "100%-600"], "children": [
      {"type": "Node", "name": "fieldTop", "position": ["50%", "top"]}]},
    {"type": "ScrollView", "name": "list", "size": [500, "50%"], "innerSize": ["100%", "200%"], "children": [
      {"type": "Node", "name": "firstRow", "position": [0, "top-10"]}]}
  ]}})";

// Generates and loads in the fixture's own folder, which is the file reader's root too, so a path
// like "csb/1_77/layer/Bars.csb" is found without further setup. Sources stay in src between calls
// of generate within one test, so a later call goes over the earlier ones as well.
class LayoutGenTest : public testing::LayoutFixture {
protected:
    /// Writes the sources under <root>/src and generates into <root>.
    std::vector<std::string> generate(const std::vector<std::pair<std::string, std::string>>& sources) {
        for (const auto& s : sources) writeFile("src/" + s.first, s.second);
        return layoutgen::generateAll((root / "src").string(), root.string());
    }
    /// Loads a generated file fitted to a screen of `height` design pixels (and `insets`).
    static RefPtr<Node> loadOn(const std::string& path, float height, SafeInsets insets = {}) {
        return LayoutLoader::parse(FileReader::shared(), FileReader::shared().readText(path), path,
                                   LayoutScreen{{1080.f, height}, insets});
    }
    /// World point of a node's anchor once the loaded root is placed on the screen at the origin.
    static Vec2 at(Node& tree, const std::string& name) {
        // The position is in the parent's space, so the parent converts it; a root without a
        // parent must not be asked for. A missing node is recorded as a failure and gives (0, 0),
        // so the other checks still run.
        Node* n = tree.findDescendant(name);
        EXPECT_TRUE(n) << name;
        return n ? n->getParent()->convertToWorldSpace(n->getPosition()) : Vec2{};
    }
};

TEST_F(LayoutGenTest, ATopAnchoredNodeKeepsItsDistanceFromTheTopOnEveryScreen) {
    ASSERT_TRUE(generate({{"layer/Bars.json", kBars}}).empty());
    // The loop below would pass without a single check if the list of screens were empty.
    ASSERT_EQ(layoutgen::screens().size(), 3u);
    for (const layoutgen::Screen& screen : layoutgen::screens()) {
        SCOPED_TRACE(screen.folder);
        const float h = screen.height;
        RefPtr<Node> tree = loadOn(std::string(screen.folder) + "layer/Bars.csb", h);
        ASSERT_TRUE(tree);
        EXPECT_EQ(tree->getContentSize(), (Size{1080.f, h}));
        EXPECT_EQ(h - at(*tree, "topBar").y, 120.f);
        EXPECT_EQ(at(*tree, "topBar").x, 540.f);
        EXPECT_EQ(at(*tree, "bottomBar"), (Vec2{30.f, 80.f}));
        EXPECT_EQ(at(*tree, "middle"), (Vec2{1050.f, h / 2 + 40.f}));
        EXPECT_EQ(h - at(*tree, "fieldTop").y, 300.f);  // the field leaves 300 pixels above it too
        EXPECT_EQ(tree->findDescendant("field")->getContentSize().height, h - 600.f);
        auto* list = dynamic_cast<ScrollView*>(tree->findDescendant("list"));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->getInnerContainerSize().height, h);  // 200 % of the view, which is half the screen
        EXPECT_EQ(tree->findDescendant("firstRow")->getPositionY(), h - 10.f);
    }
    EXPECT_TRUE(errors.empty());
}

// The folder gives the design height, the screen the real one: within one
// screen class the real height varies by half, and the lengths follow it.
TEST_F(LayoutGenTest, TheLengthsFollowTheRealHeightNotTheFoldersDesignHeight) {
    ASSERT_TRUE(generate({{"layer/Bars.json", kBars}}).empty());
    for (const layoutgen::Screen& screen : layoutgen::screens()) {
        // On the lowest screen topBar is at 1436 - 120 = 1316, middle at 718 + 40 = 758, and field
        // is 836 high with its top at 1136. The four heights are even, so half of each is a whole
        // number and can be compared exactly.
        for (float h : {1436.f, 1920.f, 2160.f, 2520.f}) {
            SCOPED_TRACE(std::string(screen.folder) + " on 1080x" + std::to_string(int(h)));
            RefPtr<Node> tree = loadOn(std::string(screen.folder) + "layer/Bars.csb", h);
            ASSERT_TRUE(tree);
            EXPECT_EQ(tree->getContentSize(), (Size{1080.f, h}));
            EXPECT_EQ(at(*tree, "topBar"), (Vec2{540.f, h - 120.f}));
            EXPECT_EQ(at(*tree, "bottomBar"), (Vec2{30.f, 80.f}));
            EXPECT_EQ(at(*tree, "middle"), (Vec2{1050.f, h / 2 + 40.f}));
            EXPECT_EQ(tree->findDescendant("field")->getContentSize().height, h - 600.f);
            EXPECT_EQ(at(*tree, "fieldTop").y, h - 300.f);
            auto* list = dynamic_cast<ScrollView*>(tree->findDescendant("list"));
            ASSERT_TRUE(list);
            EXPECT_EQ(list->getContentSize().height, h / 2);
            EXPECT_EQ(list->getInnerContainerSize().height, h);
        }
    }
    EXPECT_TRUE(errors.empty());
}

// A node that asks for the safe area keeps its edges out of the insets; a root
// that does not (a backdrop) covers the whole screen.
TEST_F(LayoutGenTest, ASafeRootLiesBetweenTheInsets) {
    std::string safe = kBars;
    // The 15 is the length of the text searched for; the two have to change together, or the JSON
    // is damaged. If the text is not found, replace throws std::out_of_range.
    safe.replace(safe.find(R"("name": "root",)"), 15, R"("name": "root", "fit": {"safe": true},)");
    ASSERT_TRUE(generate({{"layer/Bars.json", kBars}, {"layer/SafeBars.json", safe}}).empty());
    const SafeInsets insets{90.f, 60.f};
    RefPtr<Node> plain = loadOn("csb/1_77/layer/Bars.csb", 2160.f, insets);
    RefPtr<Node> fitted = loadOn("csb/1_77/layer/SafeBars.csb", 2160.f, insets);
    ASSERT_TRUE(plain && fitted);
    EXPECT_EQ(plain->getContentSize(), (Size{1080.f, 2160.f}));
    EXPECT_EQ(plain->getPosition(), (Vec2{0.f, 0.f}));
    EXPECT_EQ(fitted->getContentSize(), (Size{1080.f, 2160.f - 150.f}));
    EXPECT_EQ(fitted->getPosition(), (Vec2{0.f, 60.f}));
    // The insets of 90 above and 60 below leave a root 2010 high that starts at y 60. Inside it
    // topBar is at 2010 - 120 = 1890, and with the root's 60 that is 1950 on the screen.
    EXPECT_EQ(at(*fitted, "topBar").y, 2160.f - 90.f - 120.f);
    EXPECT_EQ(at(*fitted, "bottomBar").y, 60.f + 80.f);
    EXPECT_EQ(at(*plain, "topBar").y, 2160.f - 120.f);

    // A full-screen page keeps its background on the whole screen and its bar out of the inset.
    std::string page = kBars;
    page.replace(page.find(R"("name": "topBar",)"), 17, R"("name": "topBar", "fit": {"safe": true},)");
    ASSERT_TRUE(generate({{"layer/Page.json", page}}).empty());
    RefPtr<Node> pageTree = loadOn("csb/1_77/layer/Page.csb", 2160.f, insets);
    ASSERT_TRUE(pageTree);
    EXPECT_EQ(pageTree->getContentSize(), (Size{1080.f, 2160.f}));
    // Only topBar asks for the safe area here, so it lands at 1950 as in the safe root, while
    // bottomBar ignores the inset and stays at 80.
    EXPECT_EQ(at(*pageTree, "topBar").y, 2160.f - 90.f - 120.f);
    EXPECT_EQ(at(*pageTree, "bottomBar").y, 80.f);

    std::string twice = safe;
    twice.replace(twice.find(R"("name": "topBar",)"), 17, R"("name": "topBar", "fit": {"safe": true},)");
    std::vector<std::string> problems = generate({{"layer/Twice.json", twice}});
    // The sources generated above still lie in src, so a single problem also shows that they stay
    // accepted.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("in the safe area already"), std::string::npos) << problems[0];
}

// Each case puts one mistake into a sound root of 1080 x 1920, so exactly one problem is expected.
// The root has no name, yet the node path in a message starts with "root", as in root/p/n.
TEST_F(LayoutGenTest, ProblemsNameTheSourceAndTheNode) {
    struct Case {
        const char* what;
        const char* node;
        const char* says;
    };
    // "top" belongs to y alone, and a keyword can place a node but not size it. In the nested case
    // the root has a size but p has none, so "top-5" has no height to count from.
    const Case cases[] = {
        {"top for an x", R"({"type": "Node", "name": "n", "position": ["top", 0]})",
         "\"top\" is not a length"},
        {"no number after the sign", R"({"type": "Node", "name": "n", "position": [0, "top-"]})",
         "no number after its sign"},
        {"a keyword for a size", R"({"type": "Node", "name": "n", "size": ["centre", 10]})", "not a length"},
        {"a length in a sizeless parent",
         R"({"type": "Node", "name": "p", "children": [{"type": "Node", "name": "n", "position": [0, "top-5"]}]})",
         "node root/p/n: \"position\": \"top-5\" needs the size of the parent"},
        {"a pair of one", R"({"type": "Node", "name": "n", "size": [10]})", "\"size\" must be a pair"},
        {"a fit written by hand", R"({"type": "Node", "name": "n", "fit": {"x": ["left", 5]}})",
         "holds only \"safe\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string source =
            std::string(R"({"version": 1, "root": {"type": "Node", "size": [1080, 1920], "children": [)") +
            c.node + "]}}";
        // The path is the same for each case, so a write replaces the last broken source. Under
        // new names the old ones would stay in src and add their problems to the count.
        std::vector<std::string> problems = generate({{"model/Broken.json", source}});
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("model/Broken.json"), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.says), std::string::npos) << problems[0];
    }
    std::vector<std::string> problems = generate({{"model/Broken.json", "{\"version\": 1, \"root\": "}});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("not valid JSON"), std::string::npos);
}

// Builds into the test's folder, so the generated files stay out of the source tree. A file that
// fails to load does not end the loop, so one run names the other broken layouts too.
TEST_F(LayoutGenTest, EveryCheckedInSourceBuildsAndLoadsOnEveryScreen) {
    const std::string sources = std::string(SKY_SOURCE_DIR) + "/assets/layouts";
    std::vector<std::string> problems = layoutgen::generateAll(sources, root.string());
    for (const std::string& p : problems) ADD_FAILURE() << p;
    // Pictures are sized by the asset build, not here; particle files are checked in.
    setImageSizeProvider(nullptr);
    FileReader::shared().addRoot(std::string(SKY_SOURCE_DIR) + "/assets");
    size_t loaded = 0;
    for (const layoutgen::Screen& screen : layoutgen::screens()) {
        std::filesystem::path folder = root / screen.folder;
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".csb") continue;
            // The reader looks paths up below its roots, so the part up to the test's folder is
            // taken off.
            std::string path = std::filesystem::relative(entry.path(), root).generic_string();
            EXPECT_TRUE(LayoutLoader::load(path)) << path;
            ++loaded;
        }
    }
    EXPECT_GE(loaded, 3u);  // the widget demo at least, on each screen
    for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace sky
