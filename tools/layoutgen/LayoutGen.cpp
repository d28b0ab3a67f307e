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
    float width = 0.f;
    float height = 0.f;
    // False when the node gave no size. Width and height are then 0 and no text length may be
    // resolved against them.
    bool known = false;
};

struct Problem {
    std::string message;
};

// Strips spaces only; tabs and newlines stay. A string of nothing but spaces becomes empty.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Parses a plain number (no sign handling beyond strtod's); false when not all of s is one.
bool number(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // The end check turns down trailing text such as "12px", and isfinite turns down "inf" and
    // "nan", which strtod itself accepts.
    if (end != s.c_str() + s.size() || !std::isfinite(d) || std::fabs(d) > 1e6) return false;
    out = static_cast<float>(d);
    return true;
}

// "top-120", "centre", "50%+10", "100%-480": a base, then optionally + or - a number.
// Keywords are only for positions (`keywords`), percents for both.
bool length(const std::string& text, Axis axis, const Frame& parent, bool keywords, float& out,
            std::string& why) {
    std::string s = trim(text);
    // The search starts at index 1 so that a leading sign stays with the base: "-50%+10" splits
    // into "-50%" and 10, which in a span of 200 gives -100 + 10 = -90.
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
    float at = 0.f;
    // A string holding a bare number, such as "120", matches neither this branch nor the keywords
    // and is refused; plain values have to be JSON numbers.
    if (!base.empty() && base.back() == '%' && number(base.substr(0, base.size() - 1), at)) {
        at = span * at / 100.f;
    } else if (keywords && (base == "centre" || (axis == Axis::Y && (base == "top" || base == "bottom")) ||
                            (axis == Axis::X && (base == "left" || base == "right")))) {
        // Positions count from the bottom left, so top and right are the full span while bottom
        // and left are 0. In a parent 1920 high, "top-120" gives 1800.
        at = base == "centre" ? span * 0.5f : (base == "top" || base == "right") ? span : 0.f;
    } else {
        why = "\"" + text + "\" is not a length this property accepts";
        return false;
    }
    // Checked after the syntax, so a misspelt length is reported as such even when the parent has
    // no size.
    if (!parent.known) {
        why = "\"" + text + "\" needs the size of the parent: give the parent a \"size\"";
        return false;
    }
    out = at + offset;
    return true;
}

// Whole values become JSON integers and others keep three decimals: 1800 is written as 1800, and
// 33.333332 as 33.333. Only the written value is rounded; the caller goes on computing with its
// own float.
void setNumber(Json& v, float f) {
    double rounded = std::round(f * 1000.0) / 1000.0;  // no float noise in the files
    if (rounded == std::floor(rounded))
        v.SetInt(static_cast<int>(rounded));
    else
        v.SetDouble(rounded);
}

// Resolves a two-element member in place; false with `why` when it cannot.
bool pairMember(Json& node, const char* key, const Frame& parent, bool keywords, bool& present, float out[2],
                std::string& why) {
    auto m = node.FindMember(key);
    present = m != node.MemberEnd();
    // A missing member counts as success and leaves out untouched, so the caller has to initialise
    // it or look at present.
    if (!present) return true;
    Json& v = m->value;
    if (!v.IsArray() || v.Size() != 2) {
        why = std::string("\"") + key + "\" must be a pair";
        return false;
    }
    for (rapidjson::SizeType i = 0; i < 2; ++i) {
        Axis axis = i == 0 ? Axis::X : Axis::Y;
        if (v[i].IsNumber()) {
            out[i] = static_cast<float>(v[i].GetDouble());
            continue;
        }
        if (!v[i].IsString()) {
            why = std::string("\"") + key + "\" must hold numbers or lengths";
            return false;
        }
        if (!length(v[i].GetString(), axis, parent, keywords, out[i], why)) {
            why = std::string("\"") + key + "\": " + why;
            return false;
        }
        // Only text lengths are rewritten; elements that were already numbers stay as they are in
        // the source.
        setNumber(v[i], out[i]);
    }
    return true;
}

// ---------------------------------------------------------------------- nodes

