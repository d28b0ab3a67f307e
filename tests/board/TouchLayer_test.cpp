// What a finger does on the play screen: aim the front row on the battle field,
// or nothing where there is nothing to take.
#include "board/TouchLayer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "BoardFixture.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "game/HudLayer.h"
#include "game/LayerLibrary.h"
#include "game/ViewMgr.h"
#include "scene/Sprite.h"
#include "ui/Button.h"

namespace {

using skytest::BoardTest;

// Drives the layer through raw touch phases. Each check reads the layer's mode, the aim marker and
// the turrets' operate types, so a finger's effect is seen from all three sides.
class TouchLayerTest : public BoardTest {
protected:
    // The cast is unchecked, so the view cached under TouchView has to be a TouchLayer before a
    // test calls this.
    TouchLayer& layer() const { return *static_cast<TouchLayer*>(game->views().getViewFromCache(TouchView)); }
    const sky::Sprite& marker() const { return *layer().getAimMarker(); }

    /// The body's rotation that points the nose at `world` (degrees clockwise, 0 = up).
    static float rotationToward(const Turret& turret, sky::Vec2 world) {
        // In the turret's own space the vector from its origin to the target is simply the
        // converted point.
        const sky::Vec2 p = turret.convertToNodeSpace(world);
        // atan2 measures counter-clockwise from the x axis in radians; 57.29578 turns that into
        // degrees, and subtracting from 90 makes up zero and clockwise positive. A point at (0, 1)
        // gives 90 - 90 = 0, one at (1, 1) gives 45, one at (1, 0) gives 90.
        return 90.f - std::atan2(p.y, p.x) * 57.29578f;
    }
};

TEST_F(TouchLayerTest, AFingerOnTheBattleFieldAimsTheFrontRowUntilItLeaves) {
    // Slots 0 and 3 are in the front row; slot 7 holds an idle turret as the control.
    setBoard({{0, 1}, {3, 2}, {7, 1}});
    Turret* front[] = {slot(0)->getTurret(), slot(3)->getTurret()};
    const sky::Vec2 first{700.f, 1400.f}, second{200.f, 1100.f};

    touch(sky::TouchPhase::Began, first);
    EXPECT_EQ(layer().getTouchMode(), TouchLayer::Aim);
    EXPECT_TRUE(marker().isVisible());
    EXPECT_EQ(marker().getPosition(), first);
    for (Turret* t : front) {
        EXPECT_EQ(t->getOperateType(), OperateType::Manual);
        EXPECT_NEAR(t->getBody()->getRotation(), rotationToward(*t, first), 0.01f);
    }
    EXPECT_EQ(slot(7)->getTurret()->getOperateType(), OperateType::None) << "idle turrets never aim";

    touch(sky::TouchPhase::Moved, second);
    EXPECT_EQ(marker().getPosition(), second);
    for (Turret* t : front) EXPECT_NEAR(t->getBody()->getRotation(), rotationToward(*t, second), 0.01f);

    // The finger is still down here: leaving the field alone ends the aim and hands the front row
    // back to Auto, without waiting for Ended.
    touch(sky::TouchPhase::Moved, at(8));  // off the field, onto the board
    EXPECT_EQ(layer().getTouchMode(), TouchLayer::None);
    EXPECT_FALSE(marker().isVisible());
    for (Turret* t : front) EXPECT_EQ(t->getOperateType(), OperateType::Auto);

    touch(sky::TouchPhase::Moved, first);  // back on the field: the aim stays over for this touch
    EXPECT_FALSE(marker().isVisible());
    for (Turret* t : front) EXPECT_EQ(t->getOperateType(), OperateType::Auto);
    touch(sky::TouchPhase::Ended, first);

    touch(sky::TouchPhase::Began, second);  // a new touch aims again
    EXPECT_EQ(front[0]->getOperateType(), OperateType::Manual);
    touch(sky::TouchPhase::Ended, second);
    EXPECT_FALSE(marker().isVisible());
    for (Turret* t : front) EXPECT_EQ(t->getOperateType(), OperateType::Auto);
}

// Each start is followed by a full drag onto the turret in slot 5. Had anything been picked up,
// the drop would have a target there to disturb.
TEST_F(TouchLayerTest, ATouchThatBeginsOnNothingToTakeNeitherDragsNorAims) {
    setBoard({{0, 1}, {5, 2}});
    slot(6)->addItem(sky::make<skytest::FakeGift>().get(), false);
    game->stepSeconds(1.1);  // landed
    TowerItemBase* gift = slot(6)->getItem();
    const sky::Vec2 settings = skytest::GameHarness::centreOf(game->findNode("setBtn"));
    const struct {
        const char* what;
        sky::Vec2 point;
    } starts[] = {{"an empty slot", at(9)}, {"a gift box", at(6)}, {"a HUD button", settings}};
    for (const auto& start : starts) {
        SCOPED_TRACE(start.what);
        touch(sky::TouchPhase::Began, start.point);
        EXPECT_EQ(layer().getTouchMode(), TouchLayer::None);
        EXPECT_EQ(board().getHoldTowerFoot(), nullptr);
        EXPECT_FALSE(marker().isVisible());
        touch(sky::TouchPhase::Moved, at(5));
        touch(sky::TouchPhase::Ended, at(5));
        EXPECT_EQ(levelAt(5), 2) << "nothing was carried onto the turret";
        EXPECT_EQ(slot(6)->getItem(), gift);
        EXPECT_EQ(gift->getParent(), slot(6));
        // The front-row turret shows that the touch did not start an aim either.
        EXPECT_EQ(slot(0)->getTurret()->getOperateType(), OperateType::Auto);
    }
}

TEST_F(TouchLayerTest, ATapOnTheUfoIsNeverAnAim) {
    HudLayer* hud = LayerLibrary::getHudLayer();
    sky::RefPtr<sky::Node> ufo = sky::Node::create();
    ufo->setName("ufo");
    sky::RefPtr<sky::Button> button = sky::Button::create("res/gift/ufo.png");
    button->setName("ufoBtn");
    button->setPosition(540.f, 1300.f);
    ufo->addChild(button);
    hud->addChild(ufo);
    // The layer check below depends on the HUD finding this hand-built button, so the test stops
    // here if it does not.
    ASSERT_EQ(hud->getUFO(), button.get());

    EXPECT_FALSE(layer().isTouchBattleArea({540.f, 1300.f}));
    // Same column, 300 lower: the field itself takes touches there, so it is the button that rules
    // out the first point.
    EXPECT_TRUE(layer().isTouchBattleArea({540.f, 1000.f}));
    touch(sky::TouchPhase::Began, {540.f, 1300.f});
    EXPECT_EQ(layer().getTouchMode(), TouchLayer::None);
    touch(sky::TouchPhase::Ended, {540.f, 1300.f});
}

TEST_F(TouchLayerTest, AFullPageHidesTheBoardFromTouches) {
    setBoard({{5, 1}});
    GameSubject::getInstance()->notify(nullptr, GameEvent::FullPageOpened, nullptr);
    EXPECT_FALSE(layer().isVisible());
    EXPECT_FALSE(LayerLibrary::getHudLayer()->isVisible());
    // The same drag is repeated after the page closes and then succeeds, which shows that the
    // hidden layer, not the route, stopped this one.
    drag(at(5), at(8));
    EXPECT_EQ(levelAt(5), 1);
    EXPECT_TRUE(slot(8)->isEmpty());

    GameSubject::getInstance()->notify(nullptr, GameEvent::FullPageClosed, nullptr);
    EXPECT_TRUE(layer().isVisible());
    drag(at(5), at(8));
    EXPECT_EQ(levelAt(8), 1);
}

}  // namespace
