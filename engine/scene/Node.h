// Node: the element of the scene graph.
//
// Space: positions are pixels in the parent's content space (origin bottom-left,
// y up). Rotation is in degrees, clockwise. The anchor point is a fraction of the
// content size (0..1 on each axis) around which the node scales and turns, and
// which sits at `position` unless the anchor is ignored for positioning (then
// `position` is the bottom-left corner, about which the node scales and turns).
//
// Ownership: a parent owns its children (RefPtr); a child points back plainly.
// Create nodes with Node::create() or sky::make<T>(); a node dies when its last
// owner lets go, and then takes its timers and actions with it.
//
// Running: a node is running while it is in the tree of the Director's running
// scene. Joining calls the parent's onEnter(), whose base enters the children;
// leaving calls the parent's onExit(), whose base exits the children. Leaving
// pauses the node's timers and actions; entering resumes them, and timers or
// actions started on a node that is not running wait until it enters. A pause
// asked for with pause() is the caller's: it holds across leaving and entering
// (a node moved to another parent stays paused) until resume().
//
// Callbacks (timers, actions, enter/exit) may add or remove any node, including
// the node being called and its siblings.
//
// Thread rule: game thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Affine.h"
#include "base/Color.h"
#include "base/Geometry.h"
#include "base/Ref.h"

namespace sky {

class Action;
class NodeBody;
class Renderer;

/// Repeat count for a timer that never stops by itself.
constexpr unsigned kRepeatForever = 0xFFFFFFFFu;

class Node : public Ref {
public:
    static RefPtr<Node> create();
    ~Node() override;