bool resolveNode(Json& node, const Frame& parent, const std::string& where, int depth, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = "node " + where + ": " + why;
        return false;
    };
    // The root counts as level 1, so 64 nested levels pass and the 65th fails. The limit also
    // bounds this function's recursion.
    if (depth > kMaxDepth) return fail("nodes nest deeper than " + std::to_string(kMaxDepth) + " levels");
    if (!node.IsObject()) return fail("a node must be a JSON object");

    std::string why;
    bool hasSize = false, hasInner = false, hasPosition = false;
    float size[2] = {0.f, 0.f}, inner[2] = {0.f, 0.f}, position[2];
    // The order matters: size is measured against the parent, and innerSize against the node's own
    // size, which must be resolved by then. Position goes back to the parent and is the only one
    // of the three that accepts keywords.
    if (!pairMember(node, "size", parent, false, hasSize, size, why)) return fail(why);
    // Without a size the frame is unknown, and the grandparent's is not used in its place.
    // Children may then still use plain numbers, but a text length in one of them fails.
    Frame own{size[0], size[1], hasSize};
    if (!pairMember(node, "innerSize", own, false, hasInner, inner, why)) return fail(why);
    if (!pairMember(node, "position", parent, true, hasPosition, position, why)) return fail(why);

    // A scroll view's children sit in its inner container, at least as tall as the view.
    Frame children = own;
    // The width stays that of the view, whatever innerSize says. For a view 600 high, an inner
    // height of 400 gives children 600 and one of 1500 gives them 1500. An innerSize without a
    // size still leaves the frame unknown.
    if (hasInner) children = {own.width, std::max(inner[1], own.height), own.known};

    auto list = node.FindMember("children");
    if (list == node.MemberEnd()) return true;
    if (!list->value.IsArray()) return fail("\"children\" must be an array of nodes");
    for (rapidjson::SizeType i = 0; i < list->value.Size(); ++i) {
        Json& child = list->value[i];
        // The path only serves error messages: the index stands in where a child has no usable
        // name, as in "root/panel/[2]".
        std::string path = where + "/[" + std::to_string(i) + "]";
        if (child.IsObject()) {
            auto name = child.FindMember("name");
            if (name != child.MemberEnd() && name->value.IsString() && name->value.GetStringLength() > 0)
                path = where + "/" + name->value.GetString();
        }
        if (!resolveNode(child, children, path, depth + 1, error)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------- files

bool readFile(const fs::path& path, std::string& out) {
    // Binary mode avoids newline translation, which generateAll needs to compare an existing
    // output byte for byte.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return !in.bad();
}

}  // namespace

// The number is the screen height; the width is the same for all. A root position of "100%-480"
// therefore comes out as 1864, 1440 and 956.
const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = {
        {"csb/2_16/", 2344.f}, {"csb/1_77/", 1920.f}, {"csb/1_33/", 1436.f}};
    return all;
}

// Lengths are replaced inside the parsed document, so each height needs a fresh parse of the
// source. On failure out is left as it was.
bool resolve(const std::string& source, float height, std::string& out, std::string& error) {
    rapidjson::Document doc;
    // The iterative parser does not recurse, so deeply nested children reach the depth check in
    // resolveNode instead of using up the call stack here.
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
    if (!resolveNode(doc["root"], screen, "root", 1, error)) return false;

    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    writer.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    doc.Accept(writer);
    out.assign(buffer.GetString(), buffer.GetSize());
    out += '\n';
    return true;
}

// Returns the problems found, an empty list meaning success. One bad source does not stop the
// others. If inputs is given, it receives the absolute paths of the source folders and of the
// .json files.
std::vector<std::string> generateAll(const std::string& sourceDir, const std::string& outDir,
                                     std::vector<std::string>* inputs) {
    std::vector<std::string> problems;
    std::error_code ec;
    std::vector<fs::path> sources;
    if (inputs) inputs->push_back(fs::absolute(sourceDir).string());
    // The error_code forms end the walk instead of throwing. The error is reported after the loop,
    // and sources found before it are still processed.
    for (fs::recursive_directory_iterator it(sourceDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (inputs && it->is_directory()) inputs->push_back(fs::absolute(it->path()).string());
        if (it->is_regular_file() && it->path().extension() == ".json") sources.push_back(it->path());
    }
    if (ec) problems.push_back(sourceDir + ": " + ec.message());
    // Directory order is unspecified; sorting keeps the order of inputs and problems the same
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
        // Subfolders are kept and only the extension changes: "menu/shop.json" goes to
        // "csb/1_77/menu/shop.csb" under outDir. The content is still JSON text.
        fs::path relative = fs::relative(file, sourceDir).replace_extension(".csb");
        for (const Screen& screen : screens()) {
            std::string out, error;
            if (!resolve(text, screen.height, out, error)) {
                problems.push_back(file.string() + " (" + screen.folder + "): " + error);
                // Moves on to the next source, so a bad one is reported once and not again for
                // each remaining screen.
                break;
            }
            fs::path target = fs::path(outDir) / screen.folder / relative;
            std::string old;
            // An output that is already identical is not rewritten, which keeps its modification
            // time.
            if (readFile(target, old) && old == out) continue;
            // A failure here is not checked by itself: the stream below then cannot open, and the
            // test on o reports it.
            fs::create_directories(target.parent_path(), ec);
            std::ofstream o(target, std::ios::binary | std::ios::trunc);
            o << out;
            if (!o) problems.push_back(target.string() + ": cannot be written");
        }
    }
    return problems;
}

}  // namespace sky::layoutgen
