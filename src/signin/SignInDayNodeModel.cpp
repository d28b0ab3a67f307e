/*
 * Takes one calendar cell from plain through today's pulse to signed. init() must come first, as
 * it finds the nodes and keeps the size and card name the later calls use. signIn() covers the
 * cell and starts a timer on update(), whose last step hands over to showFrameAnim(); that ends by
 * notifying SignInDone.
 */
#include "signin/SignInDayNodeModel.h"

#include <vector>

#include "game/GameColors.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "game/NodeUtils.h"
#include "scene/Action.h"
#include "scene/Node.h"
#include "scene/Sprite.h"
#include "ui/Text.h"

SignInDayNodeModel::SignInDayNodeModel(sky::Node* node) : m_node(node) {}

std::string SignInDayNodeModel::framePath(int frame) {
    return "res/anim/frame/sign_in/" + std::to_string(FIRSTFRAME + frame) + ".png";
}

void SignInDayNodeModel::init(int day, int stars) {
    m_day = day;
    if (sky::Text* dayText = NodeUtils::getTextFromNode(m_node, "dayText"))
        dayText->setString("Day " + std::to_string(day));
    if (sky::Text* mulText = NodeUtils::getTextFromNode(m_node, "mulText")) {
        mulText->setString("x" + std::to_string(stars));
        mulText->setTextColor(GameColor::DarkBlue);
    }
    m_swallTouch = NodeUtils::getNodeFromNode(m_node, "swallTouch");
    if (m_swallTouch) {
        m_swallTouch->setVisible(false);
        m_fullSize = m_swallTouch->getContentSize();
    }
    m_step = m_fullSize.width / WIPESTEPS;
    m_checkMarGoup = NodeUtils::getNodeFromNode(m_node, "checkMarGoup");
    m_frameSp = NodeUtils::getSpriteFromNode(m_node, "frameSp");
    if (m_frameSp) m_frameSp->setVisible(false);
    m_dayBg = NodeUtils::getSpriteFromNode(m_node, "dayBg");
    // Read before a variant is shown: both variants are built from this name, so a signed card
    // gets "_done" alone, not "_today_done".
    if (m_dayBg) m_cardImage = m_dayBg->getImage();
}

namespace {
// "res/sign_in/day.png" -> "res/sign_in/day_today.png".
std::string cardVariant(const std::string& card, const char* suffix) {
    const std::string ext = ".png";
    // A name without the ending, or with nothing before it, comes back unchanged.
    if (card.size() <= ext.size() || card.compare(card.size() - ext.size(), ext.size(), ext) != 0)
        return card;
    return card.substr(0, card.size() - ext.size()) + suffix + ext;
}
}  // namespace

void SignInDayNodeModel::showToday() {
    m_today = true;
    if (m_dayBg && !m_cardImage.empty()) m_dayBg->setImage(cardVariant(m_cardImage, "_today"));
    m_node->stopAllActionsByTag(TODAYPULSETAG);
    const float sx = m_node->getScaleX(), sy = m_node->getScaleY();
    // The scale targets are absolute, so they are worked out from the cell's own scale: a cell at
    // 0.5 swells to 0.53 and returns, 1.2 seconds a round.
    sky::ActionPtr pulse =
        sky::RepeatForever(sky::Sequence(sky::EaseSineInOut(sky::ScaleTo(0.6f, sx * 1.06f, sy * 1.06f)),
                                         sky::EaseSineInOut(sky::ScaleTo(0.6f, sx, sy))));
    pulse->setTag(TODAYPULSETAG);
    m_node->runAction(pulse);
    m_restScale = {sx, sy};
}

void SignInDayNodeModel::dayHasSigned() {
    if (m_swallTouch) m_swallTouch->setVisible(true);
    // m_restScale holds the cell's own scale only after showToday(), and a pulse stopped halfway
    // leaves the cell enlarged, so the scale is reset for today's cell alone.
    if (m_today) {
        m_today = false;
        m_node->stopAllActionsByTag(TODAYPULSETAG);
        m_node->setScale(m_restScale.width, m_restScale.height);
    }
    if (m_dayBg && !m_cardImage.empty()) m_dayBg->setImage(cardVariant(m_cardImage, "_done"));
}

void SignInDayNodeModel::signIn() {
    dayHasSigned();
    m_stepsDone = 0;
    if (m_checkMarGoup) m_checkMarGoup->setContentSize({0.f, m_fullSize.height});
    m_node->schedule(TIMERKEY, [this](float dt) { update(dt); }, WIPETIME / WIPESTEPS);
}

// Counting whole steps keeps the last one exact, whatever the float sum would give.
void SignInDayNodeModel::update(float) {
    ++m_stepsDone;
    // For a cover 120 wide a step is 5: tick 12 gives 60, and tick 24 takes the full width.
    const float width = m_stepsDone >= WIPESTEPS ? m_fullSize.width : m_step * m_stepsDone;
    if (m_checkMarGoup) m_checkMarGoup->setContentSize({width, m_fullSize.height});
    if (m_stepsDone < WIPESTEPS) return;
    // Without this the next tick would start the burst again, as the count stays past WIPESTEPS.
    m_node->unschedule(TIMERKEY);
    showFrameAnim();
}

void SignInDayNodeModel::showFrameAnim() {
    auto announce = [this] {
        if (m_frameSp) m_frameSp->setVisible(false);
        GameSubject::getInstance()->notify(nullptr, GameEvent::SignInDone, nullptr);
    };
    if (!m_frameSp) {  // a layout without the burst still ends the claim
        announce();
        return;
    }
    std::vector<std::string> frames;
    for (int i = 0; i < FRAMES; ++i) frames.push_back(framePath(i));
    m_frameSp->setVisible(true);
    // Twelve frames at 1/24 second plus the 0.2 second rest put SignInDone about 0.7 seconds after
    // the burst starts.
    m_frameSp->runAction(
        sky::Sequence(sky::Animate(frames, FRAMETIME), sky::DelayTime(BURSTREST), sky::CallFunc(announce)));
}
