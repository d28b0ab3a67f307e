// The HUD on the booted game: its counters, the warning indicator and its
// check, the battle effects, the level change, and where its pieces stand on
// each screen class.
#include "game/HudLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "BattleProps.h"
#include "GameHarness.h"
#include "battle/Bullet.h"
#include "battle/Obstacle.h"
#include "battle/ObstacleDeadCoin.h"
#include "battle/ObstacleKinds.h"
#include "battle/ObstacleMgr.h"
#include "battle/PhysicsLayer.h"
#include "battle/WarnLineAnimMgr.h"
#include "board/TowerFootMgr.h"
#include "buff/BuffTimer.h"
#include "data/User.h"
#include "game/GameData.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "game/LayerLibrary.h"
#include "game/NodeUtils.h"
#include "progress/LevelModel.h"
#include "render/FrameStats.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "ui/Layout.h"
#include "ui/ParticleEmitter.h"
#include "ui/Text.h"

namespace {

using skytest::GameHarness;

// A node's position is in its parent's space, so the parent does the conversion and the node must
// have one. The result is the node's anchor position, not a corner of its box.
sky::Vec2 worldOf(const sky::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

// Boots a whole game and works on its HUD: nodes are found by name, events are sent through the
// game's subject, and results are read from labels, child counts and positions.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override { boot({1080.f, 1920.f}); }
    // Kept apart from SetUp so that the screen tests can boot with their own frame. A failed
    // ASSERT leaves just this function, but as it runs inside SetUp, GoogleTest then skips the
    // test body.
    void boot(sky::Size frame) {
        GameHarness::Options options;
        options.frame = frame;
        game = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game->launch());
        game->step();
        hud = LayerLibrary::getHudLayer();
        ASSERT_NE(hud, nullptr);
    }

