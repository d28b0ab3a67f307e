/*
 * Binds the popup's nodes once, then runs a short loop: a tap has SetMgr flip a switch, and the
 * matching update method reads the state back and shows one of two pictures. No copy of a state is
 * kept here, so each opening shows what SetMgr holds by then. The lookups in init come before
 * everything else, because the later methods work through the pointers they fill.
 */
#include "platform/SetLayer.h"

#include "game/GameColors.h"
#include "game/GameData.h"
#include "game/NodeUtils.h"
#include "game/ViewMgr.h"
#include "platform/SetMgr.h"
#include "progress/PopupParts.h"
#include "ui/Text.h"

bool SetLayer::init() {
    if (!loadRes(GameData::getInstance()->layoutFolder + "layer/SetLayer.csb", SetView, ZORDER)) return false;
    sky::Node* root = getCsbNode();
    m_soundOn = NodeUtils::getNodeFromNode(root, "soundOn");
    m_soundOff = NodeUtils::getNodeFromNode(root, "soundOff");
    m_vibrationOn = NodeUtils::getNodeFromNode(root, "vibrationOn");
    m_vibrationOff = NodeUtils::getNodeFromNode(root, "vibrationOff");
    m_soundText = NodeUtils::getTextFromNode(root, "soundText");
    m_virbrationText = NodeUtils::getTextFromNode(root, "virbrationText");
    updateLabelColor();
    addBtnListener();
    return true;
}

void SetLayer::addBtnListener() {
    sky::Node* root = getCsbNode();
    PopupParts::onClick(root, "closeBtn", [this] { closeBtnCallBack(); });
    PopupParts::onClick(root, "soundBtn", [this] { soundBtnCallBack(); });
    PopupParts::onClick(root, "vibrationBtn", [this] { vibrationBtnCallBack(); });
    setBackAction([this] { closeBtnCallBack(); });
}

void SetLayer::updateLabelColor() {
    // Either text may be missing from a layout; it is then skipped, and the popup still opens.
    for (sky::Text* text : {m_soundText, m_virbrationText})
        if (text) text->setTextColor(GameColor::DarkBlue);
}

void SetLayer::enter() {
    // Both pictures are set before the entrance starts, so the popup does not come in with the
    // state of its last visit.
    updateSoundState();
    updateVibrationState();
    enterAction(FromTop);
}

void SetLayer::updateSoundState() { showState(SwitchType::Sound, m_soundOn, m_soundOff); }

void SetLayer::updateVibrationState() { showState(SwitchType::Vibration, m_vibrationOn, m_vibrationOff); }

void SetLayer::showState(SwitchType type, sky::Node* on, sky::Node* off) {
    const int state = SetMgr::getInstance()->getState(type);
    // Without this return a state of 0 would match neither test below and hide both pictures. With
    // state 2, `on` is hidden and `off` is shown.
    if (state != SetMgr::ON && state != SetMgr::OFF) return;
    if (on) on->setVisible(state == SetMgr::ON);
    if (off) off->setVisible(state == SetMgr::OFF);
}

void SetLayer::closeBtnCallBack() {
    exitAction(FromTop);
}

// The click comes after the change, so turning the sound on is heard and turning it off is not.
void SetLayer::soundBtnCallBack() {
    SetMgr::getInstance()->changeState(SwitchType::Sound);
    // Has to follow the change: read before it, the picture would lag one tap behind.
    updateSoundState();
}

void SetLayer::vibrationBtnCallBack() {
    SetMgr::getInstance()->changeState(SwitchType::Vibration);
    updateVibrationState();
}
