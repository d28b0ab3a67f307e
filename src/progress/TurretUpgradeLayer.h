// The unlock popup (view 165): a merge reached a turret level for the first
// time. It shows the new aircraft, its fire rate and attack against the
// catalogue's best, and the level's bonus stars, which a finished video pays.
// The merge result waits hidden on its slot: however the popup is left, its
// merge effect plays once the popup is off screen.
//
// Ownership: ViewMgr keeps the layer; the layer owns its layout.
//
// Thread rule: game thread only.
#pragma once

#include "game/PopViewBase.h"

namespace sky {
class Button;
class Node;
class Sprite;
class Text;
}  // namespace sky

class TurretUpgradeLayer : public PopViewBase {
public:
    static constexpr int ZORDER = 20;

    TurretUpgradeLayer() = default;

    /// Loads "layer/TurretUpgradeLayer.csb" of the current layout folder; false
    /// (logged) without it.
    bool init();
    void enter() override;
    void exit() override;
    void onNotify(void* sender, int id, void* data) override;
    void exitActionOver() override;

    int getLevel() const { return m_level; }

    const char* typeName() const override { return "TurretUpgradeLayer"; }

private:
    /// The pieces of one bar: background, left cap, stretched middle, right cap.
    struct Bar {
        sky::Node* background = nullptr;
        sky::Node* left = nullptr;
        sky::Node* rect = nullptr;
        sky::Node* right = nullptr;
    };

    void addBtnListener();
    void addObserver();
    void remObserver();
    void updateTurretInfo();
    void updateSpeedProgress();
    void updateATKProgress();
    void updateReward();
    /// Fills `bar` to `ratio` (clamped into 0 to 1); hidden for a ratio of 0.
    static void fillBar(const Bar& bar, double ratio);

    void claimBtnCallBack();
    void adBtnCallBack();
    void adNotReadyWhenPlay();
    void adPlayComplete();
    void adPlayError();
    void leave();

    sky::Button* m_adBtn = nullptr;  // all in the layout tree
    sky::Node* m_tipBg = nullptr;
    sky::Text* m_levelUpgradeText = nullptr;
    sky::Sprite* m_turretUpgradeFlag = nullptr;
    sky::Text* m_starCountText = nullptr;
    Bar m_speedBar, m_atkBar;
    int m_level = 0;
    bool m_leaving = false;
};
