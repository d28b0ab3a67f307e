// Offscreen pictures of both shop tabs on a 1080 x 1920 screen, written into
// the build tree (SKY_SCREENSHOT_DIR) for a person to look at. Skipped when SDL
// cannot make an offscreen target or no font is installed.
#include <gtest/gtest.h>

#include <string>

#include "ProgressGame.h"
#include "SceneShot.h"
#include "scene/Director.h"
#include "ui/ScrollView.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

class ShopShot : public skytest::ProgressGame {
protected:
    void SetUp() override {
        const std::string why = shot.open(kWidth, kHeight);
        if (!why.empty()) GTEST_SKIP() << why;
        frame = {float(kWidth), float(kHeight)};
        // A mid-game player: every kind of turret row and some privileges owned.
        storedInt("unLockTowerTopLevel", 12);
        stored("coin", "3000000");
        stored("privilege", "discount:2;strength:1");
    }
    void take(const std::string& name) {
        game->stepSeconds(kPopupSettle);
        ASSERT_TRUE(shot.save(name));
        // The page covers the whole screen: its light backdrop shows at the bottom corner.
        const sky::Color4B corner = shot.pixel(4, kHeight - 4);
        EXPECT_GT(int(corner.r) + corner.g + corner.b, 450);
    }

    skytest::SceneShot shot;
};

TEST_F(ShopShot, TurretTab) {
    boot();
    ASSERT_TRUE(game->tapNode("storeBtn"));
    take("shop_turrets.png");
}

// Halfway down the list: rows stand cut by the clip at both of its edges.
TEST_F(ShopShot, TurretTabScrolledHalfway) {
    boot();
    ASSERT_TRUE(game->tapNode("storeBtn"));
    auto* list = dynamic_cast<sky::ScrollView*>(part(ShopView, "FlighetList"));
    ASSERT_NE(list, nullptr);
    game->stepSeconds(kPopupSettle);
    sky::Layout* content = list->getInnerContainer();
    content->setPositionY(content->getPositionY() / 2.f + 37.f);  // not on a row boundary
    take("shop_turrets_halfway.png");
}

TEST_F(ShopShot, PrivilegeTab) {
    boot();
    ASSERT_TRUE(game->tapNode("storeBtn"));
    ASSERT_TRUE(tapPart(ShopView, "privilegeBtn"));
    take("shop_privileges.png");
}

}  // namespace
