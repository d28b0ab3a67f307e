// The level-up popup (view 151): the next level's badge, attack bonus and
// star reward; claiming levels up for the stars once, a finished video for
// twice as many. Opened by the level tip popup when its level-up button was
// pressed.
//
// Ownership: ViewMgr keeps the layer; the layer owns its layout and badges.
//
// Thread rule: game thread only.
#pragma once

#include "game/PopViewBase.h"

namespace sky {
class Button;
class Node;
class Text;
}  // namespace sky
class LevelModel;

class LevelUpgradeLayer : public PopViewBase {
public:
    static constexpr int ZORDER = 20;

    LevelUpgradeLayer() = default;

    /// Loads "layer/LevelUpgradeLayer.csb" of the current layout folder; false
    /// (logged) without it.
    bool init();
    void enter() override;
    void exit() override;
    void onNotify(void* sender, int id, void* data) override;

    const char* typeName() const override { return "LevelUpgradeLayer"; }

private:
    void addBtnListener();
    void initUI();
    void updateLabelColor();
    void addObserver();
    void remObserver();
    void updateLevelInfo();
    void updateBonusInfo();

    void closeBtnCallBack();
    void claimBtnCallBack();
    void adBtnCallBack();
    void adNotReadyWhenPlay();
    void adPlayComplete();
    void adPlayError();
    void leave();

    sky::Button* m_adBtn = nullptr;  // all in the layout tree
    sky::Node* m_tipBg = nullptr;
    sky::Text* m_levelText = nullptr;
    sky::Text* m_attackAditionMul = nullptr;
    sky::Text* m_atkText = nullptr;
    sky::Text* m_starMul = nullptr;
    LevelModel* m_curLevel = nullptr;
    LevelModel* m_nextLevel = nullptr;
    bool m_leaving = false;
};
