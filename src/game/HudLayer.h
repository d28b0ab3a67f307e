// The play screen's frame (view 110, z-order 10): the top bar with the level
// badge, the experience bar and the coin and star counters; the bottom bar with
// the shop, the one-tap purchase, the garbage bin, the money box and the
// settings; the three lines of the battle field and the warning band. It builds
// the fifteen board slots from the placeholders of its layout, plays the short
// effects of the battle (coins, hit sparks, death strokes, level change) and
// answers where its lines, battle field, bin and UFO button are.
//
// Space: the layer is full screen at the world origin and its layout root sits
// at the layer's origin, so layout positions are world positions.
//
// Ownership: ViewMgr keeps the layer; the layer owns its layout (slots and
// effects included, the hit sparks' pool among them). The slots are listed by
// TowerFootMgr.
//
// Thread rule: game thread only.
#pragma once

#include <string>

#include "base/Geometry.h"
#include "game/CounterFit.h"
#include "game/ViewBase.h"

namespace sky {
class Button;
class Layout;
class Node;
class Sprite;
class Text;
}  // namespace sky
class BuffTimer;
class HitSparks;
class LevelModel;

class HudLayer : public ViewBase {
public:
    static constexpr int ZORDER = 10;
    static constexpr int IDLETOWERFOOTCOUNT = 10;
    static constexpr int ACTIVETOWERFOOTCOUNT = 5;
    static constexpr int ANIMLAYOUTZORDER = 100;
    /// Within "animLayout": obstacle lives over the gauges, under the coin effects.
    static constexpr int LIFEOVERLAYZORDER = -1;
    /// Design pixels between the frame statistics and the top bar or the screen's edge.
    static constexpr float FRAMESTATSMARGIN = 4.f;
    static constexpr int COINDOWNTAG = 10;
    static constexpr float WARNINGCHECKINTERVAL = 0.1f;  ///< seconds

    HudLayer() = default;

    /// Loads "layer/HudLayer.csb" of the current layout folder and builds the
    /// slots; false (logged) without the layout.
    bool init();
    void enter() override;
    void exit() override;
    void onNotify(void* sender, int id, void* data) override;

    /// Where the top line (0), the warning line (1) or the bottom line (any
    /// other value) is drawn, in world space (pixels); the origin when the
    /// layout lacks the marker (reported when it loaded).
    sky::Vec2 getPhysicsLinePos(int which) const;
    /// The marker node of that line, or null; the battle places its lines on them.
    const sky::Node* getPhysicsLine(int which) const;
    /// The speed-up and auto-merge gauges (null when the layout lacks their places).
    const BuffTimer* getSpeedTimer() const { return m_speedTimer; }
    const BuffTimer* getMergeTimer() const { return m_mergeTimer; }
    /// The battle field for touches.
    sky::Layout* getBattleTouchArea() const { return m_battleTouchArea; }
    sky::Sprite* getGarbage() const { return m_garbage; }
    /// The button of the UFO while one flies over this layer, else null.
    sky::Button* getUFO() const;

    /// Shows or hides the warning indicator; a call that changes nothing does nothing.
    void showWarningAnim(bool show);
    bool isWarningShown() const;

    const char* typeName() const override { return "HudLayer"; }

private:
    void initUI();
    void initLevelModel();
    void addTowerFoot();
    void addBtnListener();
    // The buttons that open a view, each with the click sound.
    void upgradeBtnCallBack();
    void progressBtnCallBack();
    void moneyBoxBtnCallBack();
    void setBtnCallBack();
    void starPlusBtnCallBack();
    void storeBtnCallBack();
    void debugBtnCallBack();
    void openViewWithClick(int view);
    void addObserver();
    void remObserver();

    void updateLevel();
    void updateStar();
    void updateCoin();
    void showDragGuide();
    void placeFrameStats(sky::Size visible) const;
    /// The experience bar, or the level-up button once it is full.
    void updateExp();
    /// The one-tap purchase: the shop's best level, its price and whether it is affordable.
    void updateShorcutPurchase();
    void updateCanBuyShortCut();
    void showLevelupAnim();
    void showLevelUpTip();
    /// A bought turret of the shop's pending level goes to the first empty idle slot.
    void placeBoughtTurret();

    void checkWarningLine();
    void warningLineCheckCallBack();

    void showCoinDownAnim(bool on);
    void addObstacleDeadCoinAnim(sky::Vec2 point, bool toCoinCounter);
    void addCollideStar(sky::Vec2 point);
    void addObstacleDeadAnim(sky::Vec2 point, int imageIndex);
    void showUpgradeAnim();

    sky::Node* find(const std::string& name) const;

    sky::Text* m_levelText = nullptr;
    sky::Text* m_dollarText = nullptr;
    sky::Text* m_starText = nullptr;
    LevelModel* m_levelBadge = nullptr;
    // The experience bar and its level-up button; all in the layout tree.
    sky::Node* m_progressBg = nullptr;
    sky::Node* m_progressValue = nullptr;
    sky::Node* m_leftProgressCircle = nullptr;
    sky::Node* m_rightProgressCircle = nullptr;
    float m_fullFillWidth = 0.f;  // pixels of the bar's own space
    sky::Node* m_gradeBtn = nullptr;
    sky::Sprite* m_animSp = nullptr;
    sky::Node* m_tipBg = nullptr;
    // The one-tap purchase.
    sky::Button* m_clickTower = nullptr;
    sky::Sprite* m_turretFlag = nullptr;
    sky::Text* m_turretCoinText = nullptr;
    sky::Node* m_enabelMask = nullptr;
    sky::Node* m_animLayout = nullptr;
    HitSparks* m_hitSparks = nullptr;  // in m_animLayout, beside its sparks
    sky::Node* m_obstacleDeadAnimLayout = nullptr;
    sky::Node* m_warningNode = nullptr;
    sky::Node* m_lines[3] = {nullptr, nullptr, nullptr};
    sky::Layout* m_battleTouchArea = nullptr;
    sky::Sprite* m_garbage = nullptr;
    sky::Vec2 m_coinTarget;      // world
    sky::Vec2 m_moneyBoxTarget;  // world
    BuffTimer* m_speedTimer = nullptr;  // in the layout tree
    CounterFit m_coinFit;
    CounterFit m_starFit;
    BuffTimer* m_mergeTimer = nullptr;
    const std::string m_warningCheckName = "checkWarningLine";
};
