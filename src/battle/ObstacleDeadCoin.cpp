/*
 * Bursts four coins out of the node and flies them to one target, then removes the node. init()
 * must succeed first, and the target and the node's position must be set before play(), which
 * converts the target once and does not follow later changes.
 */
#include "battle/ObstacleDeadCoin.h"

#include "game/GameData.h"
#include "game/NodeUtils.h"
#include "scene/Action.h"

bool ObstacleDeadCoin::init() {
    sky::RefPtr<sky::Node> root =
        NodeUtils::readCsbNode(GameData::getInstance()->layoutFolder + "model/obstacleDeadAnim.csb");
    if (!root) return false;
    addChild(root);
    m_csbNode = root.get();
    setVisible(false);
    return true;
}

void ObstacleDeadCoin::play() {
    if (!m_csbNode) return;
    sky::Node* first = NodeUtils::getNodeFromNode(m_csbNode, "coin1");
    if (!first) return;
    setVisible(true);
    const sky::Size s = first->getContentSize();
    const char* names[] = {"coin1", "coin2", "coin3", "coin4"};
    // Offsets scale with the size of "coin1": at 40 by 50 pixels, the second coin pops out by (28,
    // -40).
    const sky::Vec2 offsets[] = {{s.width, 0.f},
                                 {0.7f * s.width, -0.8f * s.height},
                                 {-0.6f * s.width, -0.7f * s.height},
                                 {-0.6f * s.width, -0.4f * s.height}};
    for (int i = 0; i < 4; ++i) {
        sky::Node* coin = NodeUtils::getNodeFromNode(m_csbNode, names[i]);
        if (!coin) continue;
        coin->setScale(COINBEGINSCALE);
        // The target is in this node's space; the coins move in their parent's.
        const sky::Vec2 target = coin->getParent()->convertToNodeSpace(convertToWorldSpace(m_target));
        std::vector<sky::ActionPtr> steps = {
            sky::Spawn(sky::ScaleTo(ONESTEPTIME, COINENDSCALE), sky::MoveBy(ONESTEPTIME, offsets[i])),
            sky::MoveTo(TWOSTEPTIME, target)};
        // The sequences all last 0.2 + 0.5 = 0.7 seconds, so the fourth coin's end can stand for
        // the whole burst.
        if (i == 3) steps.push_back(sky::CallFunc([this] { removeFromParent(); }));
        coin->runAction(sky::Sequence(steps));
    }
}