    // The cast is unchecked, so the name must belong to a text node.
    std::string text(const char* name) const { return static_cast<sky::Text*>(node(name))->getString(); }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing node
    // is reported by name and returned as null.
    sky::Node* node(const std::string& name) const {
        sky::Node* found = game->findNode(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The type behind `data` depends on the event: a bool for the warning and the coin buff, a
    // point for a hit, a struct for deaths and coin drops, null for the page events.
    static void send(int id, void* data) { GameSubject::getInstance()->notify(nullptr, id, data); }

    /// A still obstacle in the battle list with its centre at `position`.
    static Obstacle* obstacleAt(sky::Vec2 position) {
        return skytest::placeObstacleInBattle(position, 2, BigNum("1000000"));
    }

    std::unique_ptr<GameHarness> game;
    // Owned by the scene, so it is good as long as the game above lives.
    HudLayer* hud = nullptr;
};

// The one-tap price stays readable while its button is greyed: above the grey cover, outlined.
TEST_F(HudTest, TheOneTapPriceStaysReadableWhenUnaffordable) {
    // With no coins the price cannot be paid, and the grey cover must show straight away, before
    // another frame runs.
    game->user().setCoin(BigNum("0"));
    const sky::Node* cover = node("enabelMask");
    ASSERT_TRUE(cover->isVisible());
    const auto* price = static_cast<sky::Text*>(node("turretCoinText"));
    // Z-orders can be compared only among children of one parent, so this has to hold before the
    // next check means anything.
    ASSERT_EQ(price->getParent(), cover->getParent());
    EXPECT_GT(price->getLocalZOrder(), cover->getLocalZOrder());
    EXPECT_GT(price->getOutlineWidth(), 0.f);
}

TEST_F(HudTest, CountersFollowThePlayersRecord) {
    EXPECT_EQ(text("levelText"), "Lv.1");
    // The first-start values, 800 coins and 30 stars, read before the test changes them.
    EXPECT_EQ(text("dollarText"), "$800");
    EXPECT_EQ(text("starText"), "30");

    game->user().setCoin(BigNum("1234567"));
    game->user().setStarCount(12345);
    // The coin label cuts off the last three digits and does not round: 1,234,567 becomes 1,234K,
    // not 1,235K. The star label below keeps all its digits. Neither needs a frame to update.
    EXPECT_EQ(text("dollarText"), "$1,234K");
    EXPECT_EQ(text("starText"), "12,345");
}

TEST_F(HudTest, ALevelChangeFliesANewBadgeHomeThenUpdatesTheLabel) {
    sky::Node* effects = node("animLayout");
    const sky::Node* badge = node("levelBadge");
    const size_t before = effects->getChildrenCount();
    game->user().setLevel(7);
    ASSERT_EQ(effects->getChildrenCount(), before + 1);
    // New children of equal order go to the end of the list, so the badge just added is the last
    // one.
    sky::Node* flyer = effects->getChildren().back().get();
    EXPECT_FALSE(flyer->isVisible());
    EXPECT_FLOAT_EQ(flyer->getScale(), 5.f);
    EXPECT_EQ(static_cast<const LevelModel*>(flyer)->getShownLevel(), 7) << "the new level flies in";
    EXPECT_EQ(static_cast<const LevelModel*>(badge)->getShownLevel(), 1);
    EXPECT_EQ(text("levelText"), "Lv.1") << "the label waits for the badge";

    // The flyer starts hidden at five times its size and shows within 0.3 s. By 1.3 s it has
    // removed itself, and the resting badge and the label have taken the new level together.
    game->stepSeconds(0.3);
    EXPECT_TRUE(flyer->isVisible());
    game->stepSeconds(1.0);
    EXPECT_EQ(effects->getChildrenCount(), before);
    EXPECT_EQ(text("levelText"), "Lv.7");
    EXPECT_EQ(static_cast<const LevelModel*>(badge)->getShownLevel(), 7);
}

TEST_F(HudTest, TheWarningShowsOnAnObstacleAtTheLineAndItsCheckEndsIt) {
    const sky::Node* warning = node("warningNode");
    const sky::Node* band = node("btmMask");
    EXPECT_FALSE(warning->isVisible());
    // Index 1 is the warning line, between the top line at 0 and the bottom line at 2.
    const float lineY = hud->getPhysicsLinePos(1).y;

    // Touching the warning line raises the warning through the battle's contacts.
    Obstacle* obstacle = obstacleAt({540.f, lineY});
    // Contacts are reported while frames run, so the warning cannot be expected right after the
    // obstacle is placed.
    game->step(2);
    ASSERT_TRUE(warning->isVisible());
    EXPECT_TRUE(band->isVisible());
    EXPECT_TRUE(hud->isScheduled("checkWarningLine"));
    // Splits the band's growth in two. It is at full height about 0.25 s after the first warning;
    // a restart by the second warning would leave it just 0.1 s to get there.
    game->stepSeconds(0.15);
    bool again = true;  // a second warning does not restart the band
    send(GameEvent::WarningStateChanged, &again);
    game->stepSeconds(0.1);
    EXPECT_FLOAT_EQ(band->getScaleY(), 1.f);
    // Long enough for several checks, and all of them must keep the warning while the obstacle
    // stays put.
    game->stepSeconds(0.5);
    EXPECT_TRUE(warning->isVisible()) << "still below the line plus its radius";

    // One unit beyond the distance at which the check still counts the obstacle as near. The pause
    // after it lets the next scheduled check run.
    obstacle->setPosition(540.f, lineY + obstacle->getObstacleHeight() + 1.f);
    game->stepSeconds(0.15);
    EXPECT_FALSE(warning->isVisible());
    EXPECT_FALSE(band->isVisible());
    EXPECT_FALSE(hud->isScheduled("checkWarningLine"));

    // With no obstacle left the first check ends it; a game over ends it at once.
    obstacle->dead(false);
    send(GameEvent::WarningStateChanged, &again);
    EXPECT_TRUE(warning->isVisible());
    game->stepSeconds(0.15);
    EXPECT_FALSE(warning->isVisible());
    send(GameEvent::WarningStateChanged, &again);
    // The same event with false clears the warning within the call, without waiting for a
    // scheduled check.
    bool gameOver = false;
    send(GameEvent::WarningStateChanged, &gameOver);
    EXPECT_FALSE(warning->isVisible());
}

TEST_F(HudTest, HitSparksAndDeathStrokesPlayWhereTheyHappenAndGo) {
    sky::Node* effects = node("animLayout");
    sky::Node* strokes = node("obstacleDeadAnimLayout");
    const size_t effectsBefore = effects->getChildrenCount();

    // Sparks and death strokes live in separate layers, so their child counts can be followed
    // independently.
    sky::Vec2 hit{300.f, 1200.f};
    send(GameEvent::BulletHit, &hit);
    // No hit came before this one, so the pool has to create a sprite; the new child is the last
    // in the layer.
    ASSERT_EQ(effects->getChildrenCount(), effectsBefore + 1);
    const auto* spark = static_cast<const sky::Sprite*>(effects->getChildren().back().get());
    EXPECT_EQ(spark->getImage(), "res/bullet/blast.png");
    EXPECT_EQ(worldOf(spark), hit);
    EXPECT_FLOAT_EQ(spark->getScale(), 0.5f);
    EXPECT_GE(spark->getRotation(), 0.f);
    EXPECT_LE(spark->getRotation(), 90.f);
    // Going through int and back leaves the angle unchanged only if it is a whole number of
    // degrees.
    EXPECT_EQ(spark->getRotation(), static_cast<float>(static_cast<int>(spark->getRotation())));

    // The second field picks the picture, so 3 must lead to stroke_3.png.
    ObstacleDeadData dead{{700.f, 1100.f}, 3};
    send(GameEvent::ObstacleDead, &dead);
    ASSERT_EQ(strokes->getChildrenCount(), 1u);
    const auto* stroke = static_cast<const sky::Sprite*>(strokes->getChildren().back().get());
    EXPECT_EQ(stroke->getImage(), "res/obstacle/stroke_3.png");
    EXPECT_EQ(worldOf(stroke), dead.position);

    // Both effects are over by now but end differently: the spark's sprite stays as a hidden child
    // for reuse, while the stroke leaves its layer.
    game->stepSeconds(0.4);
    EXPECT_FALSE(spark->isVisible()) << "the spark waits hidden for the next hit";
    EXPECT_EQ(effects->getChildrenCount(), effectsBefore + 1);
    EXPECT_EQ(strokes->getChildrenCount(), 0u);
}

TEST_F(HudTest, CoinsFlyToTheCounterOrToTheMoneyBoxAndTheShowerToggles) {
    sky::Node* effects = node("animLayout");
    const size_t before = effects->getChildrenCount();
    // The target's x is the middle of the 1080 wide screen; the label gives just the height.
    const sky::Vec2 counter{540.f, worldOf(node("dollarText")).y};
    const sky::Vec2 moneyBox = worldOf(node("moneyBoxBtn"));
    // True sends the coins to the counter, false to the money box. The first burst has removed
    // itself before the second begins, so `before` holds for both passes.
    for (bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "destroyed by fire" : "cleared away");
        ObstacleCoinDropData drop{{400.f, 1300.f}, killed};
        send(GameEvent::ObstacleCoinDrop, &drop);
        ASSERT_EQ(effects->getChildrenCount(), before + 1);
        auto* coins = dynamic_cast<ObstacleDeadCoin*>(effects->getChildren().back().get());
        ASSERT_NE(coins, nullptr);
        EXPECT_EQ(worldOf(coins), drop.position);
        // The target is given in the burst's own space and has to be converted before it can be
        // compared with world points.
        const sky::Vec2 target = coins->convertToWorldSpace(coins->getTargetPos());
        const sky::Vec2 expected = killed ? counter : moneyBox;
        // The small tolerance covers float rounding on the way through the node transforms.
        EXPECT_NEAR(target.x, expected.x, 0.01f);
        EXPECT_NEAR(target.y, expected.y, 0.01f);
        game->stepSeconds(0.8);
        EXPECT_EQ(effects->getChildrenCount(), before) << "the burst removes itself";
    }

    bool on = true, off = false;
    send(GameEvent::CoinBuffChanged, &on);
    // Switching on twice must not add a second shower, so the child count goes up by one, not two.
    send(GameEvent::CoinBuffChanged, &on);
    sky::Node* shower = effects->getChildByTag(HudLayer::COINDOWNTAG);
    ASSERT_NE(shower, nullptr);
    EXPECT_EQ(effects->getChildrenCount(), before + 1);
    EXPECT_NE(dynamic_cast<sky::ParticleEmitter*>(shower), nullptr);
    // The shower is taken out at once, not left to fade, so the tag finds nothing right after the
    // call.
    send(GameEvent::CoinBuffChanged, &off);
    EXPECT_EQ(effects->getChildByTag(HudLayer::COINDOWNTAG), nullptr);
}

TEST_F(HudTest, AFullPageHidesTheHudUntilItCloses) {
    // The HUD reacts within the call and reads no data from either page event.
    send(GameEvent::FullPageOpened, nullptr);
    EXPECT_FALSE(hud->isVisible());
    send(GameEvent::FullPageClosed, nullptr);
    EXPECT_TRUE(hud->isVisible());
}

// Every screen class: the battle takes its lines from the HUD, and everything a
// player reads or touches lies on the screen, in the order a player expects.
class HudScreenTest : public HudTest, public ::testing::WithParamInterface<sky::Size> {
protected:
    // Replaces the base version instead of calling it, so the game boots once, with this case's
    // frame.
    void SetUp() override { boot(GetParam()); }

