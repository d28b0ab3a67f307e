// Lookups in the node tree of a loaded layout, by node name.
//
// Search order: the direct children first, then each child's subtree in child
// order, searched the same way; the first match wins (names are unique within
// a layout). The typed lookups give null for a missing name and for a node of
// another kind.
//
// Thread rule: game thread only.
#pragma once

#include <string>

#include "base/Ref.h"

namespace sky {
class Button;
class ImageView;
class Layout;
class Node;
class ScrollView;
class Sprite;
class Text;
class TextAtlas;
class TextField;
}  // namespace sky

class NodeUtils {
public:
    NodeUtils() = delete;

    /// The node tree of the layout at `path` ("csb/1_77/layer/HudLayer.csb"), or
    /// null (reported by the loader) when it cannot be read.
    static sky::RefPtr<sky::Node> readCsbNode(const std::string& path);

    static sky::Node* getNodeFromNode(const sky::Node* node, const std::string& name);
    static sky::Sprite* getSpriteFromNode(const sky::Node* node, const std::string& name);
    static sky::Button* getButtonFromNode(const sky::Node* node, const std::string& name);
    static sky::ImageView* getImageViewFromNode(const sky::Node* node, const std::string& name);
    /// Scroll views are layouts too.
    static sky::Layout* getLayoutFromNode(const sky::Node* node, const std::string& name);
    static sky::ScrollView* getScrollViewFromNode(const sky::Node* node, const std::string& name);
    static sky::Text* getTextFromNode(const sky::Node* node, const std::string& name);
    static sky::TextAtlas* getTextAtlasFromNode(const sky::Node* node, const std::string& name);
    static sky::TextField* getTextFieldFromNode(const sky::Node* node, const std::string& name);

    /// Shows the image file at `path` (an asset path) on the sprite.
    static void spriteChangeTexture(sky::Sprite* sprite, const std::string& path);
    /// Shows the image file at `path` (an asset path) on the image widget.
    static void imageviewChangeTexture(sky::ImageView* image, const std::string& path);
};
