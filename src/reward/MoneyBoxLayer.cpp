/*
 * Shows the money box from MoneyBoxMgr's figures and keeps no amount of its own. enter draws
 * everything once, and SaveMoneyChanged redraws it while the popup is up. The take-out button only
 * starts the video: the manager pays and empties the box, and that change comes back here as the
 * event.
 */
#include "reward/MoneyBoxLayer.h"

#include <algorithm>

#include "data/TextData.h"
#include "game/GameData.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "game/NodeUtils.h"
#include "game/ViewMgr.h"
#include "platform/ADMgr.h"
#include "progress/AdTip.h"
#include "progress/PopupParts.h"
#include "reward/MoneyBoxMgr.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {
constexpr float kTextMargin = 60.f;  // pixels kept clear of the panel's rounded sides
}  // namespace

bool MoneyBoxLayer::init() {
    if (!loadRes(GameData::getInstance()->layoutFolder + "layer/MoneyBoxLayer.csb", MoneyBoxView, ZORDER))
        return false;
    sky::Node* root = getCsbNode();
    m_takeOutBtn = NodeUtils::getButtonFromNode(root, "takeOutBtn");
    m_tipBg = NodeUtils::getNodeFromNode(root, "tipBg");
    m_panel = NodeUtils::getNodeFromNode(root, "panel");
    m_coinText = NodeUtils::getTextFromNode(root, "coinText");
    m_desText = NodeUtils::getTextFromNode(root, "desText");
    // Saved before updateTakeOut can overwrite the label with the empty-box text; afterwards the
    // layout's own line could not be read back from it.
    if (m_desText) m_takeOutLine = m_desText->getString();
    m_progressBg = NodeUtils::getNodeFromNode(root, "progressBg");
    m_leftCircle = NodeUtils::getNodeFromNode(root, "leftCircle");
    m_progressBar = NodeUtils::getNodeFromNode(root, "progressBar");
    m_rightCircle = NodeUtils::getNodeFromNode(root, "rightCircle");
    addBtnListener();
    return true;
}

void MoneyBoxLayer::addBtnListener() {
    sky::Node* root = getCsbNode();
    PopupParts::onClick(root, "closeBtn", [this] { closeBtnCallBack(); });
    PopupParts::onClick(root, "takeOutBtn", [this] { takeOutBtnCallBack(); });
    setBackAction([this] { closeBtnCallBack(); });
}

void MoneyBoxLayer::enter() {
    // Changes made while the popup was closed were not heard, so the three updates below must run
    // at each opening.
    GameSubject::getInstance()->addObserver(GameEvent::SaveMoneyChanged, this);
    updateCoinText();
    updateCoinProgress();
    updateTakeOut();
    AdTip::place(m_tipBg, m_takeOutBtn);
    enterAction(FromTop);
}

void MoneyBoxLayer::exit() {
    GameSubject::getInstance()->removeObserver(GameEvent::SaveMoneyChanged, this);
}

void MoneyBoxLayer::onNotify(void*, int id, void*) {
    if (id != GameEvent::SaveMoneyChanged) return;
    updateCoinText();
    updateCoinProgress();
    updateTakeOut();
}

void MoneyBoxLayer::closeBtnCallBack() {
    exitAction(FromTop);
}

void MoneyBoxLayer::takeOutBtnCallBack() {
    // A video for nothing would be a video wasted: an empty box pays $0.
    if (!(MoneyBoxMgr::getIntance()->getSaved() > 0)) return;
    if (!ADMgr::getInstance()->playAD(ADSource::MoneyBox)) AdTip::show(m_tipBg, m_takeOutBtn);
}

void MoneyBoxLayer::updateTakeOut() {
    const bool hasCoins = MoneyBoxMgr::getIntance()->getSaved() > 0;
    // The button follows the same test that takeOutBtnCallBack repeats, so both agree on what an
    // empty box is.
    if (m_takeOutBtn) m_takeOutBtn->setEnabled(hasCoins);
    if (m_desText) m_desText->setString(hasCoins ? m_takeOutLine : TextData::getInstance()->getMoneyBoxEmptyText());
}

void MoneyBoxLayer::updateCoinText() {
    if (!m_coinText) return;
    m_coinText->setString("$ " + MoneyBoxMgr::getIntance()->getSaved().getValueStr());
    const float room = m_panel ? m_panel->getContentSize().width - 2.f * kTextMargin : 0.f;
    const float width = m_coinText->getContentSize().width;
    // A panel 600 wide leaves room for 480, so a text 640 wide is scaled to 0.75. A shorter text
    // goes back to 1, undoing an earlier shrink; without a panel room is 0 and the text keeps full
    // size.
    m_coinText->setScale(room > 0.f && width > room ? room / width : 1.f);
}

void MoneyBoxLayer::updateCoinProgress() {
    if (!m_progressBg || !m_leftCircle || !m_progressBar || !m_rightCircle) return;
    const float p = MoneyBoxMgr::getIntance()->getCurProgress();
    for (sky::Node* piece : {m_leftCircle, m_progressBar, m_rightCircle}) piece->setVisible(p > 0.f);
    // A box fuller than a shrunken capacity shows a full bar rather than one running past its end.
    const float inner = m_progressBg->getContentSize().width - 2.f * m_leftCircle->getContentSize().width;
    // With a background of 300 and a left cap of 15, inner is 270: a progress of 0.4 gives 108 and
    // 1.3 gives 270. The lower bound keeps a background narrower than two caps from producing a
    // negative width.
    const float width = std::min(p, 1.f) * std::max(inner, 0.f);
    m_progressBar->setContentSize({width, m_progressBar->getContentSize().height});
    m_rightCircle->setPositionX(m_leftCircle->getPositionX() + width);
}