    /// The world box of a node, as drawn.
    static sky::Rect worldBox(const sky::Node* n) {
        // Two opposite corners are converted and then sorted, so a mirrored node still gets a
        // positive size. The box is exact for nodes that are not rotated.
        const sky::Size s = n->getContentSize();
        const sky::Vec2 a = n->convertToWorldSpace({0.f, 0.f});
        const sky::Vec2 b = n->convertToWorldSpace({s.width, s.height});
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
    }
};

TEST_P(HudScreenTest, LinesBoardAndButtonsStandOnTheScreenInOrder) {
    const sky::Size screen = sky::Director::instance().getVisibleSize();
    PhysicsLayer* physics = LayerLibrary::getPhysicsLayer();
    ASSERT_NE(physics, nullptr);
    // World heights of the top, warning and bottom lines, the yardstick for the position checks in
    // this test.
    float lineY[3];
    for (int i = 0; i < 3; ++i) {
        lineY[i] = hud->getPhysicsLinePos(i).y;
        EXPECT_EQ(hud->getPhysicsLinePos(i), worldOf(hud->getPhysicsLine(i))) << "line " << i;
        // The physics layer has lines of its own, and they must lie where the HUD draws them or
        // contacts would not match the picture.
        EXPECT_FLOAT_EQ(worldOf(physics->getLine(i)).y, lineY[i]) << "line " << i;
    }
    EXPECT_EQ(hud->getPhysicsLinePos(7), hud->getPhysicsLinePos(2)) << "any other value is the bottom line";
    // The bullet limits are static and outlive a game, so each launch has to set them again;
    // values left from another screen class would fail here.
    EXPECT_FLOAT_EQ(Bullet::TOPY, lineY[0]);
    EXPECT_FLOAT_EQ(Bullet::BTMY, lineY[2]);
    EXPECT_GT(lineY[0], lineY[1]);
    EXPECT_GT(lineY[1], lineY[2]);
    // Obstacles appear above the top line and wait there first.
    const float spawnBottom = screen.height - (game->data().screenRatioIndex == 0 ? 321.f : 221.f);
    // With a 1080 x 1920 frame the limit is 1920 - 221 = 1699, so the top line must lie below
    // 1684.
    EXPECT_LT(lineY[0] + 15.f, spawnBottom);

    // The touch field runs from over the front row up to the top line.
    const std::vector<TowerFoot*>& slots = TowerFootMgr::getInstance()->getAllTowerFoot();
    // Measures a slot by its background picture, found by name inside the slot.
    auto slotBox = [](const TowerFoot* foot) { return worldBox(NodeUtils::getNodeFromNode(foot, "towerFootBg")); };
    const sky::Rect field = worldBox(hud->getBattleTouchArea());
    // The field starts above the first slot's picture yet below the warning line, so it takes in
    // the warning line and ends exactly at the top line.
    EXPECT_GE(field.minY(), slotBox(slots.front()).maxY());
    EXPECT_LT(field.minY(), lineY[1]);
    EXPECT_FLOAT_EQ(field.maxY(), lineY[0]);
    EXPECT_FLOAT_EQ(field.size.width, screen.width);

    const char* onScreen[] = {"levelBadge", "levelText", "progressBg", "dollarText", "coinBg", "starText", "plusBtn",
                              "storeBtn", "clickTower", "turretCoinText", "grabageGrayBg", "moneyBoxBtn", "setBtn",
                              "topBar", "bottomBar"};
    // The second pair is a size, not a corner: heights run from -60 to the screen height + 120,
    // and widths get half a unit on both sides.
    const sky::Rect visible{{-0.5f, -60.f}, {screen.width + 1.f, screen.height + 180.f}};  // bars run past the edges
    for (const char* name : onScreen) {
        const sky::Rect box = worldBox(node(name));
        EXPECT_TRUE(visible.contains(box.origin) && visible.contains({box.maxX(), box.maxY()})) << name;
        // The two bars may stick out above and below; the other pieces must stay between 0 and the
        // screen height.
        if (std::string(name) != "topBar" && std::string(name) != "bottomBar") {
            EXPECT_GE(box.minY(), 0.f) << name;
            EXPECT_LE(box.maxY(), screen.height) << name;
        }
    }
    EXPECT_GE(worldBox(node("topBar")).maxY(), screen.height) << "the top bar reaches the top edge";
    EXPECT_LE(worldBox(node("bottomBar")).minY(), 0.f);

    // The front row fights inside the battle area, above the bottom line, so its
    // bullets start in the band; the idle rows wait under it, over the bottom bar.
    const float barTop = worldBox(node("bottomBar")).maxY();
    for (const TowerFoot* foot : slots) {
        SCOPED_TRACE(foot->getSlotIndex());
        const sky::Rect box = slotBox(foot);
        // Active slots must fit between the bottom and warning lines. The others lie wholly under
        // the bottom line, so the two groups cannot overlap.
        if (foot->getType() == TowerFootType::Active) {
            EXPECT_GE(box.minY(), lineY[2]);
            EXPECT_LE(box.maxY(), lineY[1]);
        } else {
            EXPECT_LE(box.maxY(), lineY[2]);
            EXPECT_GE(box.minY(), barTop - 1.f);
        }
        EXPECT_GE(box.minX(), 0.f);
        EXPECT_LE(box.maxX(), screen.width);
    }
    EXPECT_EQ(hud->getGarbage(), node("grabageGrayBg"));
    EXPECT_EQ(hud->getUFO(), nullptr);
}

// The longest counts the counters can show keep clear of their icons and inside their
// backgrounds; short ones keep the layout's font size.
TEST_P(HudScreenTest, CountersNeverReachTheirIcons) {
    // Read before any count changes, to prove at the end that a label which shrank for a long
    // count returns to its size.
    const float coinSize = static_cast<sky::Text*>(node("dollarText"))->getFontSize();
    BigNum huge("9");
    // Each pass appends a digit: 9 * 10 + 9 = 99, then 999, up to 41 nines.
    for (int i = 0; i < 40; ++i) huge = huge * 10.f + BigNum("9");  // far past the last unit letter
    const struct {
        const char* text;
        const char* icon;
        const char* bg;
    } counters[] = {{"dollarText", "coinIcon", "coinBg"}, {"starText", "starIcon", "starBg"}};
    // Rounds 0 and 1 show long counts, with the largest star count in both. The short round comes
    // last, so it also checks the way back from a shrunken label.
    for (int round = 0; round < 3; ++round) {
        if (round == 0) game->user().setCoin(BigNum("123456000000000"));
        if (round == 1) game->user().setCoin(huge);
        if (round == 2) game->user().setCoin(BigNum("800"));
        game->user().setStarCount(round == 2 ? 30 : INT64_MAX);
        for (const auto& c : counters) {
            SCOPED_TRACE(std::string(c.text) + " \"" + text(c.text) + "\"");
            const sky::Rect label = worldBox(node(c.text));
            const sky::Rect icon = worldBox(node(c.icon));
            const sky::Rect bg = worldBox(node(c.bg));
            // The icon stands to the left of its label, so the label's left edge needs at least
            // one unit of space after it.
            EXPECT_GE(label.minX(), icon.maxX() + 1.f) << "the text reaches its icon";
            EXPECT_LE(label.maxX(), bg.maxX()) << "the text runs out of its background";
        }
    }
    EXPECT_EQ(text("dollarText"), "$800");
    EXPECT_FLOAT_EQ(static_cast<sky::Text*>(node("dollarText"))->getFontSize(), coinSize) << "short counts keep their size";
}

// Whatever the HUD draws in the battle field (the buff gauges and their timers above all), an
// obstacle's life number is drawn after it, so nothing covers it.
class DrawRecorder : public sky::Renderer {
public:
    // `what` is the image path, "rect" for a plain fill, or "text:" and the string; `box` is the
    // area in world space.
    struct Drawn {
        std::string what;
        sky::Rect box;
    };
    // Kept in drawing order, so a later entry lies on top of an earlier one where their boxes
    // meet.
    std::vector<Drawn> drawn;

