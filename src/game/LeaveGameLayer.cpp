/*
 * Fills the leave popup's labels once when it loads, then turns its buttons and the back key into
 * either a quit request to the host or the popup's closing animation.
 */
#include "game/LeaveGameLayer.h"

#include "base/Log.h"
#include "data/TextData.h"
#include "game/GameColors.h"
#include "game/GameData.h"
#include "game/NodeUtils.h"
#include "game/ViewMgr.h"
#include "platform/SoundMgr.h"
#include "scene/Application.h"
#include "ui/Button.h"
#include "ui/Text.h"

bool LeaveGameLayer::init() {
    if (!loadRes(GameData::getInstance()->layoutFolder + "layer/LeaveGameLayer.csb", LeaveGameView, ZORDER))
        return false;
    const TextData* texts = TextData::getInstance();
    // Pairs each label's node name with its text; a label the layout lacks is skipped, and the
    // others are still filled.
    const struct {
        const char* node;
        std::string text;
    } labels[] = {{"titleText", texts->getLeaveTitleText()},
                  {"questionText", texts->getLeaveQuestionText()},
                  {"leaveText", texts->getLeaveBtnText()},
                  {"stayText", texts->getStayBtnText()}};
    for (const auto& label : labels)
        if (sky::Text* text = NodeUtils::getTextFromNode(getCsbNode(), label.node)) text->setString(label.text);
    updateLabelColor();
    addBtnListener();
    return true;
}

void LeaveGameLayer::addBtnListener() {
    if (sky::Button* leave = NodeUtils::getButtonFromNode(getCsbNode(), "leaveBtn"))
        leave->setClickListener([this](sky::Widget*) { leaveBtnCallBack(); });
    if (sky::Button* stay = NodeUtils::getButtonFromNode(getCsbNode(), "stayBtn"))
        stay->setClickListener([this](sky::Widget*) { stayBtnCallBack(); });
    // The back key takes the Stay path, click sound included, so both leave the popup in the same
    // state.
    setBackAction([this] { stayBtnCallBack(); });
}

void LeaveGameLayer::updateLabelColor() {
    if (sky::Text* question = NodeUtils::getTextFromNode(getCsbNode(), "questionText"))
        question->setTextColor(GameColor::DarkBlue);
}

void LeaveGameLayer::enter() { enterAction(FromCentre); }

// Starts no closing animation: the popup stays open and the battle paused until the host quits.
// Without a host, Stay can still close it.
void LeaveGameLayer::leaveBtnCallBack() {
    SoundMgr::playBtnClick();
    // The host ends the run after this frame and runs the background hook on the way out.
    if (sky::Host* host = sky::Host::current()) {
        host->requestQuit();
    } else {
        sky::logWarning("leave: no host to quit; the game goes on");
    }
}

// exitAction ends in the inherited exitActionOver, which asks GameMgr to resume what enterAction
// paused.
void LeaveGameLayer::stayBtnCallBack() {
    SoundMgr::playBtnClick();
    exitAction(FromCentre);
}
