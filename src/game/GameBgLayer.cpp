/*
 * Scrolls two equal pictures downward without end. The layout step works out their size, start
 * heights, wrap limit and step once from the visible height; each frame then moves both pictures,
 * and one that reaches the limit goes back to the top, beneath the other.
 */
#include "game/GameBgLayer.h"

#include "base/Log.h"
#include "game/GameData.h"
#include "game/NodeUtils.h"
#include "game/ViewMgr.h"
#include "scene/Director.h"

namespace {
// One visible height every 27.2 s at 60 frames a second.
constexpr float kFramesPerHeight = 27.2f * 60.f;
}  // namespace

bool GameBgLayer::init() {
    if (!loadRes(GameData::getInstance()->layoutFolder + "layer/GameBgLayer.csb", GameBgView, ZORDER)) return false;
    m_bg1 = NodeUtils::getNodeFromNode(getCsbNode(), "bg1");
    m_bg2 = NodeUtils::getNodeFromNode(getCsbNode(), "bg2");
    // They must be siblings, because the z-orders swapped at a wrap only rank children of the same
    // parent.
    if (!m_bg1 || !m_bg2 || m_bg1->getParent() != m_bg2->getParent()) {
        sky::logError("the backdrop layout needs the pictures \"bg1\" and \"bg2\" side by side");
        return false;
    }
    bgDialtion();
    return true;
}

void GameBgLayer::bgDialtion() {
    const sky::Size visible = sky::Director::instance().getVisibleSize();
    const float height = visible.height * HEIGHTFACTOR;
    for (sky::Node* picture : {m_bg1, m_bg2}) {
        picture->setIgnoreAnchorPointForPosition(false);
        picture->setAnchorPoint({0.f, 0.f});
        picture->setContentSize({visible.width, height});
        picture->setPositionX(0.f);
    }
    // With a visible height of 1920 a picture is 8640 tall, the top is 7257.6 and the limit -8640.
    // The first starts at -691.2, so the two lie 7948.8 apart and overlap by 691.2; a wrap
    // restores the same distance.
    m_top = height * (1.f - 2.f * OVERLAP);
    m_limit = -height;
    // The height factor cancels out, leaving visible height / 1632: about 1.18 pixels a frame for
    // 1920.
    m_step = height / (HEIGHTFACTOR * kFramesPerHeight);
    m_bg1->setPositionY(-height * OVERLAP);
    m_bg2->setPositionY(m_top);
}

void GameBgLayer::enter() { scheduleUpdate(); }

void GameBgLayer::exit() { unscheduleUpdate(); }

void GameBgLayer::update(float) {
    scroll(m_bg1, m_bg2);
    scroll(m_bg2, m_bg1);
}

void GameBgLayer::scroll(sky::Node* picture, sky::Node* other) {
    float y = picture->getPositionY() - m_step;
    if (y <= m_limit) {
        y = m_top;
        sky::Node* parent = picture->getParent();
        sky::RefPtr<sky::Node> keep(picture);  // the parent may hold the last reference
        parent->removeChild(picture);
        parent->addChild(keep);
        picture->setLocalZOrder(LOWERZORDER);
        other->setLocalZOrder(UPPERZORDER);
    }
    picture->setPositionY(y);
}
