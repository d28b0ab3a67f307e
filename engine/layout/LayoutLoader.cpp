/*
 * Builds a node tree from layout JSON, refusing the whole file at the first thing that breaks the
 * format. The load and parse overloads funnel into the last parse, which checks the envelope and
 * hands "root" to a Builder. The Builder recurses depth first: it checks a node's keys, creates
 * the node, applies its properties, then its fit, then its children, since each step relies on the
 * sizes set before it. Errors travel up as null with a message kept in the Builder, and are logged
 * once at the top.
 */
#include "layout/LayoutLoader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "layout/LayoutFit.h"
#include "layout/LayoutSchema.h"
#include "store/FileReader.h"
#include "ui/TextAtlas.h"

namespace sky {

namespace {

using Json = rapidjson::Value;
using detail::PropertyKind;
using detail::PropertyValue;

constexpr int kFormatVersion = 1;
// No layout coordinate comes near this; it keeps every number a sane float.
constexpr double kNumberLimit = 1e6;

// Written as a negated "within the limit", so NaN fails too. The limit itself passes, and out is
// left untouched on failure.
bool readNumber(const Json& v, float& out) {
    if (!v.IsNumber()) return false;
    double d = v.GetDouble();
    if (!(std::fabs(d) <= kNumberLimit)) return false;
    out = static_cast<float>(d);
    return true;
}

// out may be half written when this returns false, so callers must drop it then.
bool readPair(const Json& v, bool nonNegative, Vec2& out) {
    if (!v.IsArray() || v.Size() != 2) return false;
    if (!readNumber(v[0], out.x) || !readNumber(v[1], out.y)) return false;
    return !nonNegative || (out.x >= 0.f && out.y >= 0.f);
}

// IsInt refuses fractions and numbers written as 255.0, so the cast cannot lose anything.
bool readChannel(const Json& v, uint8_t& out) {
    if (!v.IsInt() || v.GetInt() < 0 || v.GetInt() > 255) return false;
    out = static_cast<uint8_t>(v.GetInt());
    return true;
}

// The channel count must match exactly. The reset leaves alpha at 255 when only three channels are
// read.
bool readColor(const Json& v, unsigned channels, Color4B& out) {
    if (!v.IsArray() || v.Size() != channels) return false;
    out = Color4B{};
    uint8_t* c[] = {&out.r, &out.g, &out.b, &out.a};
    for (unsigned i = 0; i < channels; ++i)
        if (!readChannel(v[i], *c[i])) return false;
    return true;
}

// Fills only the PropertyValue field that belongs to the kind, so a property's apply must read
// that same field. On false the value may already be stored, as with a number of 0 for
// PositiveNumber, and must not be applied.
bool readValue(const Json& v, PropertyKind kind, PropertyValue& out) {
    switch (kind) {
        case PropertyKind::Int:
            if (!v.IsInt()) return false;
            out.integer = v.GetInt();
            return true;
        case PropertyKind::Count:
            if (!v.IsInt() || v.GetInt() < 0) return false;
            out.integer = v.GetInt();
            return true;
        case PropertyKind::Opacity:
            if (!v.IsInt() || v.GetInt() < 0 || v.GetInt() > 255) return false;
            out.integer = v.GetInt();
            return true;
        case PropertyKind::Number:
            return readNumber(v, out.number);
        case PropertyKind::PositiveNumber:
            return readNumber(v, out.number) && out.number > 0.f;
        case PropertyKind::Bool:
            if (!v.IsBool()) return false;
            out.flag = v.GetBool();
            return true;
        case PropertyKind::Text:
            if (!v.IsString()) return false;
            out.text.assign(v.GetString(), v.GetStringLength());
            return true;
        case PropertyKind::GlyphPath:
            if (!v.IsString()) return false;
            out.text.assign(v.GetString(), v.GetStringLength());
            return TextAtlas::isGlyphPath(out.text);
        case PropertyKind::Point:
            return readPair(v, false, out.point);
        case PropertyKind::Extent:
            return readPair(v, true, out.point);
        case PropertyKind::Color3:
            return readColor(v, 3, out.color);
        case PropertyKind::Color4:
            return readColor(v, 4, out.color);
    }
    return false;
}

std::string quoted(const Json& name) {
    return "\"" + std::string(name.GetString(), name.GetStringLength()) + "\"";
}

// Builds one tree and keeps the message of the failure that stopped it. A null child makes its
// parent return null as well, so the error climbs to the root unchanged and no partial tree gets
// out.
class Builder {
public:
    // `screenInsets`: the safe strips of the screen, in design pixels.
    Builder(const FileReader& files, SafeInsets screenInsets) : m_context{files}, m_insets(screenInsets) {}

