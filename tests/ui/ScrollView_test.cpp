#include "ui/ScrollView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "RecordingRenderer.h"
#include "UiFixture.h"
#include "ui/Button.h"

namespace sky {
namespace {

// A 400 x 300 list at (100, 100) with 1000 pixels of content: ten 100-pixel rows,
// row0 at the top. Rows are buttons that let touches through, as the shop's are.
class ScrollViewTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        list = ScrollView::create({400.f, 300.f}, 1000.f);
        list->setName("list");
        list->setPosition(100.f, 100.f);
        listen(*list);
        for (int i = 0; i < 10; ++i) {
            RefPtr<Button> row = Button::create("res/row.png");
            row->setName("row" + std::to_string(i));
            row->setContentSize({400.f, 100.f});
            row->setPosition(200.f, 950.f - 100.f * float(i));
            row->setSwallowTouches(false);
            listen(*row);
            list->getInnerContainer()->addChild(row);
        }
        scene->addChild(list);
    }
    float innerY() const { return list->getInnerContainer()->getPositionY(); }
    bool logged(const std::string& e) const { return std::find(log.begin(), log.end(), e) != log.end(); }

    RefPtr<ScrollView> list;
};

TEST_F(ScrollViewTest, ANewListShowsItsTop) {
    EXPECT_FLOAT_EQ(innerY(), -700.f);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 0.f);
    EXPECT_EQ(list->getInnerContainerSize(), (Size{400.f, 1000.f}));
    list->setInnerContainerSize({123.f, 50.f});  // never less than the view, always as wide
    EXPECT_EQ(list->getInnerContainerSize(), (Size{400.f, 300.f}));
}

TEST_F(ScrollViewTest, ADragMovesTheContentWithTheFingerAndCancelsTheRowUnderIt) {
    touch(TouchPhase::Began, {300.f, 350.f});  // on row0
    touch(TouchPhase::Moved, {300.f, 355.f});  // a few pixels: still a tap
    EXPECT_FLOAT_EQ(innerY(), -700.f);
    for (int i = 1; i <= 4; ++i) touch(TouchPhase::Moved, {300.f, 350.f + 50.f * float(i)});
    EXPECT_FLOAT_EQ(innerY(), -500.f);  // exactly the finger's 200 pixels
    EXPECT_TRUE(logged("row0:cancelled"));
    touch(TouchPhase::Ended, {300.f, 550.f});
    EXPECT_FALSE(logged("row0:click"));
    EXPECT_TRUE(logged("list:ended"));
}

TEST_F(ScrollViewTest, ATapClicksTheRowAndLeavesTheListStill) {
    touch(TouchPhase::Began, {300.f, 250.f});
    touch(TouchPhase::Moved, {302.f, 258.f});
    touch(TouchPhase::Ended, {302.f, 258.f});
    frames(10);
    EXPECT_TRUE(logged("row1:click"));
    EXPECT_FLOAT_EQ(innerY(), -700.f);
}

TEST_F(ScrollViewTest, DraggingStopsAtBothEnds) {
    drag({300.f, 350.f}, {300.f, 150.f}, 4);  // finger down at the top: nothing above to show
    EXPECT_FLOAT_EQ(innerY(), -700.f);
    drag({300.f, 110.f}, {300.f, 390.f}, 2);
    drag({300.f, 110.f}, {300.f, 390.f}, 2);
    drag({300.f, 110.f}, {300.f, 390.f}, 2);
    frames(120);
    EXPECT_FLOAT_EQ(innerY(), 0.f);  // the bottom, and no further
    list->jumpToTop();
    EXPECT_FLOAT_EQ(innerY(), -700.f);
}

TEST_F(ScrollViewTest, AFlickKeepsScrollingThenSlowsToAStopTheSameWayEveryRun) {
    auto flick = [this] {
        list->jumpToTop();
        touch(TouchPhase::Began, {300.f, 120.f});
        for (int i = 1; i <= 4; ++i) touch(TouchPhase::Moved, {300.f, 120.f + 15.f * float(i)});
        touch(TouchPhase::Ended, {300.f, 180.f});
        float released = innerY();
        EXPECT_FLOAT_EQ(released, -640.f);
        frames(5);
        EXPECT_GT(innerY(), released);  // inertia
        EXPECT_TRUE(list->isScrolling());
        frames(180);
        EXPECT_FALSE(list->isScrolling());
        return innerY();
    };
    float first = flick();
    EXPECT_GT(first, -640.f + 50.f);
    EXPECT_LT(first, 0.f);
    EXPECT_EQ(flick(), first);
}

