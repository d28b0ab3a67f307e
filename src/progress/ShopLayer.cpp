/*
 * Shows the shop page: two scroll lists of rows built once in init, with one visible at a time,
 * and the star and coin counters. The rows hold no economy rules; the page asks ShopMgr which
 * levels belong to which mode and what they cost, then pushes the answers into the rows. On enter
 * it announces a full page, pauses the game, subscribes and refreshes everything; after that,
 * notifications refresh the parts they concern. Leaving removes the view and announces that the
 * page closed. The full-page events also reach this page itself, so the order of sending,
 * subscribing and showing matters.
 */
#include "progress/ShopLayer.h"

#include <algorithm>

#include "battle/TurretFac.h"
#include "data/User.h"
#include "game/GameData.h"
#include "event/GameEvent.h"
#include "game/CounterFit.h"
#include "game/GameMgr.h"
#include "event/GameSubject.h"
#include "game/NodeUtils.h"
#include "game/ViewMgr.h"
#include "platform/BIEvent.h"
#include "progress/PopupParts.h"
#include "progress/ShopFlighetModel.h"
#include "progress/ShopPrivilegeModel.h"
#include "scene/Sprite.h"
#include "ui/Layout.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "util/StringUtils.h"

namespace {
// Used for both subscribing and unsubscribing, so the two stay matched.
constexpr int kEvents[] = {GameEvent::CoinChanged,        GameEvent::StarChanged,     GameEvent::ShopCoinItemsChanged,
                           GameEvent::PrivilegeBought,    GameEvent::ShopAdNotReady,  GameEvent::ShopTurretAdDone,
                           GameEvent::ShopTurretAdFailed, GameEvent::FullPageOpened,  GameEvent::FullPageClosed};
constexpr int kAdPurchaseMode = 2;  // analytics: bought for a video

void send(int id) { GameSubject::getInstance()->notify(nullptr, id, nullptr); }
// Returns a reference to the user's own balance, so each comparison below sees the present amount.
const BigNum& coins() { return GameMgr::getInstance()->getUser()->getCoin(); }
}  // namespace

bool ShopLayer::init() {
    if (!loadRes(GameData::getInstance()->layoutFolder + "layer/ShopLayer.csb", ShopView, ZORDER)) return false;
    const sky::Node* root = getCsbNode();
    m_starText = NodeUtils::getTextFromNode(root, "starText");
    m_coinText = NodeUtils::getTextFromNode(root, "coinText");
    m_coinFit = CounterFit(m_coinText, NodeUtils::getNodeFromNode(root, "coinIcon"),
                           NodeUtils::getNodeFromNode(root, "coinBg"));
    m_bg = NodeUtils::getSpriteFromNode(root, "bg");
    m_flighetList = NodeUtils::getScrollViewFromNode(root, "FlighetList");
    m_privilegeList = NodeUtils::getScrollViewFromNode(root, "PrivilegeList");
    addBtnListener();
    initFlighetListView();
    initPrivilegeListView();
    // Runs after both lists are filled, so the jump to the top works on their final inner size.
    enterFlighetModel();
    return true;
}

void ShopLayer::addBtnListener() {
    sky::Node* root = getCsbNode();
    PopupParts::onClick(root, "backBtn", [this] { backBtnCallBack(); });
    PopupParts::onClick(root, "flighetBtn", [this] { flighetBtnCallBack(); });
    PopupParts::onClick(root, "privilegeBtn", [this] { privilegeBtnCallBack(); });
    PopupParts::onClick(root, "plusBtn", [this] { starBuyBtnCallBack(); });
    setBackAction([this] { backBtnCallBack(); });
}

// ------------------------------------------------------------------- lists