    // --- Identity
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // --- Geometry (see the header comment for the spaces)
    Vec2 getPosition() const { return m_position; }
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2{x, m_position.y}); }
    void setPositionY(float y) { setPosition(Vec2{m_position.x, y}); }

    Vec2 getAnchorPoint() const { return m_anchor; }
    void setAnchorPoint(Vec2 anchor);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }
    void setIgnoreAnchorPointForPosition(bool ignore);

    Size getContentSize() const { return m_contentSize; }
    virtual void setContentSize(Size size);

    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    /// Uniform scale; reads as scale x.
    float getScale() const { return m_scaleX; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, m_scaleY); }
    void setScaleY(float sy) { setScale(m_scaleX, sy); }

    float getRotation() const { return m_rotation; }
    void setRotation(float degreesClockwise);

    /// Transform from this node's content space to its parent's. Kept from one
    /// call to the next until position, anchor, size, scale or rotation change:
    /// every frame's drawing asks for it of every node, and most never move.
    /// The reference is the node's own copy: copy it to keep one across a change.
    const Affine& nodeToParentTransform() const {
        return m_toParentStale != Stale::None ? workOutToParent() : m_toParent;
    }
    /// Transform from this node's content space to world (scene) space.
    Affine nodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    /// Content rectangle (0, 0, contentSize) as seen in the parent's space.
    Rect getBoundingBox() const;

    // --- Appearance
    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    /// True when this node and every ancestor are visible.
    bool isVisibleInTree() const;
    /// 0 (transparent) to 255 (opaque).
    uint8_t getOpacity() const { return m_opacity; }
    void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    /// With cascade on (the default), children are drawn faded by this node's opacity too.
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeOpacityEnabled(bool on) { m_cascadeOpacity = on; }
    Color3B getColor() const { return m_color; }
    void setColor(Color3B color) { m_color = color; }

    // --- Tree
    /// Adds a child, drawn by z-order, then by order of arrival. The child must
    /// not have a parent already.
    void addChild(const RefPtr<Node>& child);
    void addChild(const RefPtr<Node>& child, int localZOrder);
    void addChild(const RefPtr<Node>& child, int localZOrder, const std::string& name);
    void addChild(const RefPtr<Node>& child, int localZOrder, int tag);
    void removeChild(Node* child);
    void removeAllChildren();
    /// Removes this node from its parent; a no-op without one. The node may die
    /// here if the parent held the last reference.
    void removeFromParent();
    Node* getParent() const { return m_parent; }
    /// Children in drawing order.
    const std::vector<RefPtr<Node>>& getChildren() const;
    size_t getChildrenCount() const { return m_children.size(); }
    /// The first direct child with that name or tag, or null.
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    /// Depth-first search below this node (not including it), or null.
    Node* findDescendant(const std::string& name) const;
    int getLocalZOrder() const { return m_localZ; }
    void setLocalZOrder(int z);
    /// Total nodes in this subtree, this one included (debug statistics).
    size_t countNodes() const;

    bool isRunning() const { return m_running; }
    /// Called when the node joins a running scene; overrides must call the base.
    virtual void onEnter();
    /// Called when the node leaves a running scene; overrides must call the base.
    virtual void onExit();

    // --- Per-frame update, timers, actions
    /// Calls update(dt) every frame from now on, in the order nodes asked.
    void scheduleUpdate();
    void unscheduleUpdate();
    /// Called every frame after scheduleUpdate(); dt in seconds.
    virtual void update(float dt);

    using TimerCallback = std::function<void(float dt)>;
    /// A named timer on this node: first call after `delay` seconds (or after one
    /// interval when `delay` is 0), then every `interval` seconds, `repeat` more
    /// times (kRepeatForever for no end). Scheduling a name again replaces it.
    void schedule(const std::string& name, TimerCallback callback, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0.f);
    /// A one-shot timer called once after `delay` seconds.
    void scheduleOnce(const std::string& name, TimerCallback callback, float delay);
    void unschedule(const std::string& name);
    void unscheduleAllTimers();
    bool isScheduled(const std::string& name) const;

    /// Starts an action on this node and returns it. The node keeps it until it ends.
    Action* runAction(const RefPtr<Action>& action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    /// Freezes this node's timers, update and actions (not its children's)
    /// until resume(), wherever the node is moved meanwhile. A node that is not
    /// running is paused as well, whatever was asked.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused || !m_running; }

    /// Replaces the picture a node shows (frame animations call this). Nodes
    /// without a picture ignore it and answer false.
    virtual bool setImage(const std::string& path);

    // --- Physics
    NodeBody* getPhysicsBody() const { return m_body.get(); }
    /// Attaches a body (replacing any other); null detaches.
    void setPhysicsBody(const RefPtr<NodeBody>& body);
    /// Used by the physics world to move the node to its body without echoing
    /// the change back to the body.
    void setTransformFromBody(Vec2 position, float degreesClockwise);

    // --- Drawing
    /// Draws this subtree: children below z 0 first, then this node, then the rest.
    void visit(Renderer& renderer, const Affine& parentWorld, float parentOpacity);
    /// Draws this node's own content; the base node draws nothing.
    virtual void draw(Renderer& renderer, const Affine& world, float opacity);
    /// Prints the subtree (name, type, position, size, visibility) for debugging.
    std::string dumpTree(int depth = 0) const;
    virtual const char* typeName() const { return "Node"; }

protected:
    Node();
    /// Brackets the drawing of this node and its children within visit():
    /// containers that clip push their clip here and pop it in visitEnd.
    virtual void visitBegin(Renderer& /*renderer*/, const Affine& /*world*/, float /*opacity*/) {}
    virtual void visitEnd(Renderer& /*renderer*/, const Affine& /*world*/, float /*opacity*/) {}
    void transformChanged() { transformChanged(Stale::All); }
    /// For containers that know which of their content their clip leaves
    /// out: a culled node is skipped by drawing, and by nothing else. The
    /// container sets it in visitBegin and clears it in visitEnd.
    static void setCulled(Node& node, bool culled) { node.m_culled = culled; }

private:
    // How much of m_toParent is out of date. A move leaves the turn, scale and
    // anchor standing, and their sine and cosine are the dear part: hundreds
    // of bullets move every frame without turning.
    enum class Stale : uint8_t { None, Offset, All };
    void transformChanged(Stale how);
    void visitChildren(Renderer& renderer, const Affine& world, float opacity, size_t from, size_t to);
    void sortChildren() const {
        if (m_childrenDirty) sortChildrenNow();
    }
    void sortChildrenNow() const;
    const Affine& workOutToParent() const;
    void insertChild(const RefPtr<Node>& child, int z);
    void detachChild(size_t index);

    // What drawing and the physics sync read of every node, every frame, first
    // and together: the scene has thousands of nodes, and walking them waits on
    // memory far more than on arithmetic.
    mutable Affine m_toParent;
    Vec2 m_position;
    float m_rotation = 0.f;
    float m_scaleX = 1.f, m_scaleY = 1.f;
    mutable Stale m_toParentStale = Stale::All;
    bool m_visible = true;
    bool m_culled = false;
    // Set only on nodes made by create(), whose type is exactly Node: they draw
    // nothing and bracket nothing, so drawing skips their three virtual calls,
    // and skips them outright while they have no children. A quarter of a
    // battle's nodes are such groups and markers.
    bool m_plain = false;
    uint8_t m_opacity = 255;
    bool m_cascadeOpacity = true;
    mutable bool m_childrenDirty = false;
    bool m_bodyMoving = false;
    bool m_ignoreAnchor = false;
    int m_localZ = 0;
    Node* m_parent = nullptr;
    RefPtr<NodeBody> m_body;
    mutable std::vector<RefPtr<Node>> m_children;
    Vec2 m_anchor;
    Size m_contentSize;

    std::string m_name;
    int m_tag = -1;
    Color3B m_color;
    uint64_t m_arrival = 0;
    bool m_running = false;
    bool m_paused = false;
};

}  // namespace sky
