// Offscreen pictures of the star store over the hidden play screen, written
// into the build tree (SKY_SCREENSHOT_DIR) for a person to look at: at rest,
// with the no-video tip raised, waiting for a purchase, and the notice of a
// completed one. Skipped when SDL
// cannot make an offscreen target or no font is installed.
#include <gtest/gtest.h>

#include <string>

#include "../progress/ProgressGame.h"
#include "platform/StarBuyItem.h"
#include "platform/StarBuyLayer.h"
#include "platform/PlatFormBridge.h"
#include "scene/Director.h"
#include "SceneShot.h"

namespace {

class StarStoreShot : public skytest::ProgressGame {
protected:
    void shoot(int width, int height) {
        const std::string why = shot.open(width, height);
        if (!why.empty()) GTEST_SKIP() << why;
        frame = {float(width), float(height)};
        stored("star", "1234");
        boot();
        open(StarBuyView);
    }
    StarBuyLayer* store() const {
        return dynamic_cast<StarBuyLayer*>(ViewMgr::getInstance()->getViewFromCache(StarBuyView));
    }
    void take(const std::string& name) {
        ASSERT_TRUE(shot.save(name));
    }
    /// Device pixel under the centre of a row's part.
    sky::Color4B pixelAt(const sky::Node* node) const {
        const sky::Vec2 design = skytest::GameHarness::centreOf(node);
        const float toDevice = frame.width / 1080.f;
        return shot.pixel(int(design.x * toDevice), int(frame.height - design.y * toDevice));
    }

    skytest::SceneShot shot;
};

TEST_F(StarStoreShot, AtRestOnANormalPhone) {
    shoot(1080, 1920);
    take("star_store.png");
    // The first row's star picture and the page's light rows stand where the list puts them.
    const sky::Color4B row = pixelAt(NodeUtils::getNodeFromNode(store()->getItems()[1], "whiteBg"));
    EXPECT_GT(int(row.r) + row.g + row.b, 600) << "a light row";
}

TEST_F(StarStoreShot, NoVideoTipOnAWidePhone) {
    shoot(1080, 1436);
    platform->ready = false;
    sky::Node* button = NodeUtils::getNodeFromNode(store()->getItems()[0], "videoBuyBtn");
    game->tap(skytest::GameHarness::centreOf(button));
    game->stepSeconds(0.8);
    take("star_store_no_video.png");
}

TEST_F(StarStoreShot, WaitingForAPurchase) {
    shoot(1080, 1920);
    sky::Node* button = NodeUtils::getNodeFromNode(store()->getItems()[2], "coinBuyBtn");
    game->tap(skytest::GameHarness::centreOf(button));
    game->stepSeconds(0.6);
    ASSERT_TRUE(store()->isLoading());
    take("star_store_loading.png");
    const sky::Color4B dimmed = shot.pixel(40, 1900);
    EXPECT_LT(int(dimmed.r) + dimmed.g + dimmed.b, 450) << "the list is dimmed while waiting";
}

TEST_F(StarStoreShot, APurchaseCompleted) {
    shoot(1080, 1920);
    sky::Node* button = NodeUtils::getNodeFromNode(store()->getItems()[2], "coinBuyBtn");
    game->tap(skytest::GameHarness::centreOf(button));
    game->step(2);
    PlatFormBridge::getInstance()->requestComplete();
    game->step();
    PlatFormBridge::getInstance()->iapPayComplete(store()->getItems()[2]->getInfo().id, "2024:1:1:0:0:0", "GPA.1");
    game->stepSeconds(0.5);  // the notice has faded in
    take("star_store_purchase_done.png");
}

}  // namespace
