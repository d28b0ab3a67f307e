/*
 * Loads layout files and texts and checks both outcomes: a good one gives a tree whose getters
 * return what was written, a bad one gives no tree and exactly one error line. Sources in the
 * generator's notation go through layoutgen::resolve first, while texts that test the loader's own
 * rules are parsed as they stand. Results are read from the returned tree and from the errors list
 * that the fixture's log sink fills, so a test that counts messages over several parses clears the
 * list in between. Further tests probe the limits: cut files, deep nesting and numbers that grow
 * down the tree.
 */
#include "layout/LayoutLoader.h"

#include <gtest/gtest.h>

#include "LayoutFixture.h"
#include "LayoutGen.h"
#include "render/Renderer.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/ParticleEmitter.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"
#include "ui/TextField.h"

namespace sky {
namespace {

// A node of every type with every property away from its default.
const char* const kEveryKind = R"({"version": 1, "root": {
  "type": "Node", "name": "root", "size": ["100%", "100%"], "children": [
    {"type": "Node", "name": "plain", "tag": 42, "position": [10, 20], "anchor": [0.25, 0.75],
     "ignoreAnchor": true, "size": [30, 40], "scale": [2, 3], "rotation": 45, "visible": false,
     "opacity": 128, "cascadeOpacity": false, "color": [1, 2, 3], "z": -4},
    {"type": "Sprite", "name": "sprite", "image": "res/sprite.png", "flipX": true, "flipY": true},
    {"type": "ImageView", "name": "image", "image": "res/sprite.png", "size": [300, 12]},
    {"type": "Button", "name": "button", "normal": "res/n.png", "pressed": "res/p.png", "disabled": "res/d.png",
     "title": "Buy", "titleFontSize": 50, "titleColor": [9, 8, 7],
     "touchEnabled": false, "swallowTouches": false, "enabled": false},
    {"type": "Text", "name": "text", "text": "Hello", "fontSize": 20, "textColor": [54, 94, 130]},
    {"type": "TextField", "name": "field", "maxLength": 3, "text": "abcdef", "placeholder": "name",
     "fontSize": 30, "textColor": [4, 5, 6], "size": [400, 60]},
    {"type": "TextAtlas", "name": "atlas", "text": "123", "glyphs": "res/digit_0.png", "glyphSize": [20, 30]},
    {"type": "Layout", "name": "layout", "backgroundColor": [10, 20, 30, 40], "clipping": true,
     "size": [100, 50], "touchEnabled": true},
    {"type": "ScrollView", "name": "list", "size": [500, 400], "innerSize": [500, 1000], "scrollBar": false,
     "children": [{"type": "Sprite", "name": "row", "image": "res/sprite.png", "position": [0, "top-50"]}]},
    {"type": "ParticleEmitter", "name": "coins", "position": ["centre", "top"], "file": "res/coins.plist"}
  ]}})";

const char* const kParticles = R"({"format": "sky-particles", "version": 1, "texture": "res/sprite.png",
  "maxParticles": 9, "emissionRate": 3, "duration": -1, "life": 1, "angle": 180, "speed": 50,
  "startSize": 10, "startColor": [255, 255, 255, 255]})";

// Works in the fixture's temporary asset folder, where a file can be loaded by the same path it
// was written under.
class LayoutLoaderTest : public testing::LayoutFixture {
protected:
    /// Resolves a source for the normal screen and writes it as `path`.
    void writeLayout(const std::string& path, const std::string& source) {
        std::string out, error;
        // Lengths such as "top-50" or "100%" are notation of the sources. The loader takes plain
        // numbers and a fit, so the source is resolved first, here for a design height of 1920.
        ASSERT_TRUE(layoutgen::resolve(source, 1920.f, out, error)) << error;
        writeFile(path, out);
    }
    // A missing node and one of another type both end as a null cast. The failure is recorded
    // without stopping the test, so callers put the result in an if and the other widgets are
    // still checked.
    template <class T>
    T* find(Node& root, const std::string& name) {
        auto* n = dynamic_cast<T*>(root.findDescendant(name));
        EXPECT_TRUE(n) << name << " missing or of another type";
        return n;
    }
};

