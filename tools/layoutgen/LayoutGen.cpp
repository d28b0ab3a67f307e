// Sections: lengths · nodes · files
#include "LayoutGen.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sky::layoutgen {

namespace fs = std::filesystem;
using Json = rapidjson::Value;
using Allocator = rapidjson::Document::AllocatorType;

namespace {

constexpr int kMaxDepth = 64;  // as the loader allows

// -------------------------------------------------------------------- lengths

enum class Axis { X, Y };

// The parent a node is placed in, as far as the generator knows it.
struct Frame {
    // Both spans are in pixels, and relative lengths may use them only while `known` is true.
    float width = 0.f;
    float height = 0.f;
    // Stays false for a node without "size": its children can then use plain numbers, but even
    // "left" or "0%" is refused.
    bool known = false;
};

struct Problem {
    std::string message;
};

// Strips spaces only, not tabs or line breaks; a string of nothing but spaces comes back empty.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Parses a plain number (no sign handling beyond strtod's); false when not all of s is one.
bool number(const std::string& s, float& out) {
    // strtod consumes nothing from an empty string, so the end check below would pass and give 0.
    if (s.empty()) return false;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // The end must match the whole string, so "12px" fails. The 1e6 limit and the finite check
    // also keep out "inf" and "nan", which strtod accepts.
    if (end != s.c_str() + s.size() || !std::isfinite(d) || std::fabs(d) > 1e6) return false;
    out = static_cast<float>(d);
    return true;
}

// A relative length: `percent` of the parent's span plus `offset` pixels (the
// keywords are percentages too: left and bottom 0, centre 50, right and top 100).
struct Relative {
    float percent = 0.f;
    float offset = 0.f;
};

// "top-120", "centre", "50%+10", "100%-480": a base, then optionally + or - a number.
// Keywords are only for positions (`keywords`), percents for both.
bool length(const std::string& text, Axis axis, const Frame& parent, bool keywords, float& out,
            Relative& relative, std::string& why) {
    std::string s = trim(text);
    // The search starts at index 1 so that a leading sign stays with the base: "-10%+5" splits
    // into "-10%" and "5". Without any sign, split is npos and the base is the whole text.
    size_t split = s.find_first_of("+-", 1);
    std::string base = trim(s.substr(0, split));
    float offset = 0.f;
    if (split != std::string::npos) {
        if (!number(trim(s.substr(split + 1)), offset)) {
            why = "\"" + text + "\" has no number after its sign";
            return false;
        }
        if (s[split] == '-') offset = -offset;
    }
    float span = axis == Axis::X ? parent.width : parent.height;
    float percent = 0.f;
    // The body is empty because number() has already stored the percentage. A bare "120" has no
    // percent sign and ends up in the error branch: pixel values have to be JSON numbers, not
    // strings.
    if (!base.empty() && base.back() == '%' && number(base.substr(0, base.size() - 1), percent)) {
    } else if (keywords && (base == "centre" || (axis == Axis::Y && (base == "top" || base == "bottom")) ||
                            (axis == Axis::X && (base == "left" || base == "right")))) {
        percent = base == "centre" ? 50.f : (base == "top" || base == "right") ? 100.f : 0.f;
    } else {
        why = "\"" + text + "\" is not a length this property accepts";
        return false;
    }
    // Checked after parsing, so a misspelt length is reported as such even when the parent's size
    // is missing too.
    if (!parent.known) {
        why = "\"" + text + "\" needs the size of the parent: give the parent a \"size\"";
        return false;
    }
    // Both forms are kept: the relative one goes into "fit", the pixel one into the node. With a
    // span of 1920, "100%-480" gives {100, -480} and 1920 * 100 / 100 - 480 = 1440.
    relative = {percent, offset};
    out = span * percent / 100.f + offset;
    return true;
}

void setNumber(Json& v, float f) {
    double rounded = std::round(f * 1000.0) / 1000.0;  // no float noise in the files
    if (rounded == std::floor(rounded))
        v.SetInt(static_cast<int>(rounded));
    else
        v.SetDouble(rounded);
}

// The keyword a position's percentage stands for on its axis, or null for a plain percentage.
const char* keywordFor(Axis axis, float percent) {
    // Exact comparison works because keywords set these very values and a typed "50%" parses to
    // exactly 50. Both spellings therefore give the same output.
    if (percent == 50.f) return "centre";
    if (percent == 0.f) return axis == Axis::X ? "left" : "bottom";
    if (percent == 100.f) return axis == Axis::X ? "right" : "top";
    return nullptr;
}

// Adds `[base, pixels]` for one relative length to the node's "fit" object.
void addFit(Json& fit, const char* member, Axis axis, bool keywords, const Relative& relative, Allocator& a) {
    // The words and member names are stored by reference, not copied, so they must outlive the
    // document. String literals do; a temporary string would not.
    Json pair(rapidjson::kArrayType);
    Json base, offset;
    if (const char* word = keywords ? keywordFor(axis, relative.percent) : nullptr)
        base.SetString(rapidjson::StringRef(word));
    else
        setNumber(base, relative.percent);
    setNumber(offset, relative.offset);
    pair.PushBack(base, a).PushBack(offset, a);
    fit.AddMember(rapidjson::StringRef(member), pair, a);
}

// Resolves a two-element member in place, recording its relative lengths under
// `fitNames` in `fit`; false with `why` when it cannot.
bool pairMember(Json& node, const char* key, const Frame& parent, bool keywords,
                const char* const fitNames[2], Json& fit, Allocator& a, bool& present, float out[2],
                std::string& why) {
    auto m = node.FindMember(key);
    present = m != node.MemberEnd();
    // A missing member is not an error. `out` is left untouched, so the caller must look at
    // `present` or set defaults first.
    if (!present) return true;
    Json& v = m->value;
    if (!v.IsArray() || v.Size() != 2) {
        why = std::string("\"") + key + "\" must be a pair";
        return false;
    }
    for (rapidjson::SizeType i = 0; i < 2; ++i) {
        Axis axis = i == 0 ? Axis::X : Axis::Y;
        // Plain numbers stay as written and get no "fit" entry, so a pair such as [200, "50%"]
        // records only its second element.
        if (v[i].IsNumber()) {
            out[i] = static_cast<float>(v[i].GetDouble());
            continue;
        }
        if (!v[i].IsString()) {
            why = std::string("\"") + key + "\" must hold numbers or lengths";
            return false;
        }
        Relative relative;
        if (!length(v[i].GetString(), axis, parent, keywords, out[i], relative, why)) {
            why = std::string("\"") + key + "\": " + why;
            return false;
        }
        // Overwrites the source string with pixels for this one screen height. The tree cannot be
        // resolved again for another height; it has to be parsed afresh.
        setNumber(v[i], out[i]);
        addFit(fit, fitNames[i], axis, keywords, relative, a);
    }
    return true;
}

// A source's own "fit" may only ask for the safe area (once on a branch); the
// rest is written here. `safe` tells whether it did.
bool sourceFit(Json& node, Json& fit, Allocator& a, bool inSafeArea, bool& safe, std::string& why) {
    auto m = node.FindMember("fit");
    if (m == node.MemberEnd()) return true;
    const Json& given = m->value;
    if (!given.IsObject() || given.MemberCount() != 1 || !given.HasMember("safe") ||
        !given["safe"].IsBool()) {
        why = "a source's \"fit\" holds only \"safe\": true or false (the rest comes from its lengths)";
        return false;
    }
    // Read before RemoveMember below, which invalidates `given`.
    safe = given["safe"].GetBool();
    if (safe && inSafeArea) {
        why = "\"safe\" inside a node that is in the safe area already";
        return false;
    }
    if (safe) fit.AddMember("safe", true, a);
    // The source's "fit" has to go because resolveNode adds the generated one under the same name;
    // keeping it would leave two members called "fit".
    node.RemoveMember(m);
    return true;
}

// ---------------------------------------------------------------------- nodes

bool resolveNode(Json& node, const Frame& parent, const std::string& where, int depth, bool inSafeArea,
                 Allocator& a, std::string& error) {
    // Always returns false, so an error can be set and returned in one statement.
    auto fail = [&](const std::string& why) {
        error = "node " + where + ": " + why;
        return false;
    };
    // The root is depth 1, so 64 levels pass and the 65th fails. Testing before descending also
    // bounds the recursion.
    if (depth > kMaxDepth) return fail("nodes nest deeper than " + std::to_string(kMaxDepth) + " levels");
    if (!node.IsObject()) return fail("a node must be a JSON object");

    // These names end up in the document by reference through addFit, hence the static lifetime.
    static const char* const kSizeFit[2] = {"width", "height"};
    static const char* const kInnerFit[2] = {"innerWidth", "innerHeight"};
    static const char* const kPositionFit[2] = {"x", "y"};
    std::string why;
    Json fit(rapidjson::kObjectType);
    bool safe = false;
    if (!sourceFit(node, fit, a, inSafeArea, safe, why)) return fail(why);
    bool hasSize = false, hasInner = false, hasPosition = false;
    float size[2] = {0.f, 0.f}, inner[2] = {0.f, 0.f}, position[2];
    if (!pairMember(node, "size", parent, false, kSizeFit, fit, a, hasSize, size, why)) return fail(why);
    // "size" must be resolved first: "innerSize" is measured against the node's own pixels, while
    // "size" and "position" are measured against the parent.
    Frame own{size[0], size[1], hasSize};
    if (!pairMember(node, "innerSize", own, false, kInnerFit, fit, a, hasInner, inner, why)) return fail(why);
    if (!pairMember(node, "position", parent, true, kPositionFit, fit, a, hasPosition, position, why))
        return fail(why);
    if (fit.MemberCount() > 0) node.AddMember("fit", fit, a);

    // A scroll view's children sit in its inner container, at least as tall as the view.
    Frame children = own;
    // Only the inner height counts; the width remains the view's own. An inner height of 800 in a
    // view 1200 tall gives children 1200, one of 2000 gives them 2000.
    if (hasInner) children = {own.width, std::max(inner[1], own.height), own.known};

    // Looked up only now, since adding "fit" above can move the members and invalidate earlier
    // iterators.
    auto list = node.FindMember("children");
    if (list == node.MemberEnd()) return true;
    if (!list->value.IsArray()) return fail("\"children\" must be an array of nodes");
    for (rapidjson::SizeType i = 0; i < list->value.Size(); ++i) {
        Json& child = list->value[i];
        // The path serves error messages only: the index is used unless the child has a non-empty
        // name, as in "root/panel/[2]".
        std::string path = where + "/[" + std::to_string(i) + "]";
        if (child.IsObject()) {
            auto name = child.FindMember("name");
            if (name != child.MemberEnd() && name->value.IsString() && name->value.GetStringLength() > 0)
                path = where + "/" + name->value.GetString();
        }
        // Once a node asks for the safe area, its whole subtree counts as inside it. The first
        // error ends the walk.
        if (!resolveNode(child, children, path, depth + 1, inSafeArea || safe, a, error)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------- files

bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    // Only a read error on the input counts as failure; an empty file is read successfully as an
    // empty string.
    return !in.bad();
}

}  // namespace

// Each source is generated once per entry, with the output folder and the screen height its root
// is measured against.
const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = {
        {"csb/2_16/", 2344.f}, {"csb/1_77/", 1920.f}, {"csb/1_33/", 1436.f}};
    return all;
}

// Parses the source anew on each call because resolving changes the tree in place. `out` is
// written only on success.
bool resolve(const std::string& source, float height, std::string& out, std::string& error) {
    rapidjson::Document doc;
    // The iterative parser keeps deeply nested input from exhausting the stack before resolveNode
    // can apply its depth limit.
    doc.Parse<rapidjson::kParseIterativeFlag>(source.data(), source.size());
    if (doc.HasParseError()) {
        error = "not valid JSON at byte " + std::to_string(doc.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    if (!doc.IsObject() || !doc.HasMember("root")) {
        error = "a layout source is an object with \"version\" and \"root\"";
        return false;
    }
    Frame screen{kDesignWidth, height, true};
    if (!resolveNode(doc["root"], screen, "root", 1, false, doc.GetAllocator(), error)) return false;

    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    writer.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    doc.Accept(writer);
    out.assign(buffer.GetString(), buffer.GetSize());
    out += '\n';
    return true;
}

// Returns one message per problem, so an empty result means success. When `inputs` is given, the
// directories and source files found are appended to it as absolute paths.
std::vector<std::string> generateAll(const std::string& sourceDir, const std::string& outDir,
                                     std::vector<std::string>* inputs) {
    std::vector<std::string> problems;
    std::error_code ec;
    std::vector<fs::path> sources;
    if (inputs) inputs->push_back(fs::absolute(sourceDir).string());
    // With the error code, a directory that cannot be opened or advanced ends the loop instead of
    // throwing; sources found up to then are still generated.
    for (fs::recursive_directory_iterator it(sourceDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (inputs && it->is_directory()) inputs->push_back(fs::absolute(it->path()).string());
        if (it->is_regular_file() && it->path().extension() == ".json") sources.push_back(it->path());
    }
    if (ec) problems.push_back(sourceDir + ": " + ec.message());
    // Directory order is unspecified; sorting keeps the order of messages and listed files stable
    // between runs.
    std::sort(sources.begin(), sources.end());
    if (inputs)
        for (const fs::path& file : sources) inputs->push_back(fs::absolute(file).string());

    for (const fs::path& file : sources) {
        std::string text;
        if (!readFile(file, text)) {
            problems.push_back(file.string() + ": cannot be read");
            continue;
        }
        // Subfolders are kept: "shop/row.json" becomes "csb/1_77/shop/row.csb" under outDir. The
        // content is still JSON text.
        fs::path relative = fs::relative(file, sourceDir).replace_extension(".csb");
        for (const Screen& screen : screens()) {
            std::string out, error;
            if (!resolve(text, screen.height, out, error)) {
                problems.push_back(file.string() + " (" + screen.folder + "): " + error);
                // Gives one message per source rather than one per screen. Targets of screens
                // handled before the failure stay written.
                break;
            }
            fs::path target = fs::path(outDir) / screen.folder / relative;
            std::string old;
            // An identical target is left alone, which preserves its modification time.
            if (readFile(target, old) && old == out) continue;
            fs::create_directories(target.parent_path(), ec);
            std::ofstream o(target, std::ios::binary | std::ios::trunc);
            o << out;
            // A folder that could not be created is reported here as well, since the stream then
            // fails to open.
            if (!o) problems.push_back(target.string() + ": cannot be written");
        }
    }
    return problems;
}

}  // namespace sky::layoutgen
