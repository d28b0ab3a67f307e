// The level tip popup (view 150): the board's battle power beside the power
// recommended for the next level, a button that goes down one level after a
// video (from level 2 on) and, when the experience bar is full below the top
// level, a button on to the level-up popup (view 151), which opens once this
// popup has left. The HUD's level and progress buttons open it, and so does
// every third lost wave from level 2 on.
//
// With only one of the two buttons shown, it stands centred between their
// places in the layout.
//
// Ownership: ViewMgr keeps the layer; the layer owns its layout and badge.
//
// Thread rule: game thread only.
#pragma once

#include "base/Geometry.h"
#include "game/PopViewBase.h"
#include "util/BigNum.h"

namespace sky {
class Button;
class Node;
}  // namespace sky
class LevelModel;

class LevelUpgradeTipLayer : public PopViewBase {
public:
    static constexpr int ZORDER = 20;

    LevelUpgradeTipLayer() = default;

    /// Loads "layer/LevelUpgradeTipLayer.csb" of the current layout folder;
    /// false (logged) without it.
    bool init();
    void enter() override;
    void exit() override;
    void onNotify(void* sender, int id, void* data) override;
    void exitActionOver() override;

    const char* typeName() const override { return "LevelUpgradeTipLayer"; }

private:
    void addBtnListener();
    void initUI();
    void initLevelModel();
    void addObserver();
    void remObserver();

    void updateBattlePower();
    void updateBtn();
    void updateLevelInfo();
    /// One power panel: its frame and caption; `weakerFlag` marks a recommended
    /// power the board falls short of.
    void updateBattleNode(sky::Node* node, bool weakerFlag, const BigNum& power, bool isCurrent);

    void closeBtnCallBack();
    void adBtnCallBack();
    void levelUpBtnCallBack();
    void adNotReadyWhenPlay();
    void adPlayComplete();
    void adPlayError();
    /// Starts the way out once; later requests while leaving are ignored.
    void leave();

    sky::Button* m_regressBtn = nullptr;  // all in the layout tree
    sky::Button* m_levelUpBtn = nullptr;
    sky::Node* m_tipBg = nullptr;
    sky::Node* m_selfBattleNode = nullptr;
    sky::Node* m_suggestionBattleNode = nullptr;
    LevelModel* m_levelModel = nullptr;
    sky::Vec2 m_regressHome, m_levelUpHome, m_centred;
    bool m_goToLevelUp = false;
    bool m_leaving = false;
};
