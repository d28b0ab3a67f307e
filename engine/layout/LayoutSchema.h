// The properties a layout file may give each type of node, in the order the
// loader applies them. The loader reads nothing that is not listed here, and
// docs/layout-format.md lists the same table (a test holds the two together).
//
// Internal to the runtime (tests may look).
#pragma once

#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"
#include "scene/Node.h"

namespace sky {
class FileReader;
}

namespace sky::detail {

enum class PropertyKind {
    Int,             ///< a whole number
    Count,           ///< a whole number >= 0
    Number,          ///< a finite number
    PositiveNumber,  ///< a number > 0
    Bool,            ///< true or false
    Text,            ///< a string
    Point,           ///< [x, y]
    Extent,          ///< [width, height], both >= 0
    Color3,          ///< [r, g, b], each 0..255
    Color4,          ///< [r, g, b, a], each 0..255
    Opacity,         ///< a whole number 0..255
    GlyphPath,       ///< a string ending in "0.png" (a text atlas's 0 picture)
};

/// What a value of the kind looks like, for messages.
const char* describe(PropertyKind kind);

struct PropertyValue {
    int integer = 0;
    float number = 0.f;
    bool flag = false;
    std::string text;
    Vec2 point;
    Color4B color;
};

struct LoadContext {
    const FileReader& files;
};

struct PropertyDef {
    const char* name;
    PropertyKind kind;
    void (*apply)(Node& node, const PropertyValue& value, const LoadContext& context);
};

struct PropertyGroup {
    const char* name;
    std::vector<PropertyDef> properties;
};

struct NodeType {
    const char* name;
    RefPtr<Node> (*create)();
    /// Applied in this order: a type's own group first (images set a size that
    /// an explicit "size" then overrides), the shared ones after.
    std::vector<const PropertyGroup*> groups;
    /// False for nodes that size themselves (texts, particle emitters): "size" is refused.
    bool sized;
    /// Where the node's children go (a scroll view's inner container).
    Node* (*childParent)(Node& node);
};

/// The members of a node object that are not properties.
constexpr const char* kTypeKey = "type";
constexpr const char* kChildrenKey = "children";
constexpr const char* kFitKey = "fit";

const std::vector<NodeType>& nodeTypes();
const NodeType* findNodeType(const std::string& name);
/// Every group, the shared ones first (the format document's sections).
const std::vector<const PropertyGroup*>& propertyGroups();
/// The property of that name a node of `type` accepts, or null.
const PropertyDef* findProperty(const NodeType& type, const std::string& name);

}  // namespace sky::detail
