// Sections: life · geometry · tree · enter/exit · timers and actions · physics · drawing
#include "scene/Node.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "render/Renderer.h"
#include "scene/Action.h"
#include "scene/Director.h"
#include "scene/NodeBody.h"

namespace sky {

namespace {
// One counter serves all parents and only grows, so a node added later has a higher number than
// its earlier siblings.
uint64_t g_arrivalCounter = 0;
constexpr float kDegToRad = 0.017453292519943295f;
}  // namespace

// ----------------------------------------------------------------------- life

Node::Node() = default;

RefPtr<Node> Node::create() {
    RefPtr<Node> node(new Node());
    node->m_plain = true;
    return node;
}

// The scheduler and action manager were given this node's plain address, so both must drop it
// before the memory goes. Children owned elsewhere can outlive the node, and clearing their parent
// pointer keeps it from dangling.
Node::~Node() {
    Director& d = Director::instance();
    d.scheduler().forgetTarget(this);
    d.actionManager().removeAll(this);
    if (m_body) m_body->nodeDetached();
    for (auto& child : m_children) child->m_parent = nullptr;
}

// ------------------------------------------------------------------- geometry

void Node::transformChanged(Stale how) {
    // The mark only rises here, in the order None, Offset, All. A move after a turn must leave All
    // standing, or the new sine and cosine would not be worked out.
    if (how > m_toParentStale) m_toParentStale = how;
    if (m_body && !m_bodyMoving) m_body->nodeTransformChanged(*this);
}

void Node::setPosition(Vec2 position) {
    if (position == m_position) return;
    m_position = position;
    // A move changes only the translation, so the cached rotation and scale terms are kept.
    transformChanged(Stale::Offset);
}

void Node::setAnchorPoint(Vec2 anchor) {
    m_anchor = anchor;
    transformChanged();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchor = ignore;
    transformChanged();
}

void Node::setContentSize(Size size) {
    m_contentSize = size;
    // Sets the mark directly, not through transformChanged(), so an attached body is not called
    // for a new size. The anchor in pixels depends on the size, which is why the transform goes
    // stale.
    m_toParentStale = Stale::All;
}

void Node::setScale(float sx, float sy) {
    m_scaleX = sx;
    m_scaleY = sy;
    m_toParentStale = Stale::All;
}

void Node::setRotation(float degrees) {
    if (degrees == m_rotation) return;
    m_rotation = degrees;
    transformChanged();
}

// Rebuilds the cached matrix, its four turn and scale terms only when All is stale. For position
// (100, 50), anchor (0.5, 0.5), size 40x20, scale 2 and no rotation, the anchor is (20, 10) pixels
// and the translation is (100 - 40, 50 - 20) = (60, 30), so the content's centre lands on the
// position.
const Affine& Node::workOutToParent() const {
    // T(position) * R(clockwise) * S * T(-anchor in pixels)
    Affine& m = m_toParent;
    if (m_toParentStale == Stale::All) {
        float rad = m_rotation * kDegToRad;
        float c = std::cos(rad), s = std::sin(rad);
        m.a = c * m_scaleX;
        // The minus sign sits here because positive degrees turn clockwise with y up: at 90
        // degrees and scale 1 the point (1, 0) goes to (0, -1).
        m.b = -s * m_scaleX;
        m.c = s * m_scaleY;
        m.d = c * m_scaleY;
    }
    Vec2 anchorPx = m_ignoreAnchor ? Vec2{} : Vec2{m_anchor.x * m_contentSize.width,
                                                   m_anchor.y * m_contentSize.height};
    m.tx = m_position.x - (m.a * anchorPx.x + m.c * anchorPx.y);
    m.ty = m_position.y - (m.b * anchorPx.x + m.d * anchorPx.y);
    m_toParentStale = Stale::None;
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through this node's transform
    // first and the root's last.
    for (const Node* p = m_parent; p; p = p->m_parent) m = p->nodeToParentTransform() * m;
    return m;
}

Vec2 Node::convertToWorldSpace(Vec2 p) const { return nodeToWorldTransform().apply(p); }

Vec2 Node::convertToNodeSpace(Vec2 p) const { return nodeToWorldTransform().inverse().apply(p); }

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().apply(Rect{0.f, 0.f, m_contentSize.width, m_contentSize.height});
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible) return false;
    return true;
}

// ----------------------------------------------------------------------- tree

void Node::addChild(const RefPtr<Node>& child) { insertChild(child, child ? child->m_localZ : 0); }

void Node::addChild(const RefPtr<Node>& child, int z) { insertChild(child, z); }

void Node::addChild(const RefPtr<Node>& child, int z, const std::string& name) {
    if (child) child->setName(name);
    insertChild(child, z);
}

void Node::addChild(const RefPtr<Node>& child, int z, int tag) {
    if (child) child->setTag(tag);
    insertChild(child, z);
}

