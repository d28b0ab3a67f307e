/*
 * Styles a price text once, then refits the cover over its button whenever the cover is shown, so
 * a changed button picture or size is picked up.
 */
#include "progress/PriceButton.h"

#include "scene/Node.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

namespace PriceButton {

namespace {
constexpr sky::Color3B kInk{31, 35, 64};
constexpr float kOutline = 3.f;  // design pixels
}  // namespace

void keepReadable(sky::Text* price, const sky::Node* mask) {
    if (!price) return;
    if (mask) price->setLocalZOrder(mask->getLocalZOrder() + 1);
    price->setOutline(kInk, kOutline);
}

void cover(const sky::Button* button, sky::Node* mask, bool show) {
    if (!mask) return;
    mask->setVisible(show);
    if (!show || !button) return;
    mask->setContentSize(button->getContentSize());
    for (const sky::RefPtr<sky::Node>& child : mask->getChildren()) {
        auto* image = dynamic_cast<sky::ImageView*>(child.get());
        if (!image) continue;
        // The picture is read at this moment, so the button's state must be set before the call;
        // an empty name leaves the old texture.
        const std::string& picture = button->getCurrentImage();
        if (!picture.empty()) image->loadTexture(picture);
        image->setAnchorPoint({0.f, 0.f});
        // With its lower left corner at the mask's origin, the image fills the mask exactly.
        image->setPosition(0.f, 0.f);
        image->setContentSize(button->getContentSize());
        image->setColor({COVERGREY, COVERGREY, static_cast<unsigned char>(COVERGREY + 12)});
        image->setOpacity(COVEROPACITY);
        break;
    }
}

}  // namespace PriceButton