    // `parent`: the size of the area the node is placed in; `inSafeArea`: an
    // ancestor keeps out of the insets already.
    RefPtr<Node> build(const Json& json, const std::string& where, int depth, Size parent, bool inSafeArea) {
        // The root counts as depth 1, so exactly kMaxDepth levels are accepted. This bounds the
        // recursion here, which the iterative JSON parser does not do.
        if (depth > LayoutLoader::kMaxDepth)
            return fail(where,
                        "nodes nest deeper than " + std::to_string(LayoutLoader::kMaxDepth) + " levels");
        if (!json.IsObject()) return fail(where, "a node must be a JSON object");
        auto typeMember = json.FindMember(detail::kTypeKey);
        if (typeMember == json.MemberEnd()) return fail(where, "\"type\" is missing");
        if (!typeMember->value.IsString()) return fail(where, "\"type\" must be a string");
        std::string typeName(typeMember->value.GetString(), typeMember->value.GetStringLength());
        const detail::NodeType* type = detail::findNodeType(typeName);
        if (!type) return fail(where, "unknown type \"" + typeName + "\"");

        // The property loop below looks up only names it knows, so without this pass a misspelt
        // key would be skipped in silence.
        for (auto m = json.MemberBegin(); m != json.MemberEnd(); ++m) {
            std::string key(m->name.GetString(), m->name.GetStringLength());
            if (key == detail::kTypeKey || key == detail::kChildrenKey || key == detail::kFitKey) continue;
            if (!detail::findProperty(*type, key))
                return fail(where, quoted(m->name) + " is not a property of type " + typeName);
        }

        RefPtr<Node> node = type->create();
        // Properties are applied in the order of the type's groups, not of the file, so reordering
        // members in the JSON does not change the result.
        for (const detail::PropertyGroup* group : type->groups) {
            for (const detail::PropertyDef& def : group->properties) {
                auto m = json.FindMember(def.name);
                if (m == json.MemberEnd()) continue;
                PropertyValue value;
                if (!readValue(m->value, def.kind, value))
                    return fail(where, quoted(m->name) + " must be " + detail::describe(def.kind));
                def.apply(*node, value, m_context);
            }
        }
        // Runs after the plain properties, so a fit overrides "size" and "position", and an axis
        // it leaves out keeps the plain value.
        auto fit = json.FindMember(detail::kFitKey);
        bool safe = false;
        if (fit != json.MemberEnd() && !applyFit(fit->value, *type, *node, where, parent, inSafeArea, safe))
            return nullptr;
        // Children come last because their fits are measured against this node's final size. The
        // flag passes down so that no descendant subtracts the insets again.
        return addChildren(json, *type, node, where, depth, inSafeArea || safe) ? node : nullptr;
    }

