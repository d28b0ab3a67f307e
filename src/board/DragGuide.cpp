/*
 * Shows a hand dragging a ghost aircraft from an idle slot to the front row until a turret stands
 * there. A timer polls the board ten times a second, and the looping animation is rebuilt only
 * when its start or end slot changes. Once the front row has a turret, the guide records itself as
 * done and removes itself, after which create() returns null.
 */
#include "board/DragGuide.h"

#include <string>

#include "battle/Turret.h"
#include "board/TowerFoot.h"
#include "board/TowerFootMgr.h"
#include "data/TextData.h"
#include "data/User.h"
#include "game/GameMgr.h"
#include "scene/Action.h"
#include "scene/Sprite.h"
#include "ui/Text.h"

namespace {

constexpr const char* kCheckTimer = "dragGuideCheck";
constexpr float kCheckInterval = 0.1f;
constexpr int kPassTag = 77;
// The fingertip in the hand picture, as an anchor (y up).
constexpr sky::Vec2 kFingertip{0.27f, 0.88f};
constexpr float kTextFontSize = 44.f;  // design pixels
constexpr float kTextRise = 150.f;     // design pixels above the front slot

User& user() {
    return *GameMgr::getInstance()->getUser();
}

std::string aircraftImage(int level) {
    return "res/turret/aircraft_" + std::to_string(level) + ".png";
}

}  // namespace

sky::RefPtr<DragGuide> DragGuide::create() {
    if (user().isDragGuideDone()) return nullptr;
    sky::RefPtr<DragGuide> guide(new DragGuide());
    guide->setName(NAME);
    guide->build();
    return guide;
}

void DragGuide::build() {
    sky::RefPtr<sky::Sprite> ghost = sky::Sprite::create();
    ghost->setScale(0.8f);
    addChild(ghost);
    m_ghost = ghost.get();
    // The hand rides on the ghost, so the two always move as one.
    sky::RefPtr<sky::Sprite> hand = sky::Sprite::create("res/common/guide_hand.png");
    hand->setAnchorPoint(kFingertip);
    hand->setScale(1.25f);
    ghost->addChild(hand, 1);
    m_hand = hand.get();
    sky::RefPtr<sky::Text> text =
        sky::Text::create(TextData::getInstance()->getDragGuideText(), kTextFontSize);
    text->setOutline({31, 35, 64}, 4.f);
    addChild(text, 2);
    m_text = text.get();
    // Stays hidden until check() finds a slot to drag from and one to drag to.
    setVisible(false);
}

void DragGuide::onEnter() {
    sky::Node::onEnter();
    schedule(
        kCheckTimer, [this](float) { check(); }, kCheckInterval);
    // Checks at once, so the guide need not wait for the timer's first tick.
    check();
}

void DragGuide::onExit() {
    unschedule(kCheckTimer);
    sky::Node::onExit();
}

void DragGuide::check() {
    TowerFootMgr* board = TowerFootMgr::getInstance();
    for (const TowerFoot* front : board->getActiveTowerFoot()) {
        if (front->isIncludeTurretItem()) {
            user().setDragGuideDone();
            removeFromParent();  // releases this guide: nothing may follow
            return;
        }
    }
    const TowerFoot* from = nullptr;
    // Keeps the first idle slot with a turret, in board order.
    for (const TowerFoot* idle : board->getIdleTowerFoot())
        if (!from && idle->isIncludeTurretItem()) from = idle;
    const std::vector<TowerFoot*>& fronts = board->getActiveTowerFoot();
    // Integer division picks the middle slot: index 2 of five, and also index 2 of four.
    const TowerFoot* to = fronts.empty() ? nullptr : fronts[fronts.size() / 2];
    const bool show = from && to && !board->getHoldTowerFoot();
    if (!show) {
        setVisible(false);
        // Forgetting the slots makes the next showing start a fresh pass, even between the same
        // two slots.
        m_from = m_to = nullptr;
        return;
    }
    setVisible(true);
    // Restarting on every tick would throw the ghost back to its start each tenth of a second, so
    // an unchanged pair leaves the running pass alone.
    if (from != m_from || to != m_to) {
        m_from = from;
        m_to = to;
        startPass();
    }
}

void DragGuide::startPass() {
    m_ghost->stopAllActionsByTag(kPassTag);
    const sky::Node* parent = getParent();
    if (!parent) return;
    // Slot origins go through world space into the parent's space. The guide itself is put at the
    // parent's origin, so these points also serve as positions for its children.
    const sky::Vec2 from = parent->convertToNodeSpace(m_from->convertToWorldSpace({0.f, 0.f}));
    const sky::Vec2 to = parent->convertToNodeSpace(m_to->convertToWorldSpace({0.f, 0.f}));
    setPosition(0.f, 0.f);
    if (const Turret* turret = m_from->getTurret()) m_ghost->setImage(aircraftImage(turret->getInfo().level));
    const sky::Size plane = m_ghost->getContentSize();
    // The hand is anchored at its fingertip, so this puts the fingertip on the centre of the
    // aircraft picture.
    m_hand->setPosition(plane.width * 0.5f, plane.height * 0.5f);
    m_text->setPosition(to.x, to.y + kTextRise);
    m_ghost->setPosition(from);
    // The zero-length move returns the ghost to the start on each round, unseen because the round
    // before ended faded out. One round lasts MOVETIME plus 1.1 seconds of fades and waits.
    sky::ActionPtr pass = sky::RepeatForever(sky::Sequence(
        sky::MoveTo(0.f, from), sky::FadeTo(0.2f, 210), sky::EaseSineInOut(sky::MoveTo(MOVETIME, to)),
        sky::DelayTime(0.3f), sky::FadeTo(0.2f, 0), sky::DelayTime(0.4f)));
    pass->setTag(kPassTag);
    m_ghost->runAction(pass);
}