TEST_F(LayoutLoaderTest, EveryWidgetKindRoundTripsThroughALayoutFile) {
    // Pictures that give a node its size have to exist before the load: the sprite's 64 x 32 and
    // the button's normal picture of 200 x 90. The pressed, disabled and digit pictures are named
    // in the layout but not written, and the load still has to log no error.
    writePng("res/sprite.png", 64, 32);
    writePng("res/n.png", 200, 90);
    writeFile("res/coins.plist", kParticles);
    writeLayout("csb/1_77/test/All.csb", kEveryKind);
    RefPtr<Node> root = LayoutLoader::load("csb/1_77/test/All.csb");
    ASSERT_TRUE(root) << (errors.empty() ? "" : errors[0]);
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), (Size{1080.f, 1920.f}));

    Node* plain = root->findDescendant("plain");
    ASSERT_TRUE(plain);
    // The widget types are nodes as well, so a cast to Node would not tell them apart; the type
    // name does.
    EXPECT_EQ(std::string(plain->typeName()), "Node");
    EXPECT_EQ(plain->getTag(), 42);
    EXPECT_EQ(plain->getPosition(), (Vec2{10.f, 20.f}));
    EXPECT_EQ(plain->getAnchorPoint(), (Vec2{0.25f, 0.75f}));
    EXPECT_TRUE(plain->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(plain->getContentSize(), (Size{30.f, 40.f}));
    EXPECT_EQ(plain->getScaleX(), 2.f);
    EXPECT_EQ(plain->getScaleY(), 3.f);
    EXPECT_EQ(plain->getRotation(), 45.f);
    EXPECT_FALSE(plain->isVisible());
    EXPECT_EQ(plain->getOpacity(), 128);
    EXPECT_FALSE(plain->isCascadeOpacityEnabled());
    EXPECT_EQ(plain->getColor(), (Color3B{1, 2, 3}));
    EXPECT_EQ(plain->getLocalZOrder(), -4);
    EXPECT_EQ(root->getChildren().front().get(), plain);  // drawn first: z -4

    if (auto* s = find<Sprite>(*root, "sprite")) {
        EXPECT_EQ(s->getImage(), "res/sprite.png");
        EXPECT_EQ(s->getContentSize(), (Size{64.f, 32.f}));  // from the PNG header
        EXPECT_TRUE(s->isFlippedX());
        EXPECT_TRUE(s->isFlippedY());
    }
    if (auto* i = find<ImageView>(*root, "image")) {
        EXPECT_EQ(i->getImage(), "res/sprite.png");
        EXPECT_EQ(i->getContentSize(), (Size{300.f, 12.f}));  // the given size wins over the image's
    }
    if (auto* b = find<Button>(*root, "button")) {
        EXPECT_EQ(b->getNormalImage(), "res/n.png");
        EXPECT_EQ(b->getPressedImage(), "res/p.png");
        EXPECT_EQ(b->getDisabledImage(), "res/d.png");
        EXPECT_EQ(b->getContentSize(), (Size{200.f, 90.f}));
        EXPECT_EQ(b->getTitleText(), "Buy");
        EXPECT_EQ(b->getTitleFontSize(), 50.f);
        EXPECT_EQ(b->getTitleColor(), (Color3B{9, 8, 7}));
        EXPECT_FALSE(b->isTouchEnabled());
        EXPECT_FALSE(b->isSwallowTouches());
        EXPECT_FALSE(b->isEnabled());
    }
    if (auto* t = find<Text>(*root, "text")) {
        EXPECT_EQ(t->getString(), "Hello");
        EXPECT_EQ(t->getFontSize(), 20.f);
        EXPECT_EQ(t->getTextColor(), (Color3B{54, 94, 130}));
        // A text sizes itself and takes no size property. The expected size comes from the current
        // metrics, so the check does not depend on the numbers of one font.
        EXPECT_EQ(t->getContentSize(), TextMetrics::current().measure("Hello", 20.f));
    }
    if (auto* f = find<TextField>(*root, "field")) {
        EXPECT_EQ(f->getString(), "abc");  // cut to its maximum length
        EXPECT_EQ(f->getMaxLength(), 3);
        EXPECT_EQ(f->getPlaceHolder(), "name");
        EXPECT_EQ(f->getFontSize(), 30.f);
        EXPECT_EQ(f->getTextColor(), (Color3B{4, 5, 6}));
        EXPECT_EQ(f->getContentSize(), (Size{400.f, 60.f}));
    }
    if (auto* a = find<TextAtlas>(*root, "atlas")) {
        EXPECT_EQ(a->getString(), "123");
        EXPECT_EQ(a->getGlyphs(), "res/digit_0.png");
        EXPECT_EQ(a->getCellSize(), (Size{20.f, 30.f}));
        // Three digits in cells of 20 x 30 make 60 x 30, worked out without the picture, which is
        // not there.
        EXPECT_EQ(a->getContentSize(), (Size{60.f, 30.f}));
    }
    if (auto* l = find<Layout>(*root, "layout")) {
        EXPECT_TRUE(l->hasBackgroundColor());
        EXPECT_EQ(l->getBackgroundColor(), (Color4B{10, 20, 30, 40}));
        EXPECT_TRUE(l->isClippingEnabled());
        EXPECT_TRUE(l->isTouchEnabled());
    }
    if (auto* list = find<ScrollView>(*root, "list")) {
        EXPECT_EQ(list->getContentSize(), (Size{500.f, 400.f}));
        EXPECT_EQ(list->getInnerContainerSize(), (Size{500.f, 1000.f}));
        EXPECT_FALSE(list->isScrollBarEnabled());
        Node* row = list->getInnerContainer()->getChildByName("row");
        ASSERT_TRUE(row);                       // children go into the inner container
        // The content is 1000 high, so the row is at 1000 - 50 = 950; counted from the view of 400
        // it would be 350.
        EXPECT_EQ(row->getPositionY(), 950.f);  // "top-50" of the content, not of the view
    }
    if (auto* e = find<ParticleEmitter>(*root, "coins")) {
        EXPECT_EQ(e->getFile(), "res/coins.plist");
        EXPECT_EQ(e->getConfig().maxParticles, 9);
        EXPECT_EQ(e->getPosition(), (Vec2{540.f, 1920.f}));
    }
}

