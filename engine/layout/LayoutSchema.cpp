// Sections: value kinds · shared groups · groups of each type · the types
#include "layout/LayoutSchema.h"

#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/ParticleEmitter.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"
#include "ui/TextField.h"

namespace sky::detail {

namespace {

using K = PropertyKind;
using V = PropertyValue;
using C = LoadContext;

Color3B rgb(const V& v) {
    return {v.color.r, v.color.g, v.color.b};
}
// Extent values arrive in point, with the width in x and the height in y.
Size extent(const V& v) {
    return {v.point.x, v.point.y};
}

// --------------------------------------------------------------- shared groups

// "size" is listed here but refused for types that size themselves (NodeType::sized).
const PropertyGroup kNode{
    "Node",
    {
        {"name", K::Text, [](Node& n, const V& v, const C&) { n.setName(v.text); }},
        {"tag", K::Int, [](Node& n, const V& v, const C&) { n.setTag(v.integer); }},
        {"position", K::Point, [](Node& n, const V& v, const C&) { n.setPosition(v.point); }},
        {"anchor", K::Point, [](Node& n, const V& v, const C&) { n.setAnchorPoint(v.point); }},
        {"ignoreAnchor", K::Bool,
         [](Node& n, const V& v, const C&) { n.setIgnoreAnchorPointForPosition(v.flag); }},
        {"size", K::Extent, [](Node& n, const V& v, const C&) { n.setContentSize(extent(v)); }},
        {"scale", K::Point, [](Node& n, const V& v, const C&) { n.setScale(v.point.x, v.point.y); }},
        {"rotation", K::Number, [](Node& n, const V& v, const C&) { n.setRotation(v.number); }},
        {"visible", K::Bool, [](Node& n, const V& v, const C&) { n.setVisible(v.flag); }},
        {"opacity", K::Opacity,
         [](Node& n, const V& v, const C&) { n.setOpacity(static_cast<uint8_t>(v.integer)); }},
        {"cascadeOpacity", K::Bool,
         [](Node& n, const V& v, const C&) { n.setCascadeOpacityEnabled(v.flag); }},
        {"color", K::Color3, [](Node& n, const V& v, const C&) { n.setColor(rgb(v)); }},
        {"z", K::Int, [](Node& n, const V& v, const C&) { n.setLocalZOrder(v.integer); }},
    }};

// The casts here and in the groups below are unchecked: a group may be listed only for types that
// derive from the class it casts to, or applying it is undefined behaviour. In nodeTypes(), Node,
// Sprite and ParticleEmitter leave this one out.
const PropertyGroup kWidget{
    "Widget",
    {
        {"touchEnabled", K::Bool,
         [](Node& n, const V& v, const C&) { static_cast<Widget&>(n).setTouchEnabled(v.flag); }},
        {"swallowTouches", K::Bool,
         [](Node& n, const V& v, const C&) { static_cast<Widget&>(n).setSwallowTouches(v.flag); }},
        {"enabled", K::Bool,
         [](Node& n, const V& v, const C&) { static_cast<Widget&>(n).setEnabled(v.flag); }},
    }};

const PropertyGroup kLayout{
    "Layout",
    {
        {"backgroundColor", K::Color4,
         [](Node& n, const V& v, const C&) { static_cast<Layout&>(n).setBackgroundColor(v.color); }},
        {"clipping", K::Bool,
         [](Node& n, const V& v, const C&) { static_cast<Layout&>(n).setClippingEnabled(v.flag); }},
    }};

// ------------------------------------------------------- groups of each type

const PropertyGroup kSprite{
    "Sprite",
    {
        {"image", K::Text, [](Node& n, const V& v, const C&) { static_cast<Sprite&>(n).setImage(v.text); }},
        {"flipX", K::Bool,
         [](Node& n, const V& v, const C&) { static_cast<Sprite&>(n).setFlippedX(v.flag); }},
        {"flipY", K::Bool,
         [](Node& n, const V& v, const C&) { static_cast<Sprite&>(n).setFlippedY(v.flag); }},
    }};

const PropertyGroup kImageView{
    "ImageView",
    {
        {"image", K::Text,
         [](Node& n, const V& v, const C&) { static_cast<ImageView&>(n).loadTexture(v.text); }},
    }};

// Entries apply from top to bottom, so the pictures are loaded before the title is set. A "size"
// in the file comes later still, through kNode, and has the last word over a size taken from a
// picture.
const PropertyGroup kButton{
    "Button",
    {
        {"normal", K::Text,
         [](Node& n, const V& v, const C&) { static_cast<Button&>(n).loadTextureNormal(v.text); }},
        {"pressed", K::Text,
         [](Node& n, const V& v, const C&) { static_cast<Button&>(n).loadTexturePressed(v.text); }},
        {"disabled", K::Text,
         [](Node& n, const V& v, const C&) { static_cast<Button&>(n).loadTextureDisabled(v.text); }},
        {"title", K::Text,
         [](Node& n, const V& v, const C&) { static_cast<Button&>(n).setTitleText(v.text); }},
        {"titleFontSize", K::PositiveNumber,
         [](Node& n, const V& v, const C&) { static_cast<Button&>(n).setTitleFontSize(v.number); }},
        {"titleColor", K::Color3,
         [](Node& n, const V& v, const C&) { static_cast<Button&>(n).setTitleColor(rgb(v)); }},
    }};

const PropertyGroup kText{
    "Text",
    {
        {"fontSize", K::PositiveNumber,
         [](Node& n, const V& v, const C&) { static_cast<Text&>(n).setFontSize(v.number); }},
        {"text", K::Text, [](Node& n, const V& v, const C&) { static_cast<Text&>(n).setString(v.text); }},
        {"textColor", K::Color3,
         [](Node& n, const V& v, const C&) { static_cast<Text&>(n).setTextColor(rgb(v)); }},
    }};

// maxLength stands before text, so the limit is in place when setString runs, whatever the order
// in the file. As a Count it may be 0 but not negative.
const PropertyGroup kTextField{
    "TextField",
    {
        {"maxLength", K::Count,
         [](Node& n, const V& v, const C&) { static_cast<TextField&>(n).setMaxLength(v.integer); }},
        {"text", K::Text,
         [](Node& n, const V& v, const C&) { static_cast<TextField&>(n).setString(v.text); }},
        {"placeholder", K::Text,
         [](Node& n, const V& v, const C&) { static_cast<TextField&>(n).setPlaceHolder(v.text); }},
        {"fontSize", K::PositiveNumber,
         [](Node& n, const V& v, const C&) { static_cast<TextField&>(n).setFontSize(v.number); }},
        {"textColor", K::Color3,
         [](Node& n, const V& v, const C&) { static_cast<TextField&>(n).setTextColor(rgb(v)); }},
    }};

// setGlyphs takes the path and the cell size together, while the file gives them as two
// properties, either of which may be absent. Each entry therefore passes its own half and reads
// the other back from the node. The text follows once both have been handled.
const PropertyGroup kTextAtlas{
    "TextAtlas",
    {
        {"glyphSize", K::Extent,
         [](Node& n, const V& v, const C&) {
             // With glyphSize [18, 24] and glyphs "n/0.png", this call passes the path the node
             // already has with 18 by 24; the next entry then passes "n/0.png" with the cell size
             // read back.
             auto& atlas = static_cast<TextAtlas&>(n);
             atlas.setGlyphs(atlas.getGlyphs(), extent(v));
         }},
        {"glyphs", K::GlyphPath,
         [](Node& n, const V& v, const C&) {
             auto& atlas = static_cast<TextAtlas&>(n);
             atlas.setGlyphs(v.text, atlas.getCellSize());
         }},
        {"text", K::Text,
         [](Node& n, const V& v, const C&) { static_cast<TextAtlas&>(n).setString(v.text); }},
    }};

const PropertyGroup kScrollView{
    "ScrollView",
    {
        {"innerSize", K::Extent,
         [](Node& n, const V& v, const C&) { static_cast<ScrollView&>(n).setInnerContainerSize(extent(v)); }},
        {"scrollBar", K::Bool,
         [](Node& n, const V& v, const C&) { static_cast<ScrollView&>(n).setScrollBarEnabled(v.flag); }},
    }};

// The one group that uses the context: the particle file is read through the same FileReader that
// was passed to LayoutLoader.
const PropertyGroup kParticleEmitter{
    "ParticleEmitter",
    {
        {"file", K::Text,
         [](Node& n, const V& v, const C& c) { static_cast<ParticleEmitter&>(n).loadFile(c.files, v.text); }},
    }};

// ------------------------------------------------------------------ the types

Node* self(Node& n) {
    return &n;
}
// Only the ScrollView row may use this, because of the cast. The loader adds children to the
// returned pointer without a null test and does not own it.
Node* inner(Node& n) {
    return static_cast<ScrollView&>(n).getInnerContainer();
}

template <class T>
RefPtr<Node> createNode() {
    return T::create();
}

}  // namespace

// Completes the loader's "must be" message, as in "opacity" must be a whole number from 0 to 255.
// A new kind needs a case here and in the loader's readValue, which refuses kinds it does not
// list.
const char* describe(PropertyKind kind) {
    switch (kind) {
        case K::Int:
            return "a whole number";
        case K::Count:
            return "a whole number >= 0";
        case K::Number:
            return "a number";
        case K::PositiveNumber:
            return "a number > 0";
        case K::Bool:
            return "true or false";
        case K::Text:
            return "a string";
        case K::Point:
            return "[x, y] (two numbers)";
        case K::Extent:
            return "[width, height] (two numbers >= 0)";
        case K::Color3:
            return "[r, g, b] (whole numbers 0 to 255)";
        case K::Color4:
            return "[r, g, b, a] (whole numbers 0 to 255)";
        case K::Opacity:
            return "a whole number from 0 to 255";
        case K::GlyphPath:
            return "the path of the 0 picture, ending in \"0.png\"";
    }
    return "?";
}

// Built on the first call and not changed afterwards, so the pointers findNodeType returns stay
// valid until the process exits.
const std::vector<NodeType>& nodeTypes() {
    // Each row ends with kNode, which puts an explicit "size" after the type's own group. The
    // boolean is sized, false for Text, TextAtlas and ParticleEmitter; the last entry picks the
    // parent for children. A type that is not listed here cannot appear in a layout file.
    static const std::vector<NodeType> types = {
        {"Node", createNode<Node>, {&kNode}, true, self},
        {"Sprite", createNode<Sprite>, {&kSprite, &kNode}, true, self},
        {"ImageView", createNode<ImageView>, {&kImageView, &kWidget, &kNode}, true, self},
        {"Button", createNode<Button>, {&kButton, &kWidget, &kNode}, true, self},
        {"Text", createNode<Text>, {&kText, &kWidget, &kNode}, false, self},
        {"TextField", createNode<TextField>, {&kTextField, &kWidget, &kNode}, true, self},
        {"TextAtlas", createNode<TextAtlas>, {&kTextAtlas, &kWidget, &kNode}, false, self},
        {"Layout", createNode<Layout>, {&kLayout, &kWidget, &kNode}, true, self},
        {"ScrollView", createNode<ScrollView>, {&kScrollView, &kLayout, &kWidget, &kNode}, true, inner},
        {"ParticleEmitter", createNode<ParticleEmitter>, {&kParticleEmitter, &kNode}, false, self},
    };
    return types;
}

const NodeType* findNodeType(const std::string& name) {
    for (const NodeType& t : nodeTypes())
        if (name == t.name) return &t;
    return nullptr;
}

// This order is for listing, not for applying: the loader walks NodeType::groups instead. A new
// group has to be added here as well as to its types.
const std::vector<const PropertyGroup*>& propertyGroups() {
    static const std::vector<const PropertyGroup*> groups = {
        &kNode, &kWidget,    &kLayout,    &kSprite,     &kImageView,       &kButton,
        &kText, &kTextField, &kTextAtlas, &kScrollView, &kParticleEmitter,
    };
    return groups;
}

// Returns the first match in the type's group order, whereas the loader applies each definition
// whose name is present, so names must be unique across the groups of one type.
const PropertyDef* findProperty(const NodeType& type, const std::string& name) {
    // kNode holds "size" for all types, so it is turned away here. For a Text the loader then
    // reports it as not a property and never reaches the apply step.
    if (!type.sized && name == "size") return nullptr;
    for (const PropertyGroup* group : type.groups)
        for (const PropertyDef& p : group->properties)
            if (name == p.name) return &p;
    return nullptr;
}

}  // namespace sky::detail
