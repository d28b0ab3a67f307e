/*
 * Loads layout trees and finds nodes in them by name. The typed lookups share one template, which
 * runs the recursive name search and then checks the kind of the node it found. A null root is
 * accepted and gives null, while the two texture setters assert on null, so a caller must test a
 * lookup's result before passing it to them.
 */
#include "game/NodeUtils.h"

#include "layout/LayoutLoader.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"
#include "ui/TextField.h"

namespace {

template <class T>
T* find(const sky::Node* node, const std::string& name) {
    // The kind is checked after the search has ended, so a first match of another kind gives null
    // even if a later node of that name would fit.
    return dynamic_cast<T*>(NodeUtils::getNodeFromNode(node, name));
}

}  // namespace

sky::RefPtr<sky::Node> NodeUtils::readCsbNode(const std::string& path) { return sky::LayoutLoader::load(path); }

sky::Node* NodeUtils::getNodeFromNode(const sky::Node* node, const std::string& name) {
    if (!node) return nullptr;
    for (const auto& child : node->getChildren())
        if (child->getName() == name) return child.get();
    // Second pass, reached when no direct child matches: with children A (holding an X) and X,
    // asking for X gives the direct child. The starting node's own name is not compared.
    for (const auto& child : node->getChildren())
        if (sky::Node* found = getNodeFromNode(child.get(), name)) return found;
    return nullptr;
}

sky::Sprite* NodeUtils::getSpriteFromNode(const sky::Node* n, const std::string& name) { return find<sky::Sprite>(n, name); }
sky::Button* NodeUtils::getButtonFromNode(const sky::Node* n, const std::string& name) { return find<sky::Button>(n, name); }
sky::ImageView* NodeUtils::getImageViewFromNode(const sky::Node* n, const std::string& name) {
    return find<sky::ImageView>(n, name);
}
sky::Layout* NodeUtils::getLayoutFromNode(const sky::Node* n, const std::string& name) { return find<sky::Layout>(n, name); }
sky::ScrollView* NodeUtils::getScrollViewFromNode(const sky::Node* n, const std::string& name) {
    return find<sky::ScrollView>(n, name);
}
sky::Text* NodeUtils::getTextFromNode(const sky::Node* n, const std::string& name) { return find<sky::Text>(n, name); }
sky::TextAtlas* NodeUtils::getTextAtlasFromNode(const sky::Node* n, const std::string& name) {
    return find<sky::TextAtlas>(n, name);
}
sky::TextField* NodeUtils::getTextFieldFromNode(const sky::Node* n, const std::string& name) {
    return find<sky::TextField>(n, name);
}

void NodeUtils::spriteChangeTexture(sky::Sprite* sprite, const std::string& path) {
    SKY_ASSERT(sprite, "spriteChangeTexture needs a sprite");
    sprite->setImage(path);
}

void NodeUtils::imageviewChangeTexture(sky::ImageView* image, const std::string& path) {
    SKY_ASSERT(image, "imageviewChangeTexture needs an image view");
    image->loadTexture(path);
}
