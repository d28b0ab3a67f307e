#include "ui/Layout.h"

#include <climits>

#include "render/Renderer.h"

namespace sky::detail {

// Node::visit draws a node's children in z-order with no hook around them, so a
// clipping layout opens its clip from a child that is drawn first and closes it
// from one drawn last. Both sit at the layout's origin with no size, so the
// world transform they are drawn with is the layout's own.
class ClipEdge final : public Node {
public:
    explicit ClipEdge(bool opens) : m_opens(opens) {}

    void draw(Renderer& renderer, const Affine& world, float opacity) override {
        auto* layout = static_cast<Layout*>(getParent());
        if (m_opens) {
            Size size = layout->getContentSize();
            renderer.pushClip(world.apply(Rect{0.f, 0.f, size.width, size.height}));
        } else {
            layout->drawOverlay(renderer, world, opacity);
            renderer.popClip();
        }
    }
    const char* typeName() const override { return "ClipEdge"; }

private:
    bool m_opens;
};

}  // namespace sky::detail

namespace sky {

RefPtr<Layout> Layout::create(Size size) {
    RefPtr<Layout> layout(new Layout());
    layout->setContentSize(size);
    return layout;
}

void Layout::setBackgroundColor(Color4B color) {
    m_background = color;
    m_hasBackground = true;
}

void Layout::setClippingEnabled(bool enabled) {
    if (enabled == m_clipping) return;
    m_clipping = enabled;
    if (enabled) {
        m_clipBegin = make<detail::ClipEdge>(true);
        m_clipEnd = make<detail::ClipEdge>(false);
        addChild(m_clipBegin, INT_MIN);
        addChild(m_clipEnd, INT_MAX);
    } else {
        removeChild(m_clipBegin.get());
        removeChild(m_clipEnd.get());
        m_clipBegin.reset();
        m_clipEnd.reset();
    }
}

void Layout::draw(Renderer& renderer, const Affine& world, float opacity) {
    if (!m_hasBackground || opacity <= 0.f) return;
    Color4B c = m_background;
    c.a = static_cast<uint8_t>(static_cast<float>(c.a) * opacity + 0.5f);
    if (c.a > 0) renderer.fillRect(world, getContentSize(), c);
}

}  // namespace sky
