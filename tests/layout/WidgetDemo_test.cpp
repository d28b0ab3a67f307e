// The widget demo, built from its layout source the way the game builds a view,
// driven by touches through the Director and the dispatcher.
#include <gtest/gtest.h>

#include <algorithm>

#include "LayoutFixture.h"
#include "LayoutGen.h"
#include "layout/LayoutLoader.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/ParticleEmitter.h"
#include "ui/RecordingRenderer.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"
#include "ui/TextField.h"

namespace sky {
namespace {

using Log = std::vector<std::string>;

// Each test gets the demo freshly generated, loaded and added to the scene, with the events of the
// widgets named in SetUp going to log.
class WidgetDemoTest : public testing::LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        // A failed ASSERT ends SetUp and GoogleTest then skips the test body, so the tests can use
        // demo without a null check.
        ASSERT_TRUE(
            layoutgen::generateAll(std::string(SKY_SOURCE_DIR) + "/assets/layouts", root.string()).empty());
        FileReader::shared().addRoot(std::string(SKY_SOURCE_DIR) + "/assets");  // the particle file
        // The sizes matter where a widget takes its size from its picture: turretSprite is later
        // expected to be 120 by 140.
        const std::pair<const char*, Size> pictures[] = {
            {"res/common/btn_green.png", {240, 100}},   {"res/common/btn_blue.png", {240, 100}},
            {"res/common/btn_grey.png", {240, 100}},    {"res/common/row_bg.png", {700, 170}},
            {"res/turret/aircraft_12.png", {120, 140}}, {"res/common/coin.png", {64, 64}},
            {"res/hud/progress_fill.png", {400, 30}},   {"res/anim/particle/coin.png", {48, 48}},
        };
        for (const auto& [path, size] : pictures) writePng(path, uint32_t(size.width), uint32_t(size.height));
        // Until the game has digit pictures, the demo's atlas spells its number in turrets.
        for (char c : std::string("0123456789"))
            writePng(std::string("res/turret/aircraft_") + c + ".png", 160, 160);