// Rows are stacked from the bottom of the list: the first one made is lowest.
// Each offset is cut to whole pixels so that rows never sit between pixels.
void ShopLayer::initFlighetListView() {
    if (!m_flighetList) return;
    const TurretFac* catalogue = TurretFac::getInstance();
    float height = 0.f;
    // Counting down puts level 1 in the last and highest place, which is what the player sees
    // after jumpToTop.
    for (int level = ShopMgr::MAXLEVEL; level >= 1; --level) {
        sky::RefPtr<ShopFlighetModel> item = ShopFlighetModel::create();
        // Stopping here leaves the item map without the remaining levels; the refresh methods
        // cope, since getFlighetItem returns null for them.
        if (!item) return;  // the row layout is missing: reported once by the loader
        const TurretInfo turret = catalogue->getTurretInfo(level);
        ShopFlighetInfo info;
        info.level = level;
        // The fraction is dropped, so a launch rate of 2.8 is shown as 2.
        info.speed = static_cast<int>(turret.launchRate);
        info.attack = turret.attack;
        item->setInfo(info);
        item->setPosition(0.f, height);
        // With rows 120.6 high, the second starts at 120 and the third at 240, because the cut is
        // made after each addition.
        height = static_cast<float>(static_cast<int>(height + item->getItemHeight()));
        m_flighetList->getInnerContainer()->addChild(item);
        // The map only borrows the row; the list's container owns it, so a row removed from the
        // list must leave the map too.
        m_flighetItems[level] = item.get();
    }
    m_flighetList->setInnerContainerSize({m_flighetList->getContentSize().width, height});
    m_flighetList->setScrollBarEnabled(false);
}

void ShopLayer::initPrivilegeListView() {
    if (!m_privilegeList) return;
    const ShopMgr* shop = ShopMgr::getInstance();
    float height = 0.f;
    for (int level = ShopMgr::MAXPRIVILEGELEVEL; level >= 1; --level) {
        // Strength is made first and so lies below Discount of the same level, which leaves
        // Discount level 1 at the very top.
        for (PrivilegeType type : {PrivilegeType::Strength, PrivilegeType::Discount}) {
            sky::RefPtr<ShopPrivilegeModel> item = ShopPrivilegeModel::create();
            if (!item) return;  // the row layout is missing: reported once by the loader
            ShopPrivilegeInfo info;
            info.level = level;
            info.type = type;
            info.price = shop->getPrivilegePrice(type, level);
            info.percent = shop->getPrivilegeValue(type, level);
            item->setInfo(info);
            item->setPosition(0.f, height);
            height = static_cast<float>(static_cast<int>(height + item->getItemHeight()));
            m_privilegeList->getInnerContainer()->addChild(item);
            (type == PrivilegeType::Strength ? m_strengthItems : m_discountItems)[level] = item.get();
        }
    }
    m_privilegeList->setInnerContainerSize({m_privilegeList->getContentSize().width, height});
    m_privilegeList->setScrollBarEnabled(false);
}

// Null means that no row was made for the level, so callers must test the result.
ShopFlighetModel* ShopLayer::getFlighetItem(int level) const {
    auto it = m_flighetItems.find(level);
    return it == m_flighetItems.end() ? nullptr : it->second;
}

ShopPrivilegeModel* ShopLayer::getPrivilegeItem(PrivilegeType type, int level) const {
    const auto& items = type == PrivilegeType::Strength ? m_strengthItems : m_discountItems;
    auto it = items.find(level);
    return it == items.end() ? nullptr : it->second;
}

// -------------------------------------------------------------------- tabs

// The marker picture covers the left tab; mirrored about its right edge (the
// middle of the screen) it covers the right one.
void ShopLayer::enterFlighetModel() {
    m_tab = FLIGHETTAB;
    if (m_bg) m_bg->setScaleX(1.f);
    if (m_flighetList) {
        m_flighetList->setVisible(true);
        // A scroll still in motion is stopped first, or it could carry the list away from the top
        // again.
        m_flighetList->stopScroll();
        m_flighetList->jumpToTop();
    }
    if (m_privilegeList) m_privilegeList->setVisible(false);
}

void ShopLayer::enterPrivilegeModel() {
    m_tab = PRIVILEGETAB;
    if (m_bg) m_bg->setScaleX(-1.f);
    if (m_privilegeList) {
        m_privilegeList->setVisible(true);
        m_privilegeList->stopScroll();
        m_privilegeList->jumpToTop();
    }
    if (m_flighetList) m_flighetList->setVisible(false);
}

