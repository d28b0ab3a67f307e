#include "progress/AdTip.h"

#include "game/GameMgr.h"
#include "scene/Node.h"

namespace {
// The button's point `offset` above its centre, in the tip's parent space. Siblings skip the
// world: a popup growing from the centre starts at scale 0, where no space can be converted.
sky::Vec2 aboveButton(const sky::Node* tip, const sky::Node* button, float offset) {
    const sky::Vec2 local = button->getPosition() + sky::Vec2{0.f, offset};
    if (tip->getParent() == button->getParent()) return local;
    return tip->getParent()->convertToNodeSpace(button->getParent()->convertToWorldSpace(local));
}

bool usable(const sky::Node* tip, const sky::Node* button) {
    return tip && button && tip->getParent() && button->getParent();
}
}  // namespace

namespace AdTip {

void place(sky::Node* tip, const sky::Node* button) {
    if (usable(tip, button)) tip->setPosition(aboveButton(tip, button, 0.f));
}

void show(sky::Node* tip, const sky::Node* button) {
    if (!usable(tip, button)) return;
    const float rise = (tip->getBoundingBox().size.height + button->getBoundingBox().size.height) * 0.5f;
    GameMgr::getInstance()->adNotReadyAction(tip, aboveButton(tip, button, rise),
                                             aboveButton(tip, button, 0.f));
}

}  // namespace AdTip
