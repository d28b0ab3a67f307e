// The game on every phone and tablet shape from 4:3 to 21:9: the HUD meets the
// screen's edges (or its safe insets), nothing a player touches or reads leaves
// the screen (nor the safe area), the battle takes its lines from the HUD, and
// every popup lies on the screen with a margin, every page's control in the safe area.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GameHarness.h"
#include "battle/Bullet.h"
#include "battle/ObstacleFac.h"
#include "battle/PhysicsLayer.h"
#include "board/TowerFoot.h"
#include "game/HudLayer.h"
#include "game/LayerLibrary.h"
#include "game/NodeUtils.h"
#include "game/PopViewBase.h"
#include "game/ScreenFit.h"
#include "game/ViewMgr.h"
#include "scene/Director.h"
#include "ui/Button.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace {

using skytest::GameHarness;

struct Shape {
    const char* name;
    sky::Size frame;
    sky::SafeInsets insets;  // device pixels
};

void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.name;
}

const Shape kShapes[] = {
    {"720x1280", {720.f, 1280.f}, {}},
    {"1080x1920", {1080.f, 1920.f}, {}},
    {"1080x2160", {1080.f, 2160.f}, {}},
    {"1080x2280", {1080.f, 2280.f}, {}},
    {"1080x2340", {1080.f, 2340.f}, {}},
    {"1080x2400", {1080.f, 2400.f}, {}},
    {"1080x2520", {1080.f, 2520.f}, {}},
    {"1440x3200", {1440.f, 3200.f}, {}},
    {"1200x1920", {1200.f, 1920.f}, {}},
    {"1536x2048", {1536.f, 2048.f}, {}},
    {"1080x1436", {1080.f, 1436.f}, {}},
    {"1080x2452", {1080.f, 2452.f}, {}},
    // A punch-hole phone with a gesture bar, and a tablet with a status bar only.
    {"1080x2400Insets", {1080.f, 2400.f}, {110.f, 63.f}},
    {"1200x1920Insets", {1200.f, 1920.f}, {53.f, 0.f}},
};

const int kPopups[] = {OffLineRewardView, SignInView,          CellTurretView,   SetView,
                       HighGiftOpenView,  LevelUpgradeTipView, LevelUpgradeView, MergeSpeedView,
                       MoneyBoxView,      TurretUpgradeView,   UFORewardView,    CoinBuyUpgradeView};
const int kPages[] = {ShopView, StarBuyView};

// Half a pixel for the float arithmetic of placing and scaling.
constexpr float kSlack = 0.5f;

sky::Rect worldBounds(const sky::Node& node) {
    const sky::Rect local = ScreenFit::drawnBounds(node);
    return node.getParent() ? node.getParent()->nodeToWorldTransform().apply(local) : local;
}

sky::Vec2 worldOf(const sky::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

::testing::AssertionResult inside(const sky::Rect& box, const sky::Rect& area) {
    if (box.minX() >= area.minX() - kSlack && box.maxX() <= area.maxX() + kSlack &&
        box.minY() >= area.minY() - kSlack && box.maxY() <= area.maxY() + kSlack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "x " << box.minX() << ".." << box.maxX() << ", y " << box.minY()
                                         << ".." << box.maxY() << " is not inside x " << area.minX() << ".."
                                         << area.maxX() << ", y " << area.minY() << ".." << area.maxY();
}

// What a player touches or reads: buttons, texts and the board's slots; a
// clipping list stands for its rows, which scroll inside it.
void forEachControl(sky::Node& node, const std::function<void(sky::Node&)>& visit) {
    if (!node.isVisible()) return;
    auto* widget = dynamic_cast<sky::Widget*>(&node);
    if (widget && widget->isClippingEnabled()) {
        visit(node);
        return;
    }
    if (dynamic_cast<sky::Button*>(&node) || dynamic_cast<sky::Text*>(&node) ||
        dynamic_cast<TowerFoot*>(&node))
        visit(node);
    for (const sky::RefPtr<sky::Node>& child : node.getChildren()) forEachControl(*child, visit);
}

class ScreenShapeTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        GameHarness::Options options;
        options.frame = GetParam().frame;
        options.insets = GetParam().insets;
        game = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game->launch());
        game->step();
        hud = LayerLibrary::getHudLayer();
        ASSERT_NE(hud, nullptr);
        const sky::Director& director = sky::Director::instance();
        screen = {{0.f, 0.f}, director.getVisibleSize()};
        safe = ScreenFit::safeArea();
        const float scale = director.getFrameScale();
        ASSERT_NEAR(safe.minY(), GetParam().insets.bottom / scale, 1e-3f);
        ASSERT_NEAR(screen.maxY() - safe.maxY(), GetParam().insets.top / scale, 1e-3f);
    }

    std::unique_ptr<GameHarness> game;
    HudLayer* hud = nullptr;
    sky::Rect screen, safe;
};