// One fault gives up the whole tree, even when the nodes around it are sound. Where a node is at
// fault the line gives the path to it, with the index in brackets for a child that has no name, as
// in root/bad/[0].
TEST_F(LayoutLoaderTest, BrokenFilesGiveNoTreeAndOneClearMessage) {
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // Pastes the members into a child named bad, so a message about it carries the path root/bad.
    // Cases with the fault higher up, or spread over two nodes, write out their whole text
    // instead.
    auto node = [](const std::string& members) {
        return R"({"version": 1, "root": {"type": "Node", "children": [{"name": "bad", )" + members + "}]}}";
    };
    // Many of these are sound JSON with a value the format does not take. A colour channel ends at
    // 255, so 256 is just too much; a font size has to be above 0, so 0 itself is refused; 1e300
    // is a valid JSON number but far beyond the limit of a coordinate. Properties are checked
    // against the node's type: "title" is good on a Button and an error on a Sprite, and a Text
    // takes no size, neither directly nor through a fit.
    const Case cases[] = {
        {"an empty file", "", "the file is empty"},
        {"not JSON", "csb\x01\x02", "malformed JSON at byte 0"},
        {"cut short", R"({"version": 1, "root": {"type": "Node")", "truncated or malformed JSON"},
        {"trailing rubbish", R"({"version": 1, "root": {"type": "Node"}} x)", "malformed JSON"},
        {"an array at the top", "[]", "one JSON object"},
        {"no version", R"({"root": {"type": "Node"}})", "\"version\" is missing"},
        {"a later version", R"({"version": 2, "root": {"type": "Node"}})", "\"version\" must be 1"},
        {"no root", R"({"version": 1})", "\"root\" is missing"},
        {"a stray top member", R"({"version": 1, "root": {"type": "Node"}, "includes": []})",
         "unknown member \"includes\""},
        {"a root that is no object", R"({"version": 1, "root": 7})",
         "node root: a node must be a JSON object"},
        {"a node without a type", node(R"("tag": 1)"), "node root/bad: \"type\" is missing"},
        {"a type that is no string", node(R"("type": 3)"), "\"type\" must be a string"},
        {"an unknown type", node(R"("type": "ListView")"), "unknown type \"ListView\""},
        {"a misspelt property", node(R"("type": "Button", "positon": [1, 2])"),
         "node root/bad: \"positon\" is not a property of type Button"},
        {"another type's property", node(R"("type": "Sprite", "title": "x")"), "\"title\" is not a property"},
        {"a size for a text", node(R"("type": "Text", "size": [1, 2])"),
         "\"size\" is not a property of type Text"},
        {"a position as text", node(R"("type": "Node", "position": "top")"), "\"position\" must be [x, y]"},
        {"a point of three", node(R"("type": "Node", "position": [1, 2, 3])"), "\"position\" must be [x, y]"},
        {"a fractional tag", node(R"("type": "Node", "tag": 1.5)"), "\"tag\" must be a whole number"},
        {"an opacity too high", node(R"("type": "Node", "opacity": 300)"),
         "\"opacity\" must be a whole number from 0"},
        {"a colour of two", node(R"("type": "Node", "color": [1, 2])"), "\"color\" must be [r, g, b]"},
        {"a channel too high", node(R"("type": "Layout", "backgroundColor": [1, 2, 3, 256])"),
         "[r, g, b, a]"},
        {"a number for a flag", node(R"("type": "Node", "visible": 1)"), "\"visible\" must be true or false"},
        {"a negative size", node(R"("type": "Node", "size": [-1, 2])"), "\"size\" must be [width, height]"},
        {"a huge coordinate", node(R"("type": "Node", "position": [1e300, 0])"), "\"position\" must be"},
        {"a font size of zero", node(R"("type": "Text", "fontSize": 0)"),
         "\"fontSize\" must be a number > 0"},
        {"a negative length limit", node(R"("type": "TextField", "maxLength": -1)"), "\"maxLength\""},
        {"glyphs that are no 0 picture", node(R"("type": "TextAtlas", "glyphs": "res/d.png")"), "\"0.png\""},
        {"children that are no array", node(R"("type": "Node", "children": {})"),
         "\"children\" must be an array"},
        {"a child that is no object", node(R"("type": "Node", "children": [1])"),
         "node root/bad/[0]: a node must"},
        {"a fit that is no object", node(R"("type": "Node", "fit": [])"),
         "node root/bad: \"fit\" must be an object"},
        {"an unknown fit member", node(R"("type": "Node", "fit": {"z": ["top", 0]})"),
         "\"z\" is not a fit member"},
        {"top for an x", node(R"("type": "Node", "fit": {"x": ["top", 0]})"), "\"x\" must be [\"left\""},
        {"a fit without pixels", node(R"("type": "Node", "fit": {"y": ["top"]})"), "\"y\" must be"},
        {"a keyword for a width", node(R"("type": "Node", "fit": {"width": ["centre", 0]})"),
         "\"width\" must be [percentage, pixels]"},
        {"a huge percentage", node(R"("type": "Node", "fit": {"height": [1e300, 0]})"), "\"height\" must be"},
        {"safe inside safe",
         R"({"version": 1, "root": {"type": "Node", "fit": {"safe": true}, "children": [
           {"type": "Node", "name": "bar", "fit": {"safe": true}}]}})",
         "node root/bar: \"fit\": \"safe\" inside a node that is in the safe area already"},
        {"a fitted size for a text", node(R"("type": "Text", "fit": {"width": [50, 0]})"),
         "\"fit\" sizes a node that sizes itself"},
        {"an inner size for a node", node(R"("type": "Node", "fit": {"innerHeight": [100, 0]})"),
         "only a scroll view has an inner size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        EXPECT_FALSE(LayoutLoader::parse(c.text, "csb/1_77/layer/Bad.csb"));
        ASSERT_EQ(errors.size(), 1u);
        // A search from position 0 backwards can match only at the start, so this is a prefix
        // check: the line begins with the file's path whatever the fault is.
        EXPECT_EQ(errors[0].rfind("layout \"csb/1_77/layer/Bad.csb\": ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
    }
}

// The fit is resolved against the parent's real size: the screen for the root,
// the fitted parent for its children; what a fit leaves out keeps its number.
TEST_F(LayoutLoaderTest, AFitPlacesAndSizesNodesInTheirParentsRealSize) {
    // The plain numbers are what a node keeps where its fit says nothing. A fit entry is an edge
    // or percentage and then pixels: ["top", -100] is 100 below the parent's top, [50, -2000] half
    // the parent's length less 2000. A parent has to be settled before its children, since huger
    // is measured against the fitted width of huge.
    const char* text = R"({"version": 1, "root": {"type": "Layout", "name": "screen", "size": [1080, 1920],
      "fit": {"width": [100, 0], "height": [100, 0]}, "children": [
        {"type": "Layout", "name": "panel", "size": [600, 400], "position": [240, 760], "anchor": [0.5, 1],
         "fit": {"x": ["centre", 0], "y": ["top", -100], "height": [50, -2000]}, "children": [
          {"type": "Node", "name": "corner", "position": [10, 20], "fit": {"x": ["right", -10]}}]},
        {"type": "Node", "name": "quarter", "position": [5, 6], "fit": {"y": [25, 10]}},
        {"type": "Node", "name": "huge", "size": [1, 1], "fit": {"width": [1000000, 0]}, "children": [
          {"type": "Node", "name": "huger", "size": [1, 1], "fit": {"width": [1000000, 0], "x": [1000000, 0]}}]}]}})";
    const SafeInsets noInsets;
    RefPtr<Node> tree =
        LayoutLoader::parse(FileReader::shared(), text, "fit.csb", {{1080.f, 2520.f}, noInsets});
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->getContentSize(), (Size{1080.f, 2520.f}));
    Node* panel = tree->findDescendant("panel");
    // x is 1080 / 2 = 540 and y is 2520 - 100 = 2420; the written 240 and 760 are both replaced.
    EXPECT_EQ(panel->getPosition(), (Vec2{540.f, 2420.f}));
    // Half of 2520 is 1260, and less 2000 that is -740, which becomes 0. The width is not in the
    // fit and keeps 600.
    EXPECT_EQ(panel->getContentSize(), (Size{600.f, 0.f})) << "a size below zero is zero";
    // 600 - 10 = 590 from the panel's width, while y keeps the written 20.
    EXPECT_EQ(tree->findDescendant("corner")->getPosition(), (Vec2{590.f, 20.f}));
    // 25% of 2520 is 630, plus 10 gives 640; x stays 5.
    EXPECT_EQ(tree->findDescendant("quarter")->getPosition(), (Vec2{5.f, 640.f}));
    // Percentages compound down the tree; the results stay within the limit of every layout number.
    EXPECT_EQ(tree->findDescendant("huge")->getContentSize().width, 1e6f);
    // 1000000% is a factor of 10,000, so huge would be 1080 x 10,000 = 10,800,000 wide and is held
    // at 1,000,000. For huger the factor applies to that limit again, which would give 1e10 for
    // both width and x, and both are held at 1,000,000 too.
    EXPECT_EQ(tree->findDescendant("huger")->getContentSize().width, 1e6f);
    EXPECT_EQ(tree->findDescendant("huger")->getPosition().x, 1e6f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LayoutLoaderTest, AMissingFileGivesNoTreeAndOneMessage) {
    EXPECT_FALSE(LayoutLoader::load("csb/1_77/layer/HudLayer.csb"));
    ASSERT_EQ(errors.size(), 1u);
    // A file that is not there reads differently from an empty text, which gives "the file is
    // empty".
    EXPECT_EQ(errors[0], "layout \"csb/1_77/layer/HudLayer.csb\": file not found");
}

