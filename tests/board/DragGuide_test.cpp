// The first-run guide through the whole game: a new player sees the hand carry a starter plane
// to the front row; it stays through other drags and is gone for good after the first drag to
// the front.
#include "board/DragGuide.h"

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "game/HudLayer.h"
#include "game/LayerLibrary.h"

namespace {

using skytest::BoardTest;

class DragGuideTest : public BoardTest {
protected:
    DragGuide* guide() const { return dynamic_cast<DragGuide*>(game->findNode(DragGuide::NAME)); }
};

TEST_F(DragGuideTest, ShownToANewPlayerUntilThePlaneReachesTheFront) {
    // The starter planes wait on slots 5 and 6; the front row is empty.
    ASSERT_EQ(levelAt(5), 1);
    ASSERT_FALSE(game->user().isDragGuideDone());
    game->step(10);
    ASSERT_NE(guide(), nullptr);
    EXPECT_TRUE(guide()->isVisible());
    EXPECT_EQ(guide()->getFrom(), slot(5));
    ASSERT_NE(guide()->getTo(), nullptr);
    EXPECT_EQ(guide()->getTo()->getType(), TowerFootType::Active);

    // While a plane is held the guide steps aside; a drop in the idle rows keeps it.
    touch(sky::TouchPhase::Began, at(5));
    touch(sky::TouchPhase::Moved, at(9));
    game->step(10);
    EXPECT_FALSE(guide()->isVisible());
    touch(sky::TouchPhase::Ended, at(9));
    game->step(10);
    ASSERT_NE(guide(), nullptr);
    EXPECT_TRUE(guide()->isVisible());
    EXPECT_EQ(guide()->getFrom(), slot(6)) << "the hand follows the first waiting plane";

    drag(at(6), at(2));
    game->step(10);
    EXPECT_EQ(guide(), nullptr);
    EXPECT_TRUE(game->user().isDragGuideDone());
    EXPECT_EQ(game->store().getInt("dragGuideDone"), 1);

    // Moving the plane back to the idle rows does not bring the guide back, nor does a new visit.
    drag(at(2), at(7));
    game->step(10);
    LayerLibrary::getHudLayer()->exit();
    LayerLibrary::getHudLayer()->enter();
    game->step(10);
    EXPECT_EQ(guide(), nullptr);
}

TEST_F(DragGuideTest, NothingToPointAtShowsNothing) {
    setBoard({});
    game->step(10);
    ASSERT_NE(guide(), nullptr);
    EXPECT_FALSE(guide()->isVisible());
    setBoard({{11, 2}});
    game->step(10);
    EXPECT_TRUE(guide()->isVisible());
    EXPECT_EQ(guide()->getFrom(), slot(11));
}

}  // namespace
