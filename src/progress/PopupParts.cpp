/*
 * Looks up nodes by name in a loaded layout to swap in a badge or wire a click, and builds picture
 * paths from levels.
 */
#include "progress/PopupParts.h"

#include "game/NodeUtils.h"
#include "platform/SoundMgr.h"
#include "progress/LevelModel.h"
#include "ui/Button.h"

namespace PopupParts {

LevelModel* replaceWithBadge(sky::Node* root, const std::string& name) {
    sky::Node* placeholder = NodeUtils::getNodeFromNode(root, name);
    if (!placeholder || !placeholder->getParent()) return nullptr;
    sky::RefPtr<LevelModel> badge = LevelModel::create();
    if (!badge) return nullptr;
    badge->setPosition(placeholder->getPosition());
    badge->setScale(placeholder->getScaleX(), placeholder->getScaleY());
    // The placeholder must still be attached here, since it supplies the parent and z-order; it is
    // removed afterwards.
    placeholder->getParent()->addChild(badge, placeholder->getLocalZOrder());
    placeholder->removeFromParent();
    // The caller gets a borrowed pointer: the parent node keeps the badge alive once the local
    // reference ends.
    return badge.get();
}

void onClick(sky::Node* root, const std::string& name, std::function<void()> callback) {
    if (sky::Button* button = NodeUtils::getButtonFromNode(root, name))
        button->setClickListener([callback = std::move(callback)](sky::Widget*) {
            SoundMgr::playBtnClick();
            callback();
        });
}

std::string aircraftImage(int level) {
    return "res/turret/aircraft_" + std::to_string(level) + ".png";
}

}  // namespace PopupParts
