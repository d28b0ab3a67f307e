/*
 * Builds the list of rows once and afterwards only reacts to events. The rows are laid out in
 * init, so the catalogue must have been read by then. Between enter and exit the page observes the
 * star count and the purchase: a started purchase raises the loading cover, a completed or failed
 * one removes it. What happened while the page was closed is not heard, so enter sets the count
 * and the cover afresh.
 */
#include "platform/StarBuyLayer.h"

#include <cmath>

#include "data/User.h"
#include "game/GameData.h"
#include "event/GameEvent.h"
#include "game/GameMgr.h"
#include "event/GameSubject.h"
#include "game/NodeUtils.h"
#include "game/ViewMgr.h"
#include "platform/SoundMgr.h"
#include "platform/StarBuyItem.h"
#include "platform/StarIapMgr.h"
#include "scene/Action.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Layout.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "util/StringUtils.h"

namespace {
// Used both to add and to remove the observers, so the two stay matched; an event added here also
// needs its case in onNotify.
constexpr int kEvents[] = {GameEvent::StarChanged, GameEvent::IapPayStarted, GameEvent::IapPayComplete,
                           GameEvent::IapPayFailed};
// Lets the spin be stopped without touching other actions of the sprite.
constexpr int kSpinTag = 1;

void send(int id) {
    GameSubject::getInstance()->notify(nullptr, id, nullptr);
}
}  // namespace

// The catalogue is read here, as the store is built at start, so that the
// products are registered with the store before any page can sell them.
bool StarBuyLayer::init() {
    if (!loadRes(GameData::getInstance()->layoutFolder + "layer/StarShopLayer.csb", StarBuyView, ZORDER))
        return false;
    sky::Node* root = getCsbNode();
    m_starIapList = NodeUtils::getScrollViewFromNode(root, "starIapList");
    m_starText = NodeUtils::getTextFromNode(root, "starText");
    m_loadingLayout = NodeUtils::getLayoutFromNode(root, "loadingLayout");
    m_loadSp = NodeUtils::getSpriteFromNode(root, "loadSp");
    if (sky::Button* back = NodeUtils::getButtonFromNode(root, "backBtn"))
        back->setClickListener([this](sky::Widget*) {
            SoundMgr::playBtnClick();
            backBtnCallBack();
        });
    setBackAction([this] { backBtnCallBack(); });
    initList();
    return true;
}

// Rows are stacked from the bottom, last entry first, so that the first entry
// ends on top; a list shorter than the view hangs from its top instead.
void StarBuyLayer::initList() {
    if (!m_starIapList) return;
    m_starIapList->setScrollBarEnabled(false);
    sky::Node* content = m_starIapList->getInnerContainer();
    const std::vector<StarIapInfo>& infos = StarIapMgr::getInstance()->getStarIapInfos();
    std::vector<sky::RefPtr<StarBuyItem>> rows(infos.size());
    float height = 0.f;
    // The index is unsigned, so it is tested before it is lowered: three entries give 2, 1, 0, and
    // an empty catalogue gives no pass at all.
    for (size_t i = infos.size(); i-- > 0;) {
        sky::RefPtr<StarBuyItem> row = StarBuyItem::create();
        if (!row) return;  // the row's layout is missing (reported): an empty store
        // A copy, because the catalogue is const and the place is filled in only for display.
        StarIapInfo info = infos[i];
        info.position = static_cast<int>(i) + 1;
        row->setInfo(info);
        row->setPositionX(
            std::floor((m_starIapList->getContentSize().width - row->getContentSize().width) * 0.5f));
        row->setPositionY(height);
        // Cut to whole pixels so that rows do not start between two. With rows 100.5 high, the
        // first lies at 0, the next at 120, and the total is 240. The last gap added ends up above
        // the first entry.
        height = std::trunc(height + row->getItemHeight() + ITEMSPACE);
        content->addChild(row);
        rows[i] = row;
    }
    const float visible = m_starIapList->getContentSize().height;
    // In a view 500 high, two rows of 100 come to 240; the first entry then moves to 380 and the
    // second to 260. The content takes the full 500, so there is nothing to scroll.
    if (height <= visible) {
        float y = visible;
        for (const sky::RefPtr<StarBuyItem>& row : rows) {
            y -= ITEMSPACE + row->getItemHeight();
            row->setPositionY(y);
        }
        height = visible;
    }
    m_starIapList->setInnerContainerSize({m_starIapList->getContentSize().width, height});
    // Filled last, so the early return above leaves m_items empty. The plain pointers stay valid
    // because the content holds the rows.
    for (const sky::RefPtr<StarBuyItem>& row : rows) m_items.push_back(row.get());
}

void StarBuyLayer::enter() {
    addObserver();
    updateStar();
    showLoadingLayout(false);
    // The layer is kept between visits, and the list would otherwise open where it was last
    // scrolled to.
    if (m_starIapList) m_starIapList->jumpToTop();
    GameMgr::getInstance()->pause();
    send(GameEvent::FullPageOpened);
}

void StarBuyLayer::exit() {
    remObserver();
    // With the observers gone, the end of a running purchase no longer reaches this page, so the
    // cover is taken off here.
    showLoadingLayout(false);
    GameMgr::getInstance()->resume();
}

void StarBuyLayer::addObserver() {
    for (int id : kEvents) GameSubject::getInstance()->addObserver(id, this);
}

void StarBuyLayer::remObserver() {
    for (int id : kEvents) GameSubject::getInstance()->removeObserver(id, this);
}

void StarBuyLayer::onNotify(void*, int id, void*) {
    switch (id) {
        case GameEvent::StarChanged:
            updateStar();
            break;
        case GameEvent::IapPayStarted:
            showLoadingLayout(true);
            break;
        case GameEvent::IapPayComplete:
            iapPurchaseComplete();
            break;
        case GameEvent::IapPayFailed:
            showLoadingLayout(false);
            break;
        default:
            break;
    }
}

void StarBuyLayer::updateStar() {
    if (m_starText)
        m_starText->setString(
            Ko::StringUtils::long2StringWithUnitByTwoStep(GameMgr::getInstance()->getUser()->getStarCount()));
}

bool StarBuyLayer::isLoading() const {
    return m_loadingLayout && m_loadingLayout->isVisible();
}

void StarBuyLayer::showLoadingLayout(bool show) {
    if (m_loadingLayout) m_loadingLayout->setVisible(show);
    if (!m_loadSp) return;
    // Stopped first even when showing: two started events in a row would otherwise run two spins
    // on one sprite. The angle is then reset, so each spin begins upright.
    m_loadSp->stopActionByTag(kSpinTag);
    m_loadSp->setRotation(0.f);
    if (!show) return;
    // A full turn in 5 s is 72 degrees a second, repeated until the tag is stopped.
    sky::ActionPtr spin = sky::RepeatForever(sky::RotateBy(LOADTURNTIME, 360.f));
    spin->setTag(kSpinTag);
    m_loadSp->runAction(spin);
}

// The stars were paid by StarIapMgr, which heard the completion first.
void StarBuyLayer::iapPurchaseComplete() {
    showLoadingLayout(false);
}

void StarBuyLayer::backBtnCallBack() {
    ViewMgr::getInstance()->remView(StarBuyView);
    // Sent from here and not from exit, so another way of closing the page would have to send it
    // as well.
    send(GameEvent::FullPageClosed);
}
