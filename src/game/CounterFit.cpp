/*
 * Measures the free room in world space and stores it in the space of the text's parent, where
 * fit() compares it with the text's width.
 */
#include "game/CounterFit.h"

#include <algorithm>

#include "scene/Node.h"
#include "ui/Text.h"

namespace {

sky::Rect worldBox(const sky::Node* node) {
    return node->getParent()->nodeToWorldTransform().apply(node->getBoundingBox());
}

}  // namespace

CounterFit::CounterFit(const sky::Text* text, const sky::Node* icon, const sky::Node* background) {
    if (!text || !icon || !background || !text->getParent() || !icon->getParent() || !background->getParent())
        return;
    const sky::Rect iconBox = worldBox(icon);
    const sky::Rect bgBox = worldBox(background);
    const sky::Affine world = text->getParent()->nodeToWorldTransform();
    const float centre = world.apply(text->getPosition()).x;
    const float scale = world.a > 0.f ? world.a : 1.f;
    const float left = centre - (iconBox.maxX() + GAP);
    const float right = bgBox.maxX() - GAP - centre;
    // The centred text grows both ways, so the tighter side counts twice: 100 left, 80 right and
    // scale 0.5 give 320.
    m_maxWidth = 2.f * std::max(0.f, std::min(left, right)) / scale;
    m_fontSize = text->getFontSize();
}

void CounterFit::fit(sky::Text* text) const {
    if (!text || m_maxWidth <= 0.f) return;
    // The authored size goes back first, so a shorter text can grow again.
    text->setFontSize(m_fontSize);
    const float width = text->getContentSize().width;
    if (width > m_maxWidth) text->setFontSize(m_fontSize * m_maxWidth / width);
}
