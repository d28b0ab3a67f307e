// A popup on the sample layout "layer/PopupSample.csb", wired as the game's
// popups are: its close button and the back key close it to the top.
#pragma once

#include "game/GameData.h"
#include "game/NodeUtils.h"
#include "game/PopViewBase.h"
#include "ui/Button.h"

namespace skytest {

class SamplePopup : public PopViewBase {
public:
    static constexpr int ID = 141;  // no view of the game has it

    bool init() {
        if (!loadRes(GameData::getInstance()->layoutFolder + m_file, ID, 20)) return false;
        addBtnListener();
        return true;
    }
    void enter() override { enterAction(FromTop); }
    void exit() override {}
    void onNotify(void*, int, void*) override {}

    int closes = 0;

private:
    void addBtnListener() {
        sky::Button* close = NodeUtils::getButtonFromNode(getCsbNode(), "closeBtn");
        close->setClickListener([this](sky::Widget*) { closeBtnCallBack(); });
        setBackAction([this] { closeBtnCallBack(); });
    }
    void closeBtnCallBack() {
        ++closes;
        exitAction(FromTop);
    }

    std::string m_file = "layer/PopupSample.csb";
};

}  // namespace skytest