TEST_F(ScrollViewTest, AFingerThatStopsBeforeLettingGoLeavesNoInertia) {
    touch(TouchPhase::Began, {300.f, 120.f});
    touch(TouchPhase::Moved, {300.f, 220.f});
    frames(20);  // held still
    touch(TouchPhase::Ended, {300.f, 220.f});
    float released = innerY();
    frames(30);
    EXPECT_FLOAT_EQ(innerY(), released);
}

TEST_F(ScrollViewTest, StopScrollEndsTheInertiaWhereItIs) {
    drag({300.f, 120.f}, {300.f, 180.f}, 4);
    frames(3);
    list->stopScroll();
    float stopped = innerY();
    frames(30);
    EXPECT_FLOAT_EQ(innerY(), stopped);
    EXPECT_FALSE(list->isScrolling());
}

TEST_F(ScrollViewTest, ClipsItsContentAndItsBar) {
    testing::RecordingRenderer r;
    Director::instance().drawScene(r);
    std::vector<std::string> s = r.summary();
    ASSERT_EQ(s.size(), 7u);  // rows 0 to 3 touch the view (3 only its bottom edge)
    EXPECT_EQ(s.front(), "push");
    EXPECT_EQ(s[1], "image:res/row.png");
    EXPECT_EQ(s[5], "rect");  // the bar, above the rows
    EXPECT_EQ(s.back(), "pop");
    EXPECT_EQ(r.calls.front().clip.origin, (Vec2{100.f, 100.f}));
    EXPECT_EQ(r.calls.front().clip.size, (Size{400.f, 300.f}));
    // The bar shows the top 30 % of the content, at the right edge, at the top.
    const auto& bar = r.calls[5];
    EXPECT_FLOAT_EQ(bar.size.height, 90.f);
    EXPECT_FLOAT_EQ(bar.world.apply(Vec2{0.f, bar.size.height}).y, 400.f);
    EXPECT_GT(bar.world.apply(Vec2{}).x, 480.f);

    list->setScrollBarEnabled(false);
    Director::instance().drawScene(r);
    s = r.summary();
    EXPECT_EQ(std::count(s.begin(), s.end(), "rect"), 0);
}

TEST_F(ScrollViewTest, DrawsOnlyTheRowsThatTouchTheView) {
    // Where the content stands (inner y) and which rows that leaves in the
    // 300-pixel view; row i covers 900 - 100 i to 1000 - 100 i of the content.
    const struct {
        float innerY;
        std::vector<int> rows;
    } cases[] = {{-700.f, {0, 1, 2, 3}}, {-640.f, {0, 1, 2, 3}}, {-350.f, {3, 4, 5, 6}}, {0.f, {6, 7, 8, 9}}};
    testing::RecordingRenderer r;
    for (const auto& c : cases) {
        list->getInnerContainer()->setPositionY(c.innerY);
        Director::instance().drawScene(r);
        std::vector<int> drawn;
        for (const auto& call : r.calls) {
            if (call.what != "image") continue;
            const float middle = call.world.apply(Vec2{call.size.width / 2.f, call.size.height / 2.f}).y;
            drawn.push_back(static_cast<int>(std::lround((100.f + c.innerY + 950.f - middle) / 100.f)));
        }
        EXPECT_EQ(drawn, c.rows) << "inner y " << c.innerY;
    }

    // A row left out of one frame is drawn wherever it goes next, and an item
    // without a size is never left out: its pictures could be anywhere.
    RefPtr<Node> row9(list->getInnerContainer()->getChildByName("row9"));
    list->getInnerContainer()->setPositionY(-700.f);
    Director::instance().drawScene(r);
    row9->removeFromParent();
    scene->addChild(row9);
    RefPtr<Node> holder = Node::create();
    holder->setPosition(0.f, -5000.f);
    RefPtr<Button> far = Button::create("res/far.png");
    far->setPosition(200.f, 5850.f);  // inside the view, though its holder stands far below
    holder->addChild(far);
    list->getInnerContainer()->addChild(holder);
    Director::instance().drawScene(r);
    const std::vector<std::string> s = r.summary();
    EXPECT_EQ(std::count(s.begin(), s.end(), "image:res/far.png"), 1);
    EXPECT_EQ(std::count(s.begin(), s.end(), "image:res/row.png"), 4 + 1)
        << "rows 0 to 3 and row9 on the scene";
}

TEST_F(ScrollViewTest, RowsOutsideTheViewTakeNoTouches) {
    // row3 lies just below the view (y 0..100 on screen): its box is there, its picture clipped.
    ASSERT_FLOAT_EQ(list->getInnerContainer()->getChildByName("row3")->convertToWorldSpace({}).y, 0.f);
    tap({300.f, 50.f});
    EXPECT_TRUE(log.empty());
    tap({300.f, 150.f});  // row2, inside
    EXPECT_TRUE(logged("row2:click"));
    EXPECT_FALSE(logged("row3:began"));
}

}  // namespace
}  // namespace sky
