/*
 * Builds a shop row from its layout and repaints it in two independent parts: setInfo fills the
 * level, picture and bars, while the updateBy methods choose the mode. Each of those goes through
 * updatePurchaseFlag, which records the mode and sets the button images, icon and price, and then
 * enables or disables the button. The mode kept in m_info also decides whether the aircraft is
 * hidden and whether a click is passed on. The row never changes mode by itself after a click; its
 * owner must call an updateBy method.
 */
#include "progress/ShopFlighetModel.h"

#include <map>
#include <string>
#include <vector>

#include "game/GameData.h"
#include "game/NodeUtils.h"
#include "platform/SoundMgr.h"
#include "progress/AdTip.h"
#include "progress/PopupParts.h"
#include "progress/PriceButton.h"
#include "progress/ShopMgr.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {
constexpr const char* kHiddenTurret = "res/turret/aircraft_0.png";
constexpr const char* kUnknownPrice = "????";
// Keys of GameData's shop button images.
constexpr int kAshImage = 1, kBlueImage = 2, kPurpleImage = 3, kYellowImage = 4;
}  // namespace

sky::RefPtr<ShopFlighetModel> ShopFlighetModel::create() {
    sky::RefPtr<ShopFlighetModel> item(new ShopFlighetModel());
    return item->init() ? item : nullptr;
}

bool ShopFlighetModel::init() {
    sky::RefPtr<sky::Node> root =
        NodeUtils::readCsbNode(GameData::getInstance()->layoutFolder + "model/ShopFlighetItem.csb");
    if (!root) return false;
    addChild(root);
    setContentSize(root->getContentSize());
    const sky::Node* r = root.get();
    m_levelText = NodeUtils::getTextFromNode(r, "levelText");
    m_turretFlag = NodeUtils::getSpriteFromNode(r, "turretFlag");
    m_buyBtn = NodeUtils::getButtonFromNode(r, "buyBtn");
    m_unableMask = NodeUtils::getNodeFromNode(r, "unableMask");
    m_price = NodeUtils::getTextFromNode(r, "price");
    m_flag = NodeUtils::getSpriteFromNode(r, "flag");
    m_coinTextPos = NodeUtils::getNodeFromNode(r, "coinTextPos");
    m_otherTextPos = NodeUtils::getNodeFromNode(r, "otherTextPos");
    m_tipBg = NodeUtils::getNodeFromNode(r, "tipBg");
    m_whiteBg = NodeUtils::getNodeFromNode(r, "whiteBg");
    // Needed once per row, because later mode changes alter the price's text and position but not
    // its order or outline.
    PriceButton::keepReadable(m_price, m_unableMask);
    m_speedBar = {NodeUtils::getNodeFromNode(r, "speedProgress"), NodeUtils::getNodeFromNode(r, "speedLeftCircle"),
                  NodeUtils::getNodeFromNode(r, "speedRect"), NodeUtils::getNodeFromNode(r, "speedRightCircle")};
    m_atkBar = {NodeUtils::getNodeFromNode(r, "ATKProgress"), NodeUtils::getNodeFromNode(r, "atkLeftCircle"),
                NodeUtils::getNodeFromNode(r, "atkRect"), NodeUtils::getNodeFromNode(r, "atkRightCircle")};
    if (m_buyBtn) {
        // The list must still scroll when a drag starts on a button.
        m_buyBtn->setSwallowTouches(false);
        m_buyBtn->setClickListener([this](sky::Widget*) { btnCallBack(); });
    }
    AdTip::place(m_tipBg, m_buyBtn);
    // Gives a new row a complete look with a disabled button until its owner picks a mode.
    updateByCannt();
    return true;
}

void ShopFlighetModel::setInfo(const ShopFlighetInfo& info) {
    // Replaces the whole record, including purchaseMode and price, but repaints neither button nor
    // price. On a row already in use, call the matching updateBy method afterwards.
    m_info = info;
    updateTurretInfo();
}

void ShopFlighetModel::updateTurretInfo() {
    if (m_levelText) m_levelText->setString("Level " + std::to_string(m_info.level));
    updateTurretFlag();
    updateSpeed();
    updateATK();
}

// Stretches the middle piece and moves the right cap to its end. With a background 200 wide and a
// left cap of 10, full is 180; a value of 45 against a best of 60 gives a middle of 135, and the
// right cap sits 134 to the right of the left piece's position. The value must not exceed best if
// the bar is to stay inside its background.
void ShopFlighetModel::fillBar(const Bar& bar, long long value, long long best) {
    if (!bar.background || !bar.left || !bar.rect || !bar.right) return;
    // A zero on either side hides the pieces, which also keeps the division below from meeting a
    // zero best.
    const bool shown = value > 0 && best > 0;
    for (sky::Node* piece : {bar.left, bar.rect, bar.right}) piece->setVisible(shown);
    if (!shown) return;
    const int full = static_cast<int>(bar.background->getContentSize().width - 2.f * bar.left->getContentSize().width);
    // Whole pixels, so that the right cap meets the middle without a seam.
    const int width = static_cast<int>(static_cast<double>(value) / static_cast<double>(best) * full);
    bar.rect->setContentSize({static_cast<float>(width), bar.rect->getContentSize().height});
    bar.right->setPositionX(bar.left->getPositionX() + static_cast<float>(width) - 1.f);
}

