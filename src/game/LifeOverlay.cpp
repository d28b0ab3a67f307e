#include "game/LifeOverlay.h"

#include "battle/Obstacle.h"
#include "battle/ObstacleMgr.h"
#include "ui/Text.h"

namespace {

// Hidden with any of its parents (a full page hides the battle), or off the scene.
bool shown(const sky::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

}  // namespace

sky::RefPtr<LifeOverlay> LifeOverlay::create() {
    sky::RefPtr<LifeOverlay> overlay(new LifeOverlay());
    overlay->setName(NAME);
    return overlay;
}

void LifeOverlay::draw(sky::Renderer& renderer, const sky::Affine&, float opacity) {
    for (Obstacle* obstacle : ObstacleMgr::getIntance()->getBattleObstacles()) {
        sky::Text* life = obstacle->getLifeText();
        if (!life || !obstacle->isRunning() || !shown(life)) continue;
        life->draw(renderer, life->nodeToWorldTransform(), opacity * life->getOpacity() / 255.f);
    }
}
