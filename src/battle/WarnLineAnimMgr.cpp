/*
 * Drives a warning band and two strips on nodes handed over by setNode(), which must come first;
 * until then showing and stopping do nothing. Showing restarts the band's action and a timer on
 * that same band, and the timer's steps move the strips only once the end of the grow-in has set
 * the scrolling flag. Stopping removes both and hides the nodes.
 */
#include "battle/WarnLineAnimMgr.h"

#include "scene/Action.h"
#include "scene/Director.h"
#include "scene/Node.h"

WarnLineAnimMgr* WarnLineAnimMgr::getInstance() {
    static WarnLineAnimMgr* const instance = new WarnLineAnimMgr();
    return instance;
}

void WarnLineAnimMgr::setNode(sky::Node* band, sky::Node* background, sky::Node* strip1, sky::Node* strip2) {
    SKY_ASSERT(band && background && strip1 && strip2, "the warning band needs its four nodes");
    m_band = band;
    m_background = background;
    m_strip1 = strip1;
    m_strip2 = strip2;
    m_screen = sky::Director::instance().getVisibleSize();
    // A strip 1000 pixels wide moves at 200 pixels per second.
    m_speed = strip1->getContentSize().width / STRIPPERIOD;
}

void WarnLineAnimMgr::showWarningAction() {
    if (!m_band) return;
    m_scrolling = false;
    m_band->setVisible(true);
    m_band->setScaleY(0.f);
    m_band->setOpacity(255);
    // On a restart the old pulse is still running and would fight the new one over the opacity.
    m_band->stopAllActions();
    m_band->runAction(sky::Sequence(
        sky::ScaleTo(GROWTIME, 1.f), sky::CallFunc([this] { m_scrolling = true; }),
        sky::RepeatForever(sky::Sequence(sky::FadeTo(1.f, 127), sky::FadeTo(1.f, 255)))));
    m_background->setVisible(true);

    m_band->unschedule(m_timerName);
    m_band->schedule(m_timerName, [this](float dt) { marqueeStep(dt); }, MARQUEESTEP);
    m_strip1->setPositionX(m_screen.width);
    m_strip2->setPositionX(0.f);
    m_strip1->setVisible(true);
    m_strip2->setVisible(true);
    marqueeStep(0.f);
}

void WarnLineAnimMgr::marqueeStep(float dt) {
    if (!m_scrolling) return;
    const float move = m_speed * dt;
    m_strip1->setPositionX(m_strip1->getPositionX() + move);
    m_strip2->setPositionX(m_strip2->getPositionX() + move);
    const float w1 = m_strip1->getContentSize().width;
    const float w2 = m_strip2->getContentSize().width;
    // A strip that has run out is placed behind the other one rather than at a fixed x, so
    // overshoot opens no gap. With screen and strips 1000 wide, strip 1 reaches 2000 as strip 2
    // reaches 1000, and goes back to 0.
    if (m_strip1->getPositionX() >= m_screen.width + w1) m_strip1->setPositionX(m_strip2->getPositionX() - w2);
    if (m_strip2->getPositionX() >= m_screen.width + w2) m_strip2->setPositionX(m_strip1->getPositionX() - w1);
}

void WarnLineAnimMgr::stopWarningAction() {
    if (!m_band) return;
    m_band->setVisible(false);
    m_band->setScaleY(0.f);
    m_band->setOpacity(0);
    m_band->stopAllActions();
    m_background->setVisible(false);
    m_band->unschedule(m_timerName);
    m_strip1->setPositionX(0.f);
    m_strip2->setPositionX(-m_strip1->getContentSize().width);
    m_strip1->setVisible(false);
    m_strip2->setVisible(false);
}