    const std::string& error() const { return m_error; }

private:
    // Sizes first: a node's own size does not depend on where it sits, its
    // children's places do depend on its size.
    bool applyFit(const Json& json, const detail::NodeType& type, Node& node, const std::string& where,
                  Size parent, bool inSafeArea, bool& safe) {
        detail::Fit fit;
        std::string why;
        if (!detail::readFit(json, fit, why)) return refuse(where, why);
        // A nested "safe" would take the same insets off twice.
        if (fit.safe && inSafeArea)
            return refuse(where, "\"fit\": \"safe\" inside a node that is in the safe area already");
        safe = fit.safe;
        float bottom = 0.f;
        if (fit.safe) {
            bottom = m_insets.bottom;
            // With a height of 1000 and insets of 40 at the top and 20 at the bottom, percentages
            // count over 940, and the position is raised by 20 afterwards. Insets larger than the
            // parent leave 0, not a negative height.
            parent.height = std::max(parent.height - m_insets.top - m_insets.bottom, 0.f);
        }
        // Goes through the schema's own property, so a fitted value takes the same path as one
        // written in the file. False means the type has no such property.
        auto apply = [&](const char* name, Vec2 value) {
            const detail::PropertyDef* def = detail::findProperty(type, name);
            if (!def) return false;
            detail::PropertyValue v;
            v.point = value;
            def->apply(node, v, m_context);
            return true;
        };
        // Within the limit of every layout number, however the percentages compound down the tree.
        auto fitted = [](const std::optional<detail::FitLength>& length, float span, float otherwise) {
            const float limit = static_cast<float>(kNumberLimit);
            return length ? std::clamp(length->in(span), -limit, limit) : otherwise;
        };
        if (fit.width || fit.height) {
            // Read after the plain properties, so a fit that gives only the width keeps the height
            // the file or the type set.
            const Size now = node.getContentSize();
            const Vec2 size{std::max(fitted(fit.width, parent.width, now.width), 0.f),
                            std::max(fitted(fit.height, parent.height, now.height), 0.f)};
            if (!apply("size", size)) return refuse(where, "\"fit\" sizes a node that sizes itself");
        }
        if (fit.innerWidth || fit.innerHeight) {
            // Must follow the size step: the inner percentages are of the view's fitted size, not
            // of the one it had before.
            const Size view = node.getContentSize();
            const Size now = type.childParent(node)->getContentSize();
            const Vec2 inner{std::max(fitted(fit.innerWidth, view.width, now.width), 0.f),
                             std::max(fitted(fit.innerHeight, view.height, now.height), 0.f)};
            if (!apply("innerSize", inner))
                return refuse(where, "\"fit\": only a scroll view has an inner size");
        }
        // "safe" alone is enough to enter: a node at y 0 still has to move up by the bottom inset.
        // In the example above, ["top", -10] gives 940 - 10 + 20 = 950, which is 10 below the top
        // inset's edge at 960.
        if (fit.x || fit.y || fit.safe) {
            const Vec2 now = node.getPosition();
            apply("position",
                  {fitted(fit.x, parent.width, now.x), fitted(fit.y, parent.height, now.y) + bottom});
        }
        return true;
    }

    // Returns true for a node without children; false means that the error is already recorded.
    bool addChildren(const Json& json, const detail::NodeType& type, const RefPtr<Node>& node,
                     const std::string& where, int depth, bool inSafeArea) {
        auto children = json.FindMember(detail::kChildrenKey);
        if (children == json.MemberEnd()) return true;
        if (!children->value.IsArray()) {
            fail(where, "\"children\" must be an array of nodes");
            return false;
        }
        // The type decides which node receives the children, and that node's size, not necessarily
        // this one's, is the area they are fitted to.
        Node* parent = type.childParent(*node);
        const Size area = parent->getContentSize();
        const Json& list = children->value;
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
            // Each child is complete, with its own subtree, before it is attached, and children
            // are attached in file order.
            RefPtr<Node> child = build(list[i], childPath(where, list[i], i), depth + 1, area, inSafeArea);
            if (!child) return false;
            parent->addChild(child);
        }
        return true;
    }

