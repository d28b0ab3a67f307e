// Layout: a sized container, optionally filled with a background colour and
// optionally clipping its children (drawing and touches) to its rectangle.
// Like every widget it can be made touchable: a full-screen layout that
// swallows blocks what lies below it, one that does not just listens.
//
// Anchor (0, 0) by default: a layout is placed by its bottom-left corner.
//
// Thread rule: game thread only.
#pragma once

#include "ui/Widget.h"

namespace sky {

class Layout : public Widget {
public:
    /// A layout of `size` pixels, transparent, not touchable, not clipping.
    static RefPtr<Layout> create(Size size = {});

    /// Fills the content rectangle under the children; alpha 0..255, faded
    /// further by the node's opacity.
    void setBackgroundColor(Color4B color);
    void clearBackgroundColor() { m_hasBackground = false; }
    bool hasBackgroundColor() const { return m_hasBackground; }
    Color4B getBackgroundColor() const { return m_background; }

    void setClippingEnabled(bool enabled) { m_clipping = enabled; }
    bool isClippingEnabled() const override { return m_clipping; }

    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    const char* typeName() const override { return "Layout"; }

protected:
    Layout() = default;
    /// Drawn above the children, inside the clip when clipping (a scroll bar).
    virtual void drawOverlay(Renderer&, const Affine& /*world*/, float /*opacity*/) {}
    void visitBegin(Renderer& renderer, const Affine& world, float opacity) override;
    void visitEnd(Renderer& renderer, const Affine& world, float opacity) override;

private:
    bool m_hasBackground = false;
    Color4B m_background;
    bool m_clipping = false;
};

}  // namespace sky
