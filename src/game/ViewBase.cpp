/*
 * Turns the node's enter and exit events into the layer's own enter() and exit(), and loads the
 * layout a layer shows.
 */
#include "game/ViewBase.h"

#include "base/Log.h"
#include "game/NodeUtils.h"
#include "scene/Director.h"

ViewBase::ViewBase() {
    setContentSize(sky::Director::instance().getVisibleSize());
}

void ViewBase::onEnter() {
    sky::Node::onEnter();
    enter();
}

void ViewBase::onExit() {
    // Mirrors onEnter(): the layer's own exit() runs before the base class leaves.
    exit();
    sky::Node::onExit();
}

void ViewBase::backKey() {
    if (m_backAction) m_backAction();
}

bool ViewBase::loadRes(const std::string& path, int tag, int z) {
    sky::RefPtr<sky::Node> root = NodeUtils::readCsbNode(path);
    // Checked before anything is set, so a failed load leaves the layer unchanged.
    if (!root) {
        sky::logError("layer " + std::to_string(tag) + ": layout " + path + " could not be loaded");
        return false;
    }
    setCsbNode(root.get());
    setTag(tag);
    setLocalZOrder(z);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    const sky::Size visible = sky::Director::instance().getVisibleSize();
    setPosition(visible.width * 0.5f, visible.height * 0.5f);
    setCascadeOpacityEnabled(true);
    addChild(root);
    // Last, so an override finds the layout attached and the layer placed.
    fitLayout();
    return true;
}