    // Starts the list afresh, so it holds the calls of the latest frame alone.
    void beginFrame(sky::Size, sky::Color4B) override { drawn.clear(); }
    void endFrame() override {}
    void drawImage(const std::string& path, const sky::Affine& world, sky::Size size, sky::Color3B, float) override {
        drawn.push_back({path, world.apply(sky::Rect{{0.f, 0.f}, size})});
    }
    // The colour is not kept, so even a fully transparent fill counts as covering what lies under
    // it.
    void fillRect(const sky::Affine& world, sky::Size size, sky::Color4B) override {
        drawn.push_back({"rect", world.apply(sky::Rect{{0.f, 0.f}, size})});
    }
    void drawText(const std::string& text, float, const sky::Affine& world, sky::Size box, sky::TextAlign,
                  sky::Color3B, float) override {
        drawn.push_back({"text:" + text, world.apply(sky::Rect{{0.f, 0.f}, box})});
    }
    // Clipping is ignored and boxes are recorded at full size, which makes the cover check
    // stricter than the picture.
    void pushClip(const sky::Rect&) override {}
    void popClip() override {}
};

TEST_P(HudScreenTest, NothingCoversTheLifeOfAnObstaclePassingTheGauges) {
    for (const char* gauge : {"speedTimer", "mergeTimer"}) {
        SCOPED_TRACE(gauge);
        const sky::Node* timer = std::string(gauge) == "speedTimer" ? static_cast<const sky::Node*>(hud->getSpeedTimer())
                                                                     : static_cast<const sky::Node*>(hud->getMergeTimer());
        ASSERT_NE(timer, nullptr);
        const sky::Node* time = NodeUtils::getNodeFromNode(timer, "time1");
        ASSERT_NE(time, nullptr);
        // An obstacle whose life label sits right on the gauge's timer.
        Obstacle* obstacle = skytest::placeObstacleInBattle({0.f, 0.f}, 3, BigNum("123456789"), 0.6f);
        // Positions are relative to the parent, so the obstacle is first placed anywhere and then
        // moved to the timer's world point, converted into its parent's space.
        const sky::Vec2 at = obstacle->getParent()->convertToNodeSpace(time->convertToWorldSpace({0.f, 0.f}));
        obstacle->setPosition(at);
        game->step();
        // Measured after the step, so that it matches what the recorder sees in the draw that
        // follows.
        const sky::Rect life = worldBox(obstacle->getLifeText());
        DrawRecorder recorder;
        sky::Director::instance().drawScene(recorder);
        const std::string lifeText = "text:" + obstacle->getLifeText()->getString();
        // The list size stands for not found. The search keeps the last match, and the draws after
        // it are the ones that could cover the number.
        size_t last = recorder.drawn.size();
        for (size_t i = 0; i < recorder.drawn.size(); ++i)
            if (recorder.drawn[i].what == lifeText) last = i;
        ASSERT_LT(last, recorder.drawn.size()) << "the life text is not drawn";
        // Without this overlap the loop below could pass while testing nothing.
        EXPECT_TRUE(worldBox(time).intersects(life)) << "the case must put the life on the timer";
        for (size_t i = last + 1; i < recorder.drawn.size(); ++i)
            EXPECT_FALSE(recorder.drawn[i].box.intersects(life)) << recorder.drawn[i].what << " covers the life";
        // Clears the field, so the second gauge is tested with its own obstacle alone.
        obstacle->dead(false);
    }
}

// The frame statistics, on from launch, stand in a corner where they cover no HUD piece and
// stay out of the battle field.
TEST_P(HudScreenTest, FrameStatisticsCoverNoHudPiece) {
    ASSERT_TRUE(game->frameStatsVisible());
    ASSERT_TRUE(game->frameStatsPlace().has_value());
    const sky::Size screen = sky::Director::instance().getVisibleSize();
    sky::FrameStats stats;
    // A separate statistics object gets one sample and the game's own placement, so its box can be
    // measured without drawing.
    stats.addFrame(0.0167, 0.004);
    stats.setTopRight(*game->frameStatsPlace());
    const sky::Rect box = stats.box(screen, sky::Director::instance().getRunningScene());
    EXPECT_GE(box.minX(), 0.f);
    EXPECT_LE(box.maxX(), screen.width);
    EXPECT_LE(box.maxY(), screen.height);
    // The box's lower edge may not go below the top line, which is where the battle field begins.
    EXPECT_GE(box.minY(), worldOf(hud->getPhysicsLine(0)).y) << "over the battle field";
    const char* pieces[] = {"levelBadge", "levelText", "progressBg", "dollarText", "coinBg", "coinIcon",
                            "starText",   "starBg",    "starIcon",   "plusBtn",    "setBtn", "storeBtn",
                            "speedTimerNode", "mergeTimerNode"};
    for (const char* name : pieces) {
        // Asks the game directly because node() would report a missing piece as a failure, and
        // here a piece may be gone.
        const sky::Node* piece = game->findNode(name);
        if (!piece) continue;  // the gauges' places are gone once the gauges stand there
        EXPECT_FALSE(worldBox(piece).intersects(box)) << name;
    }
    for (const sky::Node* gauge : {static_cast<const sky::Node*>(hud->getSpeedTimer()),
                                   static_cast<const sky::Node*>(hud->getMergeTimer())}) {
        // The bounding box is in the parent's space, so it goes through the parent's transform,
        // not the gauge's own.
        const sky::Rect g = gauge->getParent()->nodeToWorldTransform().apply(gauge->getBoundingBox());
        EXPECT_FALSE(g.intersects(box)) << "a gauge";
    }
}

// The three frames fall into the three screen classes, with ratio indexes 0, 1 and 2, so each
// layout folder is tested.
INSTANTIATE_TEST_SUITE_P(ScreenClasses, HudScreenTest,
                         ::testing::Values(sky::Size{1080.f, 2400.f}, sky::Size{1080.f, 1920.f},
                                           sky::Size{1080.f, 1436.f}),
                         [](const ::testing::TestParamInfo<sky::Size>& info) {
                             // The width is the same in all cases, so the height is enough to keep
                             // the names unique.
                             return "Frame1080x" + std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