void ShopFlighetModel::updateSpeed() { fillBar(m_speedBar, m_info.speed, GameData::getInstance()->maxLaunchRate); }

void ShopFlighetModel::updateATK() {
    // The attacks are converted together because the bar needs just their ratio. Without a pair as
    // the result, the zeros passed on hide the bar.
    const std::vector<long long> pair =
        BigNum::twoBigNumsToLongLongNums(m_info.attack, GameData::getInstance()->maxAttack);
    if (pair.size() != 2) return fillBar(m_atkBar, 0, 0);
    fillBar(m_atkBar, pair[0], pair[1]);
}

void ShopFlighetModel::updateTurretFlag() {
    if (!m_turretFlag) return;
    NodeUtils::spriteChangeTexture(m_turretFlag,
                                   getMode() == FlighetMode::Locked ? kHiddenTurret : PopupParts::aircraftImage(m_info.level));
}

void ShopFlighetModel::updatePurchaseFlag(FlighetMode mode, int imageKey, const char* icon, const std::string& price,
                                          const sky::Node* pricePos) {
    // Must be set before updateTurretFlag at the end, which reads the mode to choose between the
    // hidden aircraft and the real one.
    m_info.purchaseMode = static_cast<int>(mode);
    const GameData* data = GameData::getInstance();
    if (m_buyBtn) {
        // A key missing from one of the image maps gives an empty name for that state instead of
        // adding an entry to the map.
        auto image = [imageKey](const std::map<int, std::string>& images) {
            auto it = images.find(imageKey);
            return it == images.end() ? std::string() : it->second;
        };
        m_buyBtn->loadTextures(image(data->shopNormalImages), image(data->shopPressedImages),
                               image(data->shopDisabledImages));
    }
    if (m_flag) {
        m_flag->setVisible(icon != nullptr);
        if (icon) NodeUtils::spriteChangeTexture(m_flag, std::string("res/shop/") + icon);
    }
    if (m_price) {
        m_price->setString(price);
        if (pricePos) m_price->setPosition(pricePos->getPosition());
    }
    updateTurretFlag();
}

void ShopFlighetModel::updateByCoin(const BigNum& price, bool canBuy) {
    // Kept so that the shop can compare it with a changed coin balance through getInfo without
    // working the price out again.
    m_info.price = price;
    updatePurchaseFlag(FlighetMode::Coin, kYellowImage, nullptr, "$" + BigNum::simpleToTwoStepsWithUnit(price),
                       m_coinTextPos);
    updateCanBuy(canBuy);
}

void ShopFlighetModel::updateByStar(int price) {
    updatePurchaseFlag(FlighetMode::Star, kBlueImage, "small_stars.png", BigNum::simpleToTwoStepsWithUnit(BigNum(price)),
                       m_otherTextPos);
    // The star count is not compared here, so the button stays enabled and a press goes to ShopMgr
    // whatever the player holds.
    updateCanBuy(true);
}

void ShopFlighetModel::updateByAD() {
    updatePurchaseFlag(FlighetMode::AD, kPurpleImage, "small_video.png", "Free", m_otherTextPos);
    updateCanBuy(true);
}

// Neither kind of unavailable row is dimmed: the grey button and the lock say
// it already, and the mask stays the sign of "not enough coins".
void ShopFlighetModel::updateByCannt() {
    updatePurchaseFlag(FlighetMode::CanntBuy, kAshImage, "small_lock.png", kUnknownPrice, m_otherTextPos);
    showUnavailable();
}

void ShopFlighetModel::updateByUnLock() {
    updatePurchaseFlag(FlighetMode::Locked, kAshImage, "small_lock.png", kUnknownPrice, m_otherTextPos);
    showUnavailable();
}

void ShopFlighetModel::showUnavailable() {
    if (m_buyBtn) m_buyBtn->setEnabled(false);
    if (m_unableMask) m_unableMask->setVisible(false);
}

void ShopFlighetModel::updateCanBuy(bool can) {
    // The button changes state first, because the cover copies the picture the button shows at
    // that moment.
    if (m_buyBtn) m_buyBtn->setEnabled(can);
    PriceButton::cover(m_buyBtn, m_unableMask, !can);
}

void ShopFlighetModel::adNotReadyWhenPlay() { AdTip::show(m_tipBg, m_buyBtn); }

float ShopFlighetModel::getItemHeight() const {
    // The background's own scale counts, so a height of 100 at scale 1.2 gives 120; without a
    // background the row's content size is used.
    return m_whiteBg ? m_whiteBg->getContentSize().height * m_whiteBg->getScaleY() : getContentSize().height;
}

void ShopFlighetModel::btnCallBack() {
    const FlighetMode mode = getMode();
    // Rows that cannot be bought stop here, before the click sound.
    if (mode != FlighetMode::Coin && mode != FlighetMode::Star && mode != FlighetMode::AD) return;
    SoundMgr::playBtnClick();
    ShopMgr::getInstance()->userBuyTurret(m_info.level);
}
