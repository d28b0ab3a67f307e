/*
 * Fills an optional background and brackets the visit with an optional clip. visitBegin and
 * visitEnd both read m_clipping, so it must not change between them, or pushes and pops stop
 * matching.
 */
#include "ui/Layout.h"

#include "render/Renderer.h"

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

void Layout::visitBegin(Renderer& renderer, const Affine& world, float) {
    if (!m_clipping) return;
    Size size = getContentSize();
    renderer.pushClip(world.apply(Rect{0.f, 0.f, size.width, size.height}));
}

void Layout::visitEnd(Renderer& renderer, const Affine& world, float opacity) {
    drawOverlay(renderer, world, opacity);
    if (m_clipping) renderer.popClip();
}

void Layout::draw(Renderer& renderer, const Affine& world, float opacity) {
    if (!m_hasBackground || opacity <= 0.f) return;
    Color4B c = m_background;
    // Adding 0.5 rounds to nearest: alpha 255 at opacity 0.5 gives 127.5, stored as 128.
    c.a = static_cast<uint8_t>(static_cast<float>(c.a) * opacity + 0.5f);
    if (c.a > 0) renderer.fillRect(world, getContentSize(), c);
}

}  // namespace sky