// Parent, z, arrival and list are all settled before onEnter() runs, so the child can look up its
// parent or even remove itself there. Under a parent that is not running, the child enters later,
// with the parent's own onEnter().
void Node::insertChild(const RefPtr<Node>& child, int z) {
    SKY_ASSERT(child, "addChild needs a node");
    SKY_ASSERT(!child->m_parent, "the node already has a parent: remove it first");
    SKY_ASSERT(child.get() != this, "a node cannot be its own child");
    child->m_parent = this;
    child->m_localZ = z;
    // A fresh number on each add, so a node taken out and added again is drawn after its siblings
    // of equal z.
    child->m_arrival = ++g_arrivalCounter;
    m_children.push_back(child);
    m_childrenDirty = true;
    if (m_running) child->onEnter();
}

// While onExit() runs, the child is still in the list and still has its parent. Only afterwards is
// it unlinked, and it may die when the local reference ends.
void Node::detachChild(size_t index) {
    RefPtr<Node> child = m_children[index];  // keeps it alive through onExit
    if (child->m_running) child->onExit();
    // onExit may have changed the list: find the child again.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) m_children.erase(it);
    child->m_parent = nullptr;
}

void Node::removeChild(Node* child) {
    if (!child || child->m_parent != this) return;
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == child) {
            detachChild(i);
            return;
        }
    }
}

// Tests for an empty list instead of counting, because an onExit() may add or remove siblings.
// Working from the back also spares erase() from shifting the rest.
void Node::removeAllChildren() {
    while (!m_children.empty()) detachChild(m_children.size() - 1);
}

void Node::removeFromParent() {
    if (m_parent) m_parent->removeChild(this);
}

// Const because getChildren() and drawing sort lazily; the list and its dirty mark are mutable for
// this. Children with (z, arrival) of (0, 5), (-1, 7), (0, 3) end up as (-1, 7), (0, 3), (0, 5).
void Node::sortChildrenNow() const {
    std::stable_sort(m_children.begin(), m_children.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->m_localZ != b->m_localZ) return a->m_localZ < b->m_localZ;
        // Stable sorting alone would not do: a node raised to z 1, sorted, then put back to 0
        // regains its old place among its siblings only through its arrival number.
        return a->m_arrival < b->m_arrival;
    });
    m_childrenDirty = false;
}

// Returns the live list, not a copy. Code that adds or removes children while looping over it must
// take a copy first, as onEnter() and onExit() do.
const std::vector<RefPtr<Node>>& Node::getChildren() const {
    sortChildren();
    return m_children;
}

// The search follows drawing order, so of several children with the same name the one drawn first
// is found.
Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : getChildren())
        if (c->m_name == name) return c.get();
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& c : getChildren())
        if (c->m_tag == tag) return c.get();
    return nullptr;
}

Node* Node::findDescendant(const std::string& name) const {
    for (const auto& c : getChildren()) {
        if (c->m_name == name) return c.get();
        // A child's whole subtree is searched before its next sibling, so a deep match under the
        // first child wins over a direct second child of that name.
        if (Node* found = c->findDescendant(name)) return found;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == m_localZ) return;
    m_localZ = z;
    // Only marks the parent's list; the sort waits until someone needs the order, so many changes
    // in one frame cost one sort.
    if (m_parent) m_parent->m_childrenDirty = true;
}

size_t Node::countNodes() const {
    size_t n = 1;
    for (const auto& c : m_children) n += c->countNodes();
    return n;
}

// ----------------------------------------------------------------- enter/exit

void Node::onEnter() {
    // Set before the children are entered, so a child added from an onEnter() further down enters
    // at once in insertChild(). The loop below then skips it because it is already running.
    m_running = true;
    if (m_body) m_body->nodeEntered(*this);
    // A copy, re-checked per child: an onEnter may remove its siblings.
    std::vector<RefPtr<Node>> children = m_children;
    for (auto& child : children)
        if (child->m_parent == this && !child->m_running && m_running) child->onEnter();
}

// The reverse of onEnter(): children leave first, then the body, and the running mark falls last,
// so a child's exit code still finds its parent running. The copy and the checks allow for an
// onExit() that removes siblings.
void Node::onExit() {
    std::vector<RefPtr<Node>> children = m_children;
    for (auto& child : children)
        if (child->m_parent == this && child->m_running) child->onExit();
    if (m_body) m_body->nodeExited(*this);
    m_running = false;
}

// ------------------------------------------------------- timers and actions

void Node::scheduleUpdate() { Director::instance().scheduler().scheduleUpdate(this); }