        demo = LayoutLoader::load("csb/1_77/demo/WidgetDemo.csb");
        // The message is guarded because errors[0] must not be read when a load fails without
        // reporting anything.
        ASSERT_TRUE(demo) << (errors.empty() ? "" : errors[0]);
        scene->addChild(demo);
        for (const char* name :
             {"WidgetDemo", "okBtn", "lockedBtn", "nameField", "demoList", "swallowPanel", "row1", "row2"})
            listen(*widget<Widget>(name));
    }
    // Finds a widget by name and casts it to T. A missing name and a wrong type both give null,
    // with a failed expectation that prints the name.
    template <class T>
    T* widget(const std::string& name) {
        // The root is compared by name first, so that "WidgetDemo" can be asked for in the same
        // way as its descendants.
        T* w = dynamic_cast<T*>(demo->getName() == name ? demo.get() : demo->findDescendant(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    bool logged(const std::string& e) const { return std::find(log.begin(), log.end(), e) != log.end(); }

    RefPtr<Node> demo;
};

TEST_F(WidgetDemoTest, HoldsEveryWidgetKindFromItsFile) {
    // The streamed errors[0] is evaluated only when the check fails, so an empty list is not
    // indexed.
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_TRUE(widget<Layout>("WidgetDemo"));
    EXPECT_EQ(demo->getContentSize(), (Size{1080.f, 1920.f}));
    EXPECT_EQ(widget<Text>("titleText")->getString(), "Widget demo");
    // Four cells of 64 px make 256: the size does not follow the digit pictures, which are 160 px
    // wide.
    EXPECT_EQ(widget<TextAtlas>("scoreAtlas")->getContentSize(), (Size{4 * 64.f, 64.f}));
    EXPECT_EQ(std::string(demo->findDescendant("decor")->typeName()), "Node");
    EXPECT_EQ(widget<Sprite>("turretSprite")->getContentSize(), (Size{120.f, 140.f}));
    EXPECT_EQ(widget<ImageView>("progressImage")->getContentSize(), (Size{520.f, 36.f}));
    EXPECT_FALSE(widget<Button>("lockedBtn")->isEnabled());
    EXPECT_EQ(widget<TextField>("nameField")->getPlaceHolder(), "Type a name");
    EXPECT_EQ(widget<ScrollView>("demoList")->getContentSize(), (Size{760.f, 1100.f}));
    EXPECT_TRUE(widget<Layout>("swallowPanel")->isSwallowTouches());
    auto* coins = dynamic_cast<ParticleEmitter*>(demo->findDescendant("coinShower"));
    ASSERT_TRUE(coins);
    // Gives the emitter time to put out particles before they are counted.
    frames(30);
    EXPECT_GT(coins->getParticleCount(), 0u);

    testing::RecordingRenderer r;
    Director::instance().drawScene(r);
    Log s = r.summary();
    // Exactly one push and one pop also show that the clips are balanced and that no other widget
    // clips.
    EXPECT_EQ(std::count(s.begin(), s.end(), "push"), 1);  // the list clips its rows
    EXPECT_EQ(std::count(s.begin(), s.end(), "pop"), 1);
    for (const char* digit : {"image:res/turret/aircraft_2.png", "image:res/turret/aircraft_8.png"})
        EXPECT_EQ(std::count(s.begin(), s.end(), digit), 1) << digit;
    EXPECT_EQ(std::count(s.begin(), s.end(), "text:Widget demo"), 1);
}

TEST_F(WidgetDemoTest, TouchesReachTheRightWidgets) {
    const Vec2 ok = centreOf(*widget<Widget>("okBtn"));
    tap(ok);
    EXPECT_EQ(log, (Log{"okBtn:began", "okBtn:ended", "okBtn:click"}));

    log.clear();  // disabled: the touch falls through to the background
    tap(centreOf(*widget<Widget>("lockedBtn")));
    EXPECT_EQ(log, (Log{"WidgetDemo:began", "WidgetDemo:ended", "WidgetDemo:click"}));

    log.clear();  // pressed, then released away from it: no click
    touch(TouchPhase::Began, ok);
    touch(TouchPhase::Moved, ok + Vec2{0.f, 300.f});
    touch(TouchPhase::Ended, ok + Vec2{0.f, 300.f});
    EXPECT_EQ(log, (Log{"okBtn:began", "okBtn:moved", "okBtn:ended"}));

    log.clear();  // the panel lies over the list and a row, and swallows
    Vec2 overlap{740.f, 300.f};
    // Makes sure that the list really lies under this point, so that its absence from the log is
    // due to the panel and not to a miss.
    ASSERT_TRUE(widget<Widget>("demoList")->hitTest(overlap));
    tap(overlap);
    EXPECT_EQ(log, (Log{"swallowPanel:began", "swallowPanel:ended", "swallowPanel:click"}));

    log.clear();  // a row lets the touch through to its list, which lets it through to nothing
    tap(centreOf(*widget<Widget>("row1")));
    // WidgetDemo is listened to as well, so its absence here shows that the touch goes no further
    // than the list.
    EXPECT_EQ(log, (Log{"row1:began", "demoList:began", "row1:ended", "row1:click", "demoList:ended",
                        "demoList:click"}));
}

TEST_F(WidgetDemoTest, TheListScrollsUnderADragAndTheRowDoesNotClick) {
    auto* list = widget<ScrollView>("demoList");
    const Vec2 start = centreOf(*widget<Widget>("row2"));
    drag(start, start + Vec2{0.f, 300.f}, 6);
    // The offset equals the whole drag: no distance is lost to telling a drag from a tap.
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 300.f);
    // The row's touch ends in a cancel, which gives no click, so a row can be both tapped and
    // dragged.
    EXPECT_TRUE(logged("row2:cancelled"));
    EXPECT_FALSE(logged("row2:click"));
    list->jumpToTop();
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 0.f);
}

TEST_F(WidgetDemoTest, TheTextFieldTakesTypingAfterATap) {
    auto* field = widget<TextField>("nameField");
    tap(centreOf(*field));
    ASSERT_EQ(TextField::getFocused(), field);
    // Fourteen characters go in and the last two are dropped: the insert is cut to fit, not
    // refused.
    field->insertText("Skymerge pilot");
    EXPECT_EQ(field->getString(), "Skymerge pil");  // twelve characters at most
    // A tap on another widget takes the focus away from the field.
    tap(centreOf(*widget<Widget>("okBtn")));
    EXPECT_EQ(TextField::getFocused(), nullptr);
}

}  // namespace
}  // namespace sky
