/*
 * Shows the player's coins, stars and level as editable text and writes them back through GameMgr.
 * init() loads the layout, looks up the fields and wires the buttons; enter() then fills the
 * fields from the player record. Each write button reads only its own field, and this class does
 * not refill the fields after a write.
 */
#include "platform/DebugLayer.h"

#include <algorithm>
#include <climits>
#include <string>

#include "data/User.h"
#include "game/GameData.h"
#include "game/GameMgr.h"
#include "game/NodeUtils.h"
#include "game/ViewMgr.h"
#include "progress/PopupParts.h"
#include "ui/TextField.h"
#include "util/BigNum.h"
#include "util/StringUtils.h"

namespace {
// BigNum holds an empty text as an empty value; the record wants a plain number.
BigNum coinFromText(const std::string& text) {
    // A text with nothing left once its leading zeros are gone gets BigNum(0), a real zero instead
    // of an empty value.
    const std::string digits = Ko::StringUtils::withoutLeadingZeros(text);
    return digits.empty() ? BigNum(0) : BigNum(digits);
}
}  // namespace

bool DebugLayer::init() {
    // Everything below needs the loaded layout, so a failed load returns before any field pointer
    // is set or button wired.
    if (!loadRes(GameData::getInstance()->layoutFolder + "layer/DebugLayer.csb", DebugView, ZORDER)) return false;
    sky::Node* root = getCsbNode();
    m_coinTextField = NodeUtils::getTextFieldFromNode(root, "coinTextField");
    m_starTextField = NodeUtils::getTextFieldFromNode(root, "starTextField");
    m_levelTextField = NodeUtils::getTextFieldFromNode(root, "levelTextField");
    addBtnListener();
    return true;
}

void DebugLayer::addBtnListener() {
    sky::Node* root = getCsbNode();
    PopupParts::onClick(root, "coinBtn", [this] { coinBtnCallBack(); });
    PopupParts::onClick(root, "starBtn", [this] { starBtnCallBack(); });
    PopupParts::onClick(root, "levelBtn", [this] { levelBtnCallBack(); });
    PopupParts::onClick(root, "exitBtn", [this] { exitBtnCallBack(); });
    // The back action closes the panel the same way as the exit button.
    setBackAction([this] { exitBtnCallBack(); });
}

void DebugLayer::enter() { updateFields(); }

void DebugLayer::updateFields() {
    const User* user = GameMgr::getInstance()->getUser();
    // Without a player record the fields keep the text they have.
    if (!user) return;
    if (m_coinTextField) m_coinTextField->setString(user->getCoin().getValueStr());
    if (m_starTextField) m_starTextField->setString(Ko::StringUtils::long2string(user->getStarCount()));
    if (m_levelTextField) m_levelTextField->setString(std::to_string(user->getLevel()));
}

void DebugLayer::coinBtnCallBack() {
    if (m_coinTextField) GameMgr::getInstance()->debugSetCoin(coinFromText(m_coinTextField->getString()));
}

void DebugLayer::starBtnCallBack() {
    if (m_starTextField) GameMgr::getInstance()->debugSetStar(Ko::StringUtils::str2int(m_starTextField->getString()));
}

// The level manager clamps into its range; the clamp here only keeps a long text from wrapping around.
void DebugLayer::levelBtnCallBack() {
    if (!m_levelTextField) return;
    const long long level = Ko::StringUtils::string2long(m_levelTextField->getString());
    // 3000000000 becomes INT_MAX (2147483647) before the narrowing cast; smaller numbers pass
    // unchanged.
    GameMgr::getInstance()->debugSetLevel(static_cast<int>(std::min<long long>(level, INT_MAX)));
}

void DebugLayer::exitBtnCallBack() { ViewMgr::getInstance()->remView(DebugView); }
