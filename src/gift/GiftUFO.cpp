/*
 * Flies a clickable layout node between the two sides of the screen in a chain of random legs, and
 * turns a click into a popup. changeState drives it: Idle puts the node above the screen and
 * starts the chain, while Open stops it, asks ViewMgr for the popup and takes the node off its
 * parent. The band m_btm to m_top is shared and read at each draw, so it must be set before Idle
 * is entered.
 */
#include "gift/GiftUFO.h"

#include <random>

#include "base/Random.h"
#include "game/GameData.h"
#include "game/MathUtils.h"
#include "game/NodeUtils.h"
#include "game/ViewMgr.h"
#include "gift/GiftMgr.h"
#include "scene/Action.h"
#include "scene/Director.h"
#include "ui/Button.h"

float GiftUFO::m_btm = 0.f;
float GiftUFO::m_top = 0.f;

namespace {
float unitDraw() { return std::uniform_real_distribution<float>(0.f, 1.f)(sky::randomEngine()); }
}  // namespace

sky::RefPtr<GiftUFO> GiftUFO::create() {
    sky::RefPtr<GiftUFO> ufo = sky::make<GiftUFO>();
    if (!ufo->init()) return nullptr;
    return ufo;
}

bool GiftUFO::init() {
    // Marked as a gift so that nothing on the board ever takes it for a turret.
    setItemType(ITEM_GIFT);
    setName(NODENAME);
    sky::RefPtr<sky::Node> root = NodeUtils::readCsbNode(GameData::getInstance()->layoutFolder + LAYOUT);
    if (!root) return false;
    root->setPosition(0.f, 0.f);
    addChild(root);
    m_ufoBtn = NodeUtils::getButtonFromNode(root.get(), "ufoBtn");
    if (m_ufoBtn) m_ufoBtn->setClickListener([this](sky::Widget*) { ufoClick(); });
    return true;
}

sky::Size GiftUFO::getItemSize() const {
    // Without the button the size is zero, and the legs then reach from x 0 to the full screen
    // width.
    if (!m_ufoBtn) return {};
    const sky::Size size = m_ufoBtn->getContentSize();
    return {size.width * m_ufoBtn->getScaleX(), size.height * m_ufoBtn->getScaleY()};
}

void GiftUFO::changeState(GiftUFOState state) {
    if (state == m_state) return;
    m_state = state;
    switch (state) {
        case GiftUFOState::Idle: {
            const sky::Size screen = sky::Director::instance().getVisibleSize();
            // A 100 high button on a 1000 high screen starts at y 1050, and the first leg brings
            // it down into the band.
            setPosition(screen.width * 0.5f, screen.height + getItemSize().height * 0.5f);
            showAction();
            break;
        }
        case GiftUFOState::Open: {
            sky::RefPtr<GiftUFO> keep(this);  // the HUD holds the last other reference
            stopAllActions();
            ViewMgr* views = ViewMgr::getInstance();
            if (views->getViewFromCache(UFORewardView))
                views->addView(UFORewardView);
            else
                GiftMgr::getInstance()->ufoClosed();  // no popup (layout missing, reported): nothing taken
            removeFromParent();
            break;
        }
        case GiftUFOState::Close: stopAllActions(); break;
        case GiftUFOState::Invalid: break;
    }
}

void GiftUFO::showAction() {
    randomActionInfo();
    stopAllActions();
    runAction(sky::Sequence(sky::MoveTo(m_actionTime, m_targetPosition), sky::CallFunc([this] { showAction(); })));
}

void GiftUFO::randomActionInfo() {
    const float width = getItemSize().width;
    const float screenWidth = sky::Director::instance().getVisibleSize().width;
    // With a width of 100 on a 1000 wide screen, x is 100 or 900. The same side can be drawn twice
    // running, which gives a purely vertical leg.
    m_targetPosition.x = MathUtils::probability(0.5f) ? width : screenWidth - width;
    m_targetPosition.y = m_btm + (m_top - m_btm) * unitDraw();
    m_actionTime = MINLEGTIME + EXTRALEGTIME * unitDraw();
}

void GiftUFO::ufoClick() {
    if (m_state == GiftUFOState::Open) return;
    changeState(GiftUFOState::Open);
}
