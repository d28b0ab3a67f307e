// The settings popup (view 140): the sound and vibration switches. Each row is
// one button; its "...On" or "...Off" picture shows the switch as SetMgr holds
// it, refreshed on opening and after every tap.
//
// Ownership: ViewMgr keeps the layer; the layer owns its layout.
//
// Thread rule: game thread only.
#pragma once

#include "game/PopViewBase.h"

namespace sky {
class Node;
class Text;
}  // namespace sky
enum class SwitchType : int;

class SetLayer : public PopViewBase {
public:
    static constexpr int ZORDER = 20;

    SetLayer() = default;

    /// Loads "layer/SetLayer.csb" of the current layout folder; false (logged) without it.
    bool init();
    void enter() override;
    void exit() override {}
    /// Listens to no events.
    void onNotify(void*, int, void*) override {}

    const char* typeName() const override { return "SetLayer"; }

private:
    void addBtnListener();
    void updateLabelColor();
    void updateSoundState();
    void updateVibrationState();
    /// Shows `on` or `off` as the switch holds; a state neither on nor off changes neither.
    static void showState(SwitchType type, sky::Node* on, sky::Node* off);

    void closeBtnCallBack();
    void soundBtnCallBack();
    void vibrationBtnCallBack();

    sky::Node* m_soundOn = nullptr;  // all in the layout tree
    sky::Node* m_soundOff = nullptr;
    sky::Node* m_vibrationOn = nullptr;
    sky::Node* m_vibrationOff = nullptr;
    sky::Text* m_soundText = nullptr;
    sky::Text* m_virbrationText = nullptr;
};
