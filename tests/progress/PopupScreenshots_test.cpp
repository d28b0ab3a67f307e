// Offscreen pictures of the four progress popups at rest over the play screen,
// written into the build tree (SKY_SCREENSHOT_DIR) for a person to look at.
// Skipped when SDL cannot make an offscreen target or no font is installed.
#include <gtest/gtest.h>


#include "ProgressGame.h"
#include "event/GameEvent.h"
#include "game/GameMgr.h"
#include "event/GameSubject.h"
#include "scene/Director.h"
#include "SceneShot.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;  // a normal phone: the "csb/1_77/" layouts

class PopupShot : public skytest::ProgressGame {
protected:
    void SetUp() override {
        const std::string why = shot.open(kWidth, kHeight);
        if (!why.empty()) GTEST_SKIP() << why;
        frame = {float(kWidth), float(kHeight)};
    }
    /// Draws the running scene into `name`; the popup has come to rest.
    void take(const std::string& name) {
        game->stepSeconds(kPopupSettle);
        ASSERT_TRUE(shot.save(name));
        EXPECT_TRUE(shot.isLight(kWidth / 2, kHeight / 2)) << "the light panel covers the centre";
    }

    skytest::SceneShot shot;
};

TEST_F(PopupShot, LevelTip) {
    storedInt("level", 3);
    storedInt("curExepressValue", 1000);
    boot();
    open(LevelUpgradeTipView);
    take("level_tip.png");
}

TEST_F(PopupShot, LevelUp) {
    storedInt("level", 7);
    storedInt("curExepressValue", 3700);
    boot();
    open(LevelUpgradeView);
    take("level_up.png");
}

TEST_F(PopupShot, TurretUnlock) {
    boot();
    GameMgr::getInstance()->makeNewTurret(9);
    take("turret_unlock.png");
}

TEST_F(PopupShot, CoinBuyUpgrade) {
    boot();
    open(CoinBuyUpgradeView);
    int bought = 5;
    GameSubject::getInstance()->notify(nullptr, GameEvent::CoinBuyUpgradeOffer, &bought);
    take("coin_buy_upgrade.png");
}

}  // namespace
