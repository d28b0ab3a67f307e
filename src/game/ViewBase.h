// The base of every layer of the game: a full-screen node that shows one
// layout file and hears the event bus while it is on screen.
//
// A concrete layer's init() builds its layout path from GameData::layoutFolder
// and its own relative file, calls loadRes, looks up its named nodes and wires
// its buttons (declaring its back action there). enter() subscribes and
// refreshes; exit() unsubscribes. The layer's tag is its view id.
//
// Ownership: ViewMgr holds every layer for the whole run; the layer owns its
// layout tree as a child. Callbacks capture the layer plainly.
//
// Thread rule: game thread only.
#pragma once

#include <functional>
#include <string>

#include "event/VexObserver.h"
#include "scene/Node.h"

class ViewBase : public sky::Node, public VexObserver {
public:
    /// Runs after the node has entered the running scene.
    virtual void enter() = 0;
    /// Runs before the node leaves the running scene.
    virtual void exit() = 0;
    /// The root of the loaded layout, or null before loadRes.
    virtual sky::Node* getCsbNode() const { return m_csbNode; }
    /// `node` must be part of this layer's tree, which owns it.
    virtual void setCsbNode(sky::Node* node) { m_csbNode = node; }

    void onEnter() override;
    void onExit() override;

    /// What the back key does while this view is on top: the declared back
    /// action, if any. Popups ignore it while they animate.
    virtual void backKey();
    bool hasBackAction() const { return static_cast<bool>(m_backAction); }

    const char* typeName() const override { return "ViewBase"; }

protected:
    /// Sized to the visible area, which the launch has fixed by now.
    ViewBase();

    /// Loads the layout at `path` as this layer's child, sets tag and z-order,
    /// and centres the layer on the visible area (anchor 0.5, 0.5) with opacity
    /// cascading to the layout. False, after one logged line, when the layout
    /// cannot be loaded: the layer's init then fails.
    bool loadRes(const std::string& path, int tag, int z);
    /// Runs at the end of a successful loadRes: a layer whose layout needs more
    /// than its anchors to meet the screen adjusts it here. Does nothing by default.
    virtual void fitLayout() {}

    /// Declares what the back key does: the same as the view's close or back
    /// button. Views without one declare nothing.
    void setBackAction(std::function<void()> action) { m_backAction = std::move(action); }

private:
    sky::Node* m_csbNode = nullptr;  // a child; owned by this node
    std::function<void()> m_backAction;
};