void Node::unscheduleUpdate() { Director::instance().scheduler().unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(const std::string& name, TimerCallback callback, float interval, unsigned repeat,
                    float delay) {
    Director::instance().scheduler().schedule(this, name, std::move(callback), interval, repeat, delay);
}

void Node::scheduleOnce(const std::string& name, TimerCallback callback, float delay) {
    // The delay is passed as the interval, with no repeats and no separate delay: scheduleOnce
    // with 2 seconds becomes a timer with a 2 second interval that fires once.
    Director::instance().scheduler().schedule(this, name, std::move(callback), delay, 0, 0.f);
}

void Node::unschedule(const std::string& name) { Director::instance().scheduler().unschedule(this, name); }

void Node::unscheduleAllTimers() { Director::instance().scheduler().unscheduleAll(this); }

bool Node::isScheduled(const std::string& name) const {
    return Director::instance().scheduler().isScheduled(this, name);
}

Action* Node::runAction(const RefPtr<Action>& action) {
    Director::instance().actionManager().add(action, this);
    // The caller gets a plain pointer that does not keep the action alive; hold a RefPtr to use it
    // after the action may have ended.
    return action.get();
}

void Node::stopAllActions() { Director::instance().actionManager().removeAll(this); }

void Node::stopAction(Action* action) {
    // An action that targets another node is left alone, as is null.
    if (action && action->getTarget() == this) Director::instance().actionManager().remove(action);
}

void Node::stopActionByTag(int tag) { Director::instance().actionManager().removeByTag(this, tag, false); }

void Node::stopAllActionsByTag(int tag) { Director::instance().actionManager().removeByTag(this, tag, true); }

Action* Node::getActionByTag(int tag) const {
    return Director::instance().actionManager().getByTag(const_cast<Node*>(this), tag);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::instance().actionManager().count(const_cast<Node*>(this));
}

bool Node::setImage(const std::string&) { return false; }

// -------------------------------------------------------------------- physics

void Node::setPhysicsBody(const RefPtr<NodeBody>& body) {
    if (body == m_body) return;
    if (m_body) {
        // The old body hears of the exit before the detach, the same order as a node that leaves
        // the scene and is then destroyed.
        if (m_running) m_body->nodeExited(*this);
        m_body->nodeDetached();
    }
    m_body = body;
    // On a node that is not running this call is left to onEnter(), so the body is entered once
    // either way.
    if (m_body && m_running) m_body->nodeEntered(*this);
}

// The setters still mark the cached transform stale, but the flag stops transformChanged() from
// reporting the move back to the body it came from. If the angle is unchanged, only the offset is
// worked out again.
void Node::setTransformFromBody(Vec2 position, float degrees) {
    m_bodyMoving = true;
    setPosition(position);
    setRotation(degrees);
    m_bodyMoving = false;
}

// -------------------------------------------------------------------- drawing

void Node::visit(Renderer& renderer, const Affine& parentWorld, float parentOpacity) {
    if (!m_visible) return;
    Affine world = parentWorld * nodeToParentTransform();
    float own = static_cast<float>(m_opacity) / 255.f;
    float opacity = parentOpacity * own;
    // With opacity 128 under an opaque parent this node draws at about 0.5. A child that also has
    // 128 then draws at about 0.25 with cascade on, and at about 0.5 with it off.
    float childOpacity = m_cascadeOpacity ? opacity : parentOpacity;
    sortChildren();
    // A plain node has no drawing of its own to place between its children, so they go in one pass
    // whatever their z.
    if (m_plain) {
        visitChildren(renderer, world, childOpacity, 0, m_children.size());
        return;
    }
    // Sorted by z, the children below this node come first.
    const size_t count = m_children.size();
    // For sorted z values -2, -1, 0, 3 this ends at 2: two children go under the node, and the one
    // at z 0 is drawn over it.
    size_t below = 0;
    while (below < count && m_children[below]->m_localZ < 0) ++below;
    // Must come before the children are walked, since a container sets their culled marks here and
    // visitChildren() reads them.
    visitBegin(renderer, world, opacity);
    visitChildren(renderer, world, childOpacity, 0, below);
    draw(renderer, world, opacity);
    visitChildren(renderer, world, childOpacity, below, count);
    visitEnd(renderer, world, opacity);
}

void Node::visitChildren(Renderer& renderer, const Affine& world, float opacity, size_t from, size_t to) {
    // The size is read again on each turn, so the index stays in range if drawing a child shortens
    // the list.
    for (size_t i = from; i < to && i < m_children.size(); ++i) {
        // The next sibling is fetched from memory while this one's subtree is drawn.
        if (i + 1 < to) __builtin_prefetch(m_children[i + 1].get());
        Node& child = *m_children[i];
        // Tested here to save the call to visit() and its matrix product for nodes that would put
        // nothing on screen.
        const bool drawsNothing = child.m_plain && child.m_children.empty();
        if (child.m_visible && !child.m_culled && !drawsNothing) child.visit(renderer, world, opacity);
    }
}

void Node::draw(Renderer&, const Affine&, float) {}

// Each level indents by two spaces, so depth 2 gives four. The depth must not be negative, as the
// cast would turn it into a huge length.
std::string Node::dumpTree(int depth) const {
    std::ostringstream out;
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << typeName() << " '" << m_name << "' tag=" << m_tag
        << " pos=(" << m_position.x << "," << m_position.y << ") size=(" << m_contentSize.width << ","
        << m_contentSize.height << ")" << (m_visible ? "" : " hidden") << "\n";
    for (const auto& c : getChildren()) out << c->dumpTree(depth + 1);
    return out.str();
}

}  // namespace sky