// -------------------------------------------------------------- lifecycle

void ShopLayer::enter() {
    send(GameEvent::FullPageOpened);  // before subscribing: the page itself stays
    // An earlier FullPageOpened may have left this kept page hidden.
    setVisible(true);
    // Balanced by the resume in exit, so enter and exit must come in pairs.
    GameMgr::getInstance()->pause();
    addObserver();
    updateStar();
    updateCoin();
    enterFlighetModel();
    // Each call paints the levels of one mode, and together they bring the rows up to date with
    // what changed while the page was closed. Should a level appear under two modes, the later
    // call wins.
    updateFlighetItemCoin();
    updateFlighetItemAD();
    updateFlighetItemStar();
    updateFlighetItemUnLock();
    updateFlighetItemCannt();
    updatePrivilege();
    updatePrivilegBtnCanBuy();
}

void ShopLayer::exit() {
    remObserver();
    GameMgr::getInstance()->resume();
}

void ShopLayer::addObserver() {
    for (int id : kEvents) GameSubject::getInstance()->addObserver(id, this);
}

void ShopLayer::remObserver() {
    for (int id : kEvents) GameSubject::getInstance()->removeObserver(id, this);
}

void ShopLayer::onNotify(void*, int id, void*) {
    switch (id) {
        case GameEvent::CoinChanged:
            updateCoin();
            // New coins do not change the prices, so comparing the stored ones is enough;
            // ShopCoinItemsChanged is the event that works prices out again.
            updateCoinBtnBuy();
            updatePrivilegBtnCanBuy();
            break;
        case GameEvent::StarChanged: updateStar(); break;
        case GameEvent::ShopCoinItemsChanged: updateFlighetItemCoin(); break;
        case GameEvent::PrivilegeBought:
            updatePrivilege();
            updatePrivilegBtnCanBuy();
            break;
        case GameEvent::ShopAdNotReady: adNotReadyWhenPlay(); break;
        case GameEvent::ShopTurretAdDone: adPlayComplete(); break;
        case GameEvent::FullPageOpened: setVisible(false); break;
        // The star store closed over the shop: the battle layers it has just
        // shown again must stay hidden behind this page.
        case GameEvent::FullPageClosed:
            // This page is subscribed to the event it sends here, so its own handler hides it
            // during the call; setVisible(true) must therefore come after.
            send(GameEvent::FullPageOpened);
            setVisible(true);
            break;
        default: break;  // a failed video changes nothing here
    }
}

// ---------------------------------------------------------------- refresh

void ShopLayer::updateStar() {
    if (m_starText)
        m_starText->setString(
            Ko::StringUtils::long2StringWithUnitByTwoStep(GameMgr::getInstance()->getUser()->getStarCount()));
}

// The coins being spent, beside the stars, as on the HUD.
void ShopLayer::updateCoin() {
    if (!m_coinText) return;
    m_coinText->setString("$" + BigNum::simpleToTwoStepsWithUnit(coins()));
    // Fitted after each new string, because the width of the amount changes with it.
    m_coinFit.fit(m_coinText);
}

// Prices are shown before the discount, as on the HUD's one-tap button.
void ShopLayer::updateFlighetItemCoin() {
    const ShopMgr* shop = ShopMgr::getInstance();
    for (int level : shop->getCoinLevels()) {
        if (ShopFlighetModel* item = getFlighetItem(level)) {
            const BigNum price = shop->calculateTurretCoinByBuyCount(level);
            // Written as "not greater", so a balance equal to the price is enough to buy.
            item->updateByCoin(price, !(price > coins()));
        }
    }
}

// Relies on the price that updateByCoin stored in each row, so updateFlighetItemCoin must have run
// first, as it does in enter. Mode, images and price text stay as they are; just the button and
// its cover change.
void ShopLayer::updateCoinBtnBuy() {
    for (int level : ShopMgr::getInstance()->getCoinLevels())
        if (ShopFlighetModel* item = getFlighetItem(level)) item->updateCanBuy(!(item->getInfo().price > coins()));
}