// Cutting the resolved file at each length from 0 up reaches the inside of strings, numbers and
// keywords as well as the gaps between members, without a list of cases. The pictures and the
// particle file serve the whole text at the end, which has to load without an error line.
TEST_F(LayoutLoaderTest, EveryCutOfAGoodFileIsRefusedCleanly) {
    std::string out, error;
    ASSERT_TRUE(layoutgen::resolve(kEveryKind, 1920.f, out, error)) << error;
    writePng("res/sprite.png", 64, 32);
    writePng("res/n.png", 200, 90);
    writeFile("res/coins.plist", kParticles);
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    // With line ends and blanks stripped, the last byte is the root object's closing brace, so
    // even the longest cut, one byte short, is incomplete. With a newline left on, that cut would
    // still be a whole file and would load.
    for (size_t length = 0; length < out.size(); ++length) {
        errors.clear();
        RefPtr<Node> tree = LayoutLoader::parse(out.substr(0, length), "cut.csb");
        ASSERT_FALSE(tree) << "a file cut at byte " << length << " loaded";
        ASSERT_EQ(errors.size(), 1u) << "cut at byte " << length;
    }
    // The same text uncut has to load, which shows that the refusals above come from the cuts and
    // not from the content.
    errors.clear();
    EXPECT_TRUE(LayoutLoader::parse(out, "whole.csb"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(LayoutLoaderTest, NestingIsBoundedAndDeepFilesFailWithoutHarm) {
    // Builds a chain of depth nodes, one on each level. Both loops run depth - 1 times: nested(3)
    // opens two nodes with children, adds the leaf and closes the two again.
    auto nested = [](int depth) {
        std::string text = R"({"version": 1, "root": )";
        for (int i = 1; i < depth; ++i) text += R"({"type": "Node", "children": [)";
        text += R"({"type": "Node"})";
        for (int i = 1; i < depth; ++i) text += "]}";
        return text + "}";
    };
    // The limit is tried from both sides: kMaxDepth levels load with no node lost, and one level
    // more is refused.
    RefPtr<Node> deepest = LayoutLoader::parse(nested(LayoutLoader::kMaxDepth), "deep.csb");
    ASSERT_TRUE(deepest);
    EXPECT_EQ(deepest->countNodes(), size_t(LayoutLoader::kMaxDepth));
    EXPECT_FALSE(LayoutLoader::parse(nested(LayoutLoader::kMaxDepth + 1), "deeper.csb"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("deeper than 64 levels"), std::string::npos) << errors[0];

    // A hundred thousand nested arrays in one value: refused, with no deep recursion.
    errors.clear();
    // There is a single node here, so the limit on node levels does not come into play; the depth
    // lies inside the value of "position". Code that called itself once for each bracket could use
    // up the stack.
    std::string bomb = R"({"version": 1, "root": {"type": "Node", "position": )" + std::string(100000, '[') +
                       std::string(100000, ']') + "}}";
    EXPECT_FALSE(LayoutLoader::parse(bomb, "bomb.csb"));
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace sky
