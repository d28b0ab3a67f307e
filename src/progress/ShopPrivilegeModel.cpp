/*
 * Fills one shop row in stages: setInfo writes the level's texts and icon, updatePrivilegeModel
 * sets the look from the owned and locked flags, and updateBuyBtn then opens or covers the button
 * by whether the price can be paid. The stored flags also gate the tap handler. Order matters,
 * because setInfo writes the price text too: called after updatePrivilegeModel, it would replace
 * "Owned" with the amount.
 */
#include "progress/ShopPrivilegeModel.h"

#include <string>

#include "data/TextData.h"
#include "game/GameData.h"
#include "game/NodeUtils.h"
#include "progress/PriceButton.h"
#include "platform/SoundMgr.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {
constexpr const char* kOwnedImage = "res/shop/button_xxblack.png";
constexpr const char* kLockedImage = "res/shop/button_xxash.png";
constexpr const char* kNextImage = "res/shop/button_xxyellow.png";

/// "29%" for 0.29: the small allowance keeps a float just below a whole
/// percent (0.29f * 100 is 28.99...) from showing one less.
std::string percentText(float percent) {
    return std::to_string(static_cast<int>(percent * 100.f + 1e-3f)) + "%";
}
}  // namespace

sky::RefPtr<ShopPrivilegeModel> ShopPrivilegeModel::create() {
    sky::RefPtr<ShopPrivilegeModel> item(new ShopPrivilegeModel());
    return item->init() ? item : nullptr;
}

bool ShopPrivilegeModel::init() {
    sky::RefPtr<sky::Node> root =
        NodeUtils::readCsbNode(GameData::getInstance()->layoutFolder + "model/ShopPrivilegeItem.csb");
    if (!root) return false;
    addChild(root);
    // The row takes over its layout's size, which getItemHeight falls back on when the layout has
    // no whiteBg.
    setContentSize(root->getContentSize());
    const sky::Node* r = root.get();
    m_namText = NodeUtils::getTextFromNode(r, "namText");
    m_levelText = NodeUtils::getTextFromNode(r, "levelText");
    m_mulText = NodeUtils::getTextFromNode(r, "mulText");
    m_desText = NodeUtils::getTextFromNode(r, "desText");
    m_flagSp = NodeUtils::getSpriteFromNode(r, "flagSp");
    m_price = NodeUtils::getTextFromNode(r, "price");
    m_priceFlag = NodeUtils::getNodeFromNode(r, "priceFlag");
    m_lockSp = NodeUtils::getNodeFromNode(r, "lockSp");
    m_buyBtn = NodeUtils::getButtonFromNode(r, "buyBtn");
    m_unableMask = NodeUtils::getNodeFromNode(r, "unableMask");
    m_whiteBg = NodeUtils::getNodeFromNode(r, "whiteBg");
    PriceButton::keepReadable(m_price, m_unableMask);
    if (m_buyBtn) {
        // The list must still scroll when a drag starts on a button.
        m_buyBtn->setSwallowTouches(false);
        m_buyBtn->setClickListener([this](sky::Widget*) { btnCallBack(); });
    }
    return true;
}

void ShopPrivilegeModel::setInfo(const ShopPrivilegeInfo& info) {
    m_info = info;
    updatePrivilegeInfo();
}

void ShopPrivilegeModel::updatePrivilegeInfo() {
    const TextData* texts = TextData::getInstance();
    const bool strength = m_info.type == PrivilegeType::Strength;
    const std::string percent = percentText(m_info.percent);
    if (m_namText)
        m_namText->setString(strength ? texts->getShopStrengthTitleText() : texts->getShopDiscountTitleText());
    if (m_levelText) m_levelText->setString("(Lv." + std::to_string(m_info.level) + ")");
    if (m_flagSp) NodeUtils::spriteChangeTexture(m_flagSp, strength ? "res/shop/atk.png" : "res/shop/price_reduction.png");
    if (m_mulText) m_mulText->setString(percent);
    // The percent leads the Strength sentence but ends the Discount one, so the two texts are not
    // interchangeable.
    if (m_desText)
        m_desText->setString(strength ? percent + texts->getShopStrengthConentText()
                                      : texts->getShopDiscountConentText() + percent);
    if (m_price) m_price->setString(BigNum::simpleToOneStepWithUnit(m_info.price));
}

void ShopPrivilegeModel::updatePrivilegeModel(bool owned, bool locked) {
    m_owned = owned;
    m_locked = locked;
    // Owned is tested before locked, so a row flagged as both gets the owned image and, further
    // down, no lock.
    const char* image = owned ? kOwnedImage : locked ? kLockedImage : kNextImage;
    if (m_buyBtn) {
        // One image serves all the button's states, so disabling it below does not change the
        // picture.
        m_buyBtn->loadTextures(image, image, image);
        m_buyBtn->setEnabled(!owned && !locked);
    }
    if (m_price) {
        m_price->setVisible(!locked);
        m_price->setString(owned ? "Owned" : "$" + BigNum::simpleToOneStepWithUnit(m_info.price));
    }
    if (m_lockSp) m_lockSp->setVisible(locked && !owned);
    if (m_priceFlag) m_priceFlag->setVisible(false);
    // The next row to buy is left enabled and uncovered here whatever the coins are; updateBuyBtn
    // has to follow to take them into account.
    if (m_unableMask) m_unableMask->setVisible(false);
}

void ShopPrivilegeModel::updateBuyBtn(bool canBuy) {
    // Without this return, enough coins would enable the button of an owned or locked row again.
    if (m_owned || m_locked) return;
    if (m_buyBtn) m_buyBtn->setEnabled(canBuy);
    PriceButton::cover(m_buyBtn, m_unableMask, !canBuy);
}

float ShopPrivilegeModel::getItemHeight() const {
    // A background 100 high with a Y scale of 0.8 counts as 80; the row's own scale is not
    // included.
    return m_whiteBg ? m_whiteBg->getContentSize().height * m_whiteBg->getScaleY() : getContentSize().height;
}

void ShopPrivilegeModel::btnCallBack() {
    // Flags and type are read at the tap, not when the listener was set, so a row refilled by
    // setInfo buys its current type.
    if (m_owned || m_locked) return;
    SoundMgr::playBtnClick();
    ShopMgr::getInstance()->userBuyPrivilege(m_info.type);
}
