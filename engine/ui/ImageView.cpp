/*
 * Draws one stored image path over the content rectangle, tinted by the widget's colour.
 * loadTexture, also reached through setImage, adopts the image's size until the setContentSize
 * override sets m_customSize.
 */
#include "ui/ImageView.h"

#include "render/Renderer.h"
#include "scene/ImageInfo.h"

namespace sky {

ImageView::ImageView() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<ImageView> ImageView::create(const std::string& path) {
    RefPtr<ImageView> view(new ImageView());
    view->loadTexture(path);
    return view;
}

void ImageView::loadTexture(const std::string& path) {
    m_image = path;
    if (m_customSize || path.empty()) return;
    Size size = imageSize(path);
    // Calls the base version because the override would count this as a chosen size and stop later
    // images from resizing the view.
    if (size.width > 0.f && size.height > 0.f) Widget::setContentSize(size);
}

void ImageView::setContentSize(Size size) {
    m_customSize = true;
    Widget::setContentSize(size);
}

bool ImageView::setImage(const std::string& path) {
    loadTexture(path);
    return true;
}

void ImageView::draw(Renderer& renderer, const Affine& world, float opacity) {
    if (m_image.empty() || opacity <= 0.f) return;
    renderer.drawImage(m_image, world, getContentSize(), getColor(), opacity);
}

}  // namespace sky