void ShopLayer::updateFlighetItemAD() {
    // A level without a row gives null here and nothing is painted.
    if (ShopFlighetModel* item = getFlighetItem(ShopMgr::getInstance()->getADLevel())) item->updateByAD();
}

void ShopLayer::updateFlighetItemStar() {
    const ShopMgr* shop = ShopMgr::getInstance();
    for (int level : shop->getStarLevels())
        if (ShopFlighetModel* item = getFlighetItem(level)) item->updateByStar(shop->calculateTurretStarByBuyCount(level));
}

void ShopLayer::updateFlighetItemUnLock() {
    for (int level : ShopMgr::getInstance()->getLockedLevels())
        if (ShopFlighetModel* item = getFlighetItem(level)) item->updateByUnLock();
}

void ShopLayer::updateFlighetItemCannt() {
    for (int level : ShopMgr::getInstance()->getCanntBuyLevels())
        if (ShopFlighetModel* item = getFlighetItem(level)) item->updateByCannt();
}

void ShopLayer::updatePrivilege() {
    const ShopMgr* shop = ShopMgr::getInstance();
    for (PrivilegeType type : {PrivilegeType::Discount, PrivilegeType::Strength}) {
        const int owned = shop->getOwnedPrivilegeLevel(type);
        // With 2 levels owned, rows 1 and 2 get true as the first argument, row 3 gets false for
        // both as the next to buy, and rows from 4 on get true as the second.
        for (int level = 1; level <= ShopMgr::MAXPRIVILEGELEVEL; ++level)
            if (ShopPrivilegeModel* item = getPrivilegeItem(type, level))
                item->updatePrivilegeModel(level <= owned, level > owned + 1);
    }
}

void ShopLayer::updatePrivilegBtnCanBuy() {
    const ShopMgr* shop = ShopMgr::getInstance();
    for (PrivilegeType type : {PrivilegeType::Discount, PrivilegeType::Strength}) {
        // Privileges are bought in order, so just the row after the owned level is compared with
        // the coins: owning 2 checks row 3. The cap keeps the number within the rows when the
        // highest level is owned.
        const int next = std::min(shop->getOwnedPrivilegeLevel(type) + 1, ShopMgr::MAXPRIVILEGELEVEL);
        if (ShopPrivilegeModel* item = getPrivilegeItem(type, next))
            item->updateBuyBtn(!(item->getInfo().price > coins()));
    }
}

// ------------------------------------------------------------------ video

void ShopLayer::adNotReadyWhenPlay() {
    // The hint belongs to the row that offers the video, found through the same level that
    // updateFlighetItemAD paints.
    if (ShopFlighetModel* item = getFlighetItem(ShopMgr::getInstance()->getADLevel())) item->adNotReadyWhenPlay();
}

void ShopLayer::adPlayComplete() {
    send(GameEvent::TurretPurchased);
    // The level is read after the notice has gone out, so observers of TurretPurchased must leave
    // the pending level in place.
    BIEvent::turretPurchase(ShopMgr::getInstance()->getPendingLevel(), kAdPurchaseMode);
}

// ---------------------------------------------------------------- buttons

void ShopLayer::backBtnCallBack() {
    // The view is removed before the notice: a page still subscribed would answer FullPageClosed
    // by sending FullPageOpened and hide the battle layers again.
    ViewMgr::getInstance()->remView(getTag());
    send(GameEvent::FullPageClosed);
}

void ShopLayer::flighetBtnCallBack() {
    // Pressing the tab already open keeps its scroll position, since entering it again would jump
    // to the top.
    if (m_tab == FLIGHETTAB) return;
    enterFlighetModel();
}

void ShopLayer::privilegeBtnCallBack() {
    if (m_tab == PRIVILEGETAB) return;
    enterPrivilegeModel();
}

// Without a star store to show, hiding the page would leave an empty screen.
void ShopLayer::starBuyBtnCallBack() {
    if (!ViewMgr::getInstance()->getViewFromCache(StarBuyView)) return;
    // Hides this page as well, through its own handler; the FullPageClosed case of onNotify shows
    // it again.
    send(GameEvent::FullPageOpened);
    ViewMgr::getInstance()->addView(StarBuyView);
}
