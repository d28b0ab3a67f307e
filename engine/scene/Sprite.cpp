/*
 * Shows one image through the renderer, sized by the node's content size and mirrored on request.
 */
#include "scene/Sprite.h"

#include "render/Renderer.h"
#include "scene/ImageInfo.h"

namespace sky {

RefPtr<Sprite> Sprite::create(const std::string& path) {
    RefPtr<Sprite> s(new Sprite());
    if (!path.empty()) s->setImage(path);
    return s;
}

bool Sprite::setImage(const std::string& path) {
    m_image = path;
    Size size = imageSize(path);
    // An image without a positive size leaves the earlier content size in place.
    if (size.width > 0.f && size.height > 0.f) setContentSize(size);
    return true;
}

void Sprite::draw(Renderer& renderer, const Affine& world, float opacity) {
    if (m_image.empty() || opacity <= 0.f) return;
    Size size = getContentSize();
    Affine m = world;
    if (m_flipX || m_flipY) {
        Affine flip;
        flip.a = m_flipX ? -1.f : 1.f;
        flip.d = m_flipY ? -1.f : 1.f;
        // Negating x alone would mirror the picture out of its rectangle; adding the width brings
        // it back, so at width 40 x 10 becomes 30.
        flip.tx = m_flipX ? size.width : 0.f;
        flip.ty = m_flipY ? size.height : 0.f;
        m = world * flip;
    }
    renderer.drawImage(m_image, m, size, getColor(), opacity);
}

}  // namespace sky
