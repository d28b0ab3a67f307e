/*
 * Shows one catalogue entry and starts the way of getting its stars. setInfo stores the entry and
 * updateInfo derives the whole look from it, so one layout serves both kinds of row. Both buttons
 * are wired once in init; updateInfo chooses the visible one, and each callback checks the
 * purchase type again before acting. Payment happens elsewhere: the row only asks for a purchase
 * or a video.
 */
#include "platform/StarBuyItem.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "game/GameColors.h"
#include "game/GameData.h"
#include "event/GameEvent.h"
#include "game/GameMgr.h"
#include "event/GameSubject.h"
#include "game/NodeUtils.h"
#include "platform/ADMgr.h"
#include "platform/BIEvent.h"
#include "platform/SoundMgr.h"
#include "platform/StarIapMgr.h"
#include "progress/AdTip.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "util/StringUtils.h"

namespace {
// Star pictures grow with the place in the catalogue up to this one.
constexpr int kLastStarPicture = 7;

// "$ 0.99", "$ 4.5", "$ 5": whole cents, then the trailing zeros cut, and the
// point too when nothing follows it. Cents, because a float holds 49.99 as
// 49.990002, which six decimals would show.
std::string priceTitle(float price) {
    // Room for the largest float, which has 39 digits before the point.
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.2f", static_cast<double>(price));
    // The two decimals keep a point between the cut and the whole dollars, so 10 goes "10.00",
    // "10.", "10" and keeps its own zero.
    std::string text = Ko::StringUtils::splitFromTail(digits, "0");
    if (!text.empty() && text.back() == '.') text.pop_back();
    return "$ " + text;
}

// Null stands for no badge, both for NoFlag and for a number the catalogue should not hold;
// updateInfo then hides the sprite.
const char* badgeImage(int flag) {
    switch (flag) {
        case StarIapInfo::Hot:
            return "res/star_buy/hot.png";
        case StarIapInfo::Best:
            return "res/star_buy/best.png";
        default:
            return nullptr;
    }
}

void onClick(sky::Button* button, std::function<void()> callback) {
    if (!button) return;
    // The list scrolls through its rows: a drag that starts on a button still moves it.
    button->setSwallowTouches(false);
    // The callback is captured by value, since the listener outlives this call and a reference
    // would dangle.
    button->setClickListener([callback](sky::Widget*) {
        SoundMgr::playBtnClick();
        callback();
    });
}
}  // namespace

sky::RefPtr<StarBuyItem> StarBuyItem::create() {
    sky::RefPtr<StarBuyItem> item(new StarBuyItem());
    // A row whose layout did not load is dropped here, so callers get a complete row or null.
    return item->init() ? item : nullptr;
}

bool StarBuyItem::init() {
    sky::RefPtr<sky::Node> root =
        NodeUtils::readCsbNode(GameData::getInstance()->layoutFolder + "model/StarBuyItem.csb");
    if (!root) return false;
    addChild(root);
    // StarBuyLayer centres the row by this width, and getItemHeight falls back on this height when
    // the background is missing.
    setContentSize(root->getContentSize());
    m_coinBuyBtn = NodeUtils::getButtonFromNode(root.get(), "coinBuyBtn");
    m_videoBuyBtn = NodeUtils::getButtonFromNode(root.get(), "videoBuyBtn");
    m_starText = NodeUtils::getTextFromNode(root.get(), "starText");
    m_flag = NodeUtils::getSpriteFromNode(root.get(), "flag");
    m_starFlag = NodeUtils::getSpriteFromNode(root.get(), "starFlag");
    m_tipBg = NodeUtils::getNodeFromNode(root.get(), "tipBg");
    m_whiteBg = NodeUtils::getImageViewFromNode(root.get(), "whiteBg");
    if (m_starText) m_starText->setTextColor(GameColor::Red);
    onClick(m_coinBuyBtn, [this] { buyBtnCallBack(); });
    onClick(m_videoBuyBtn, [this] { adBtnCallBack(); });
    return true;
}

void StarBuyItem::setInfo(const StarIapInfo& info) {
    m_info = info;
    updateInfo();
}

void StarBuyItem::updateInfo() {
    // Anything that is not Video gets the buy button, so exactly one of the two buttons is set
    // visible.
    const bool video = m_info.purchaseType == StarIapInfo::Video;
    if (m_tipBg) m_tipBg->setVisible(video);
    if (m_videoBuyBtn) m_videoBuyBtn->setVisible(video);
    if (m_coinBuyBtn) m_coinBuyBtn->setVisible(!video);
    if (video) AdTip::place(m_tipBg, m_videoBuyBtn);
    if (m_starText)
        m_starText->setString("+" + Ko::StringUtils::long2StringWithUnitByTwoStep(m_info.itemCount));
    if (m_coinBuyBtn) m_coinBuyBtn->setTitleText(priceTitle(m_info.price));
    if (m_flag) {
        const char* badge = badgeImage(m_info.flag);
        m_flag->setVisible(badge != nullptr);
        // A hidden badge keeps its old texture; the next entry with a badge replaces it.
        if (badge) NodeUtils::spriteChangeTexture(m_flag, badge);
    }
    if (m_starFlag) {
        // Place 3 takes stars_3, place 9 takes stars_7, and an entry whose place is still 0 takes
        // stars_1, so the name stays within 1 to 7.
        const int picture = std::clamp(m_info.position, 1, kLastStarPicture);
        NodeUtils::spriteChangeTexture(m_starFlag, "res/star_buy/stars_" + std::to_string(picture) + ".png");
    }
}

float StarBuyItem::getItemHeight() const {
    if (!m_whiteBg) return getContentSize().height;
    // The content size leaves out the node's own scale: a background 100 high at scale 1.5 takes
    // up 150.
    return m_whiteBg->getContentSize().height * m_whiteBg->getScaleY();
}

void StarBuyItem::buyBtnCallBack() {
    if (m_info.purchaseType != StarIapInfo::Store) return;
    // Sent before the purchase is asked for, so a result reported during that call still comes
    // after it and can take the loading cover off again.
    GameSubject::getInstance()->notify(this, GameEvent::IapPayStarted, nullptr);
    GameMgr::getInstance()->iapPurchase(m_info.id);
}

void StarBuyItem::adBtnCallBack() {
    if (m_info.purchaseType != StarIapInfo::Video) return;
    if (!ADMgr::getInstance()->playAD(ADSource::StarBuy)) {
        adNotReadyWhenPlay();
        return;
    }
    // Reached only when playAD accepted the video, so a refused one leaves no stars waiting in
    // StarIapMgr.
    StarIapMgr::getInstance()->videoAsked(m_info.itemCount);
}

void StarBuyItem::adNotReadyWhenPlay() {
    if (m_info.purchaseType == StarIapInfo::Video) AdTip::show(m_tipBg, m_videoBuyBtn);
}
