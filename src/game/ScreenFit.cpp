#include "game/ScreenFit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/Affine.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "ui/Layout.h"
#include "ui/Widget.h"

namespace ScreenFit {

namespace {

bool isEmpty(const sky::Rect& r) {
    return r.size.width <= 0.f && r.size.height <= 0.f;
}

sky::Rect join(const sky::Rect& a, const sky::Rect& b) {
    return isEmpty(a) ? b : isEmpty(b) ? a : a.unite(b);
}

// Plain nodes and transparent layouts only hold and place their children.
bool drawsItself(const sky::Node& node) {
    if (const auto* layout = dynamic_cast<const sky::Layout*>(&node)) return layout->hasBackgroundColor();
    return std::strcmp(node.typeName(), "Node") != 0;
}

// Bounds in `node`'s own space; a clipping node shows nothing outside itself.
sky::Rect ownBounds(const sky::Node& node) {
    const sky::Size size = node.getContentSize();
    const sky::Rect rect = size.width > 0.f && size.height > 0.f ? sky::Rect({0.f, 0.f}, size) : sky::Rect();
    const auto* widget = dynamic_cast<const sky::Widget*>(&node);
    if (widget && widget->isClippingEnabled()) return rect;
    sky::Rect bounds = drawsItself(node) ? rect : sky::Rect();
    for (const sky::RefPtr<sky::Node>& child : node.getChildren())
        if (child->isVisible()) bounds = join(bounds, drawnBounds(*child));
    return bounds;
}

// How far to move a span [low, high] so that it lies in [from, to], which is at least as long.
float shiftInto(float low, float high, float from, float to) {
    if (low < from) return from - low;
    if (high > to) return to - high;
    return 0.f;
}

}  // namespace

sky::Rect safeArea() {
    const sky::Director& director = sky::Director::instance();
    const sky::Size visible = director.getVisibleSize();
    const sky::SafeInsets insets = director.getSafeInsets();
    return {0.f, insets.bottom, visible.width, std::max(visible.height - insets.top - insets.bottom, 0.f)};
}

sky::Rect drawnBounds(const sky::Node& node) {
    const sky::Rect own = ownBounds(node);
    return isEmpty(own) ? own : node.nodeToParentTransform().apply(own);
}

float fitChildrenInto(sky::Node& holder, const sky::Rect& area) {
    std::vector<sky::Node*> shown;
    sky::Rect bounds;
    for (const sky::RefPtr<sky::Node>& child : holder.getChildren()) {
        if (!child->isVisible()) continue;
        shown.push_back(child.get());
        bounds = join(bounds, drawnBounds(*child));
    }
    if (isEmpty(bounds) || area.size.width <= 0.f || area.size.height <= 0.f) return 1.f;
    const float scale =
        std::min({1.f, area.size.width / bounds.size.width, area.size.height / bounds.size.height});
    // Scaled around the centre of what is drawn, then moved inside.
    const sky::Vec2 centre{bounds.origin.x + bounds.size.width / 2.f,
                           bounds.origin.y + bounds.size.height / 2.f};
    const float halfW = bounds.size.width * scale / 2.f, halfH = bounds.size.height * scale / 2.f;
    const sky::Vec2 shift{
        shiftInto(centre.x - halfW, centre.x + halfW, area.origin.x, area.origin.x + area.size.width),
        shiftInto(centre.y - halfH, centre.y + halfH, area.origin.y, area.origin.y + area.size.height)};
    if (scale == 1.f && shift.x == 0.f && shift.y == 0.f) return 1.f;

    sky::RefPtr<sky::Node> group = sky::Node::create();
    group->setName("fitNode");
    group->setContentSize(holder.getContentSize());
    group->setCascadeOpacityEnabled(true);
    group->setScale(scale);
    // With the anchor at (0, 0): p -> position + scale * p, which is centre + shift + scale * (p - centre).
    group->setPosition(centre.x + shift.x - scale * centre.x, centre.y + shift.y - scale * centre.y);
    for (sky::Node* child : shown) {
        sky::RefPtr<sky::Node> keep(child);
        holder.removeChild(child);
        group->addChild(keep, keep->getLocalZOrder());
    }
    holder.addChild(group);
    return scale;
}

}  // namespace ScreenFit