TEST_P(ScreenShapeTest, TheHudMeetsTheEdgesAndKeepsEveryControlOnScreen) {
    const sky::Node* topBar = game->findNode("topBar");
    const sky::Node* bottomBar = game->findNode("bottomBar");
    ASSERT_TRUE(topBar && bottomBar);
    // Both bars' pictures run a little past their edges by design (into the
    // inset, where there is one): the backdrop never shows between bar and edge.
    EXPECT_GE(worldBounds(*topBar).maxY(), safe.maxY()) << "the panel reaches the top edge or inset";
    EXPECT_LE(worldBounds(*bottomBar).minY(), safe.minY())
        << "the bottom bar reaches down to the edge or inset";
    // The counters sit in the top strip of the panel, the buttons on the bottom bar, on every shape.
    for (const char* counter : {"levelText", "dollarText", "starText"})
        EXPECT_NEAR(worldOf(game->findNode(counter)).y, safe.maxY() - 66.f, kSlack) << counter;
    for (const char* button : {"storeBtn", "clickTower", "moneyBoxBtn", "setBtn"})
        EXPECT_NEAR(worldOf(game->findNode(button)).y, safe.minY() + 112.f, kSlack) << button;
    int controls = 0;
    forEachControl(*hud->getCsbNode(), [&](sky::Node& control) {
        ++controls;
        EXPECT_TRUE(inside(worldBounds(control), safe)) << control.getName();
    });
    EXPECT_GE(controls, 15 + 7) << "the slots, the buttons and the counters were all checked";
    EXPECT_TRUE(
        inside(worldBounds(*bottomBar), {screen.minX(), -60.f, screen.size.width, screen.size.height}));
}

TEST_P(ScreenShapeTest, TheBattleTakesItsLinesFromTheHud) {
    PhysicsLayer* physics = LayerLibrary::getPhysicsLayer();
    ASSERT_NE(physics, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(worldOf(physics->getLine(i)).y, worldOf(hud->getPhysicsLine(i)).y) << "line " << i;
    const float top = worldOf(hud->getPhysicsLine(0)).y;
    EXPECT_FLOAT_EQ(Bullet::TOPY, top);
    EXPECT_FLOAT_EQ(Bullet::BTMY, worldOf(hud->getPhysicsLine(2)).y);
    EXPECT_LT(top, worldBounds(*game->findNode("topBar")).minY()) << "the field starts under the panel";
    EXPECT_GT(worldOf(hud->getPhysicsLine(2)).y, worldBounds(*game->findNode("storeBtn")).maxY());
    const sky::Layout* field = hud->getBattleTouchArea();
    EXPECT_NEAR(field->nodeToWorldTransform().apply(sky::Rect({0.f, 0.f}, field->getContentSize())).maxY(),
                top, 1e-3f)
        << "touches reach the battle up to the top line";
    // The edge box fences the visible screen: its sides at the screen's edges, its bottom at the screen's.
    const sky::Node* edge = game->findNode("physicsEdge");
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(worldOf(edge), (sky::Vec2{screen.midX(), screen.maxY()}));
    // Obstacles appear just above the top line and wait there, on the screen's width.
    const float r = 60.f;
    sky::Vec2 spawn;
    ASSERT_TRUE(ObstacleFac::getIntance()->getIdlePos(r, spawn));
    EXPECT_GT(spawn.y - r, top);
    EXPECT_LT(spawn.y - r, safe.maxY());
    EXPECT_GE(spawn.x - r, 0.f);
    EXPECT_LE(spawn.x + r, screen.maxX());
}

TEST_P(ScreenShapeTest, EveryPopupLiesOnTheScreenWithAMargin) {
    const float m = ScreenFit::kPopupMargin;
    const sky::Rect area{safe.minX() + m, safe.minY() + m, safe.size.width - 2.f * m,
                         safe.size.height - 2.f * m};
    for (int id : kPopups) {
        SCOPED_TRACE("popup " + std::to_string(id));
        ViewBase* view = game->views().getViewFromCache(id);
        ASSERT_NE(view, nullptr);
        const sky::Node* anim = NodeUtils::getNodeFromNode(view, PopViewBase::ANIMNODE);
        ASSERT_NE(anim, nullptr);
        const sky::Rect box = worldBounds(*anim);
        EXPECT_GT(box.size.width, 300.f) << "the popup shows something";
        EXPECT_TRUE(inside(box, area));
    }
    for (int id : kPages) {
        SCOPED_TRACE("page " + std::to_string(id));
        ViewBase* view = game->views().getViewFromCache(id);
        ASSERT_NE(view, nullptr);
        forEachControl(*view->getCsbNode(), [&](sky::Node& control) {
            EXPECT_TRUE(inside(worldBounds(control), safe)) << control.getName();
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
