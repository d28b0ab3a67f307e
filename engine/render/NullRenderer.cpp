/*
 * Tallies draw calls and keeps just enough state, an in-frame flag and a clip depth, to assert
 * that begin and end, push and pop are paired.
 */
#include "render/NullRenderer.h"

#include "base/Assert.h"

namespace sky {

void NullRenderer::beginFrame(Size designSize, Color4B) {
    SKY_ASSERT(!m_inFrame, "beginFrame called twice without endFrame");
    m_inFrame = true;
    m_size = designSize;
}

void NullRenderer::endFrame() {
    SKY_ASSERT(m_inFrame, "endFrame without beginFrame");
    SKY_ASSERT(m_clipDepth == 0, "frame ended with clips still pushed");
    m_inFrame = false;
    ++m_counts.frames;
}

void NullRenderer::drawImage(const std::string&, const Affine&, Size, Color3B, float) {
    ++m_counts.images;
}

void NullRenderer::fillRect(const Affine&, Size, Color4B) {
    ++m_counts.rects;
}

void NullRenderer::drawText(const std::string&, float, const Affine&, Size, TextAlign, Color3B, float) {
    ++m_counts.texts;
}

void NullRenderer::pushClip(const Rect&) {
    // The depth falls again with each pop, while the clip count is a running total.
    ++m_clipDepth;
    ++m_counts.clips;
}

void NullRenderer::popClip() {
    SKY_ASSERT(m_clipDepth > 0, "popClip without pushClip");
    // Keeps the depth from going negative where the assertion does not halt the run.
    if (m_clipDepth > 0) --m_clipDepth;
}

}  // namespace sky