    // "root/panel/closeBtn", or the index for a node without a usable name.
    static std::string childPath(const std::string& parent, const Json& child, rapidjson::SizeType index) {
        // Runs before build has checked the child, so it must test for an object itself before
        // looking up a member. The third child of root/panel, if unnamed, becomes
        // "root/panel/[2]".
        if (child.IsObject()) {
            auto name = child.FindMember("name");
            if (name != child.MemberEnd() && name->value.IsString() && name->value.GetStringLength() > 0)
                return parent + "/" + std::string(name->value.GetString(), name->value.GetStringLength());
        }
        return parent + "/[" + std::to_string(index) + "]";
    }

    // Only records the message; logging here as well would report one problem twice. It returns
    // null so that build can fail in a single return statement.
    RefPtr<Node> fail(const std::string& where, const std::string& why) {
        m_error = "node " + where + ": " + why;
        return nullptr;
    }

    // The same for the steps that answer with a bool.
    bool refuse(const std::string& where, const std::string& why) {
        fail(where, why);
        return false;
    }

    // Handed to each property's apply, so that all nodes of the tree load through the same file
    // reader.
    detail::LoadContext m_context;
    SafeInsets m_insets;
    std::string m_error;
};

// Every refusal in load and parse ends here, which gives one log line per failed layout, naming
// its source.
RefPtr<Node> failure(const std::string& source, const std::string& why) {
    logError("layout \"" + source + "\": " + why);
    return nullptr;
}

}  // namespace

// Takes the size and insets at the moment of the call; a tree built from them is not fitted again
// here if the screen changes later.
LayoutScreen LayoutScreen::current() {
    const Director& director = Director::instance();
    return {director.getVisibleSize(), director.getSafeInsets()};
}

RefPtr<Node> LayoutLoader::load(const std::string& path) {
    return load(FileReader::shared(), path);
}

RefPtr<Node> LayoutLoader::load(const FileReader& files, const std::string& path) {
    // Tested separately so that a missing file is not reported as an empty one.
    if (!files.exists(path)) return failure(path, "file not found");
    return parse(files, files.readText(path), path);
}

RefPtr<Node> LayoutLoader::parse(const std::string& text, const std::string& source) {
    return parse(FileReader::shared(), text, source);
}

RefPtr<Node> LayoutLoader::parse(const FileReader& files, const std::string& text,
                                 const std::string& source) {
    return parse(files, text, source, LayoutScreen::current());
}

// Takes the screen as an argument instead of asking the Director, so a layout can be built for any
// screen size.
RefPtr<Node> LayoutLoader::parse(const FileReader& files, const std::string& text, const std::string& source,
                                 const LayoutScreen& screen) {
    if (text.empty()) return failure(source, "the file is empty");
    rapidjson::Document doc;
    // Iterative parsing: a deeply nested file cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError())
        return failure(source, "truncated or malformed JSON at byte " + std::to_string(doc.GetErrorOffset()) +
                                   ": " + rapidjson::GetParseError_En(doc.GetParseError()));
    if (!doc.IsObject()) return failure(source, "the file must hold one JSON object");
    // Strict on purpose of the format: a misspelt member is named in the error rather than
    // ignored.
    for (auto m = doc.MemberBegin(); m != doc.MemberEnd(); ++m) {
        std::string key(m->name.GetString(), m->name.GetStringLength());
        if (key != "version" && key != "root") return failure(source, "unknown member " + quoted(m->name));
    }
    auto version = doc.FindMember("version");
    if (version == doc.MemberEnd()) return failure(source, "\"version\" is missing");
    // Must be the integer 1; the string "1" and 1.0 are refused too.
    if (!version->value.IsInt() || version->value.GetInt() != kFormatVersion)
        return failure(source, "\"version\" must be " + std::to_string(kFormatVersion));
    auto root = doc.FindMember("root");
    if (root == doc.MemberEnd()) return failure(source, "\"root\" is missing");

    Builder builder(files, screen.insets);
    // The root has no parent node, so the whole screen is its area, and no ancestor has taken the
    // insets off yet.
    RefPtr<Node> tree = builder.build(root->value, "root", 1, screen.size, false);
    if (!tree) return failure(source, builder.error());
    return tree;
}

}  // namespace sky
