/*
 * Turns the asset manifest's text into entries, and the entries into concrete file paths.
 * loadManifest reads the whole file and hands it to parseManifest, which trims each line, skips
 * blank lines and those starting with '#', and lets parseLine check the rest. Parsing stops at the
 * first bad line and empties the result, so a caller gets the full list or nothing. The key, with
 * its range cut down to "{}", is what duplicates are judged by and what fillKey later turns back
 * into paths for expandManifest.
 */
#include "Manifest.h"

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace sky::assets {
namespace {

std::string trim(const std::string& s) {
    // An all-blank string ends with b equal to e and gives an empty result. The carriage return of
    // a CRLF line is stripped here too, since loadManifest reads in binary mode.
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Reads a whole number of at most 6 digits at s[pos]; advances pos. Bounded so that no
// range can ask a generator for millions of files.
bool readNumber(const std::string& s, size_t& pos, int& value) {
    size_t start = pos;
    value = 0;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])) && pos - start < 6) {
        value = value * 10 + (s[pos] - '0');
        ++pos;
    }
    // A seventh digit fails the number instead of being cut off: "1234567" stops after 123456 and
    // finds another digit.
    return pos > start && (pos >= s.size() || !std::isdigit(static_cast<unsigned char>(s[pos])));
}

// Parses "{A..B}" starting at s[open]; on success `close` is the index of '}'.
bool readRange(const std::string& s, size_t open, int& first, int& last, size_t& close) {
    size_t pos = open + 1;
    if (!readNumber(s, pos, first)) return false;
    if (s.compare(pos, 2, "..") != 0) return false;
    pos += 2;
    if (!readNumber(s, pos, last)) return false;
    if (pos >= s.size() || s[pos] != '}') return false;
    close = pos;
    return true;
}

// A path must stay inside the asset folder: relative, no empty, "." or ".." segments.
bool safeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    std::istringstream parts(path);
    std::string segment;
    size_t count = 0;
    while (std::getline(parts, segment, '/')) {
        ++count;
        if (segment.empty() || segment == "." || segment == "..") return false;
    }
    // getline yields no last empty segment for "a/b/", so the trailing slash needs its own test.
    return count > 0 && path.back() != '/';
}

bool parseLine(const std::string& path, int lineNo, ManifestEntry& entry, std::string& why) {
    entry = ManifestEntry{};
    entry.line = lineNo;
    for (char c : path) {
        if (std::isspace(static_cast<unsigned char>(c)) || c == '\\') {
            why = "spaces and backslashes are not allowed in a path";
            return false;
        }
    }
    std::string key = path;
    size_t open = path.find('{');
    if (open != std::string::npos) {
        size_t close = 0;
        if (!readRange(path, open, entry.first, entry.last, close)) {
            why = "a range must read {A..B} with whole numbers A and B";
            return false;
        }
        if (entry.first > entry.last) {
            why = "a range must not run backwards";
            return false;
        }
        entry.ranged = true;
        key = path.substr(0, open) + "{}" + path.substr(close + 1);
        // The search starts behind the "{}" just written, so it finds a second brace and not the
        // first.
        if (key.find('{', open + 2) != std::string::npos) {
            why = "at most one range per line";
            return false;
        }
    }
    if (key.find('}', entry.ranged ? open + 2 : 0) != std::string::npos) {
        why = "'}' without '{'";
        return false;
    }
    // Filling in 0 lets a segment that is nothing but a range be tested as the number it will
    // become.
    if (!safeRelativePath(fillKey(key, 0))) {
        why = "paths must be relative and stay inside the asset folder";
        return false;
    }
    entry.key = key;
    return true;
}

}  // namespace

bool parseManifest(const std::string& text, std::vector<ManifestEntry>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string raw;
    std::set<std::string> seen;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        ManifestEntry entry;
        std::string why;
        if (!parseLine(line, lineNo, entry, why)) {
            error = "manifest line " + std::to_string(lineNo) + " (" + line + "): " + why;
            out.clear();
            return false;
        }
        // Two ranges of one pattern clash as well: a_{1..3}.png and a_{4..6}.png both have the key
        // a_{}.png.
        if (!seen.insert(entry.key).second) {
            error = "manifest line " + std::to_string(lineNo) + " (" + line + "): listed twice";
            out.clear();
            return false;
        }
        out.push_back(entry);
    }
    return true;
}

bool loadManifest(const std::string& file, std::vector<ManifestEntry>& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out.clear();
        error = "cannot read the asset manifest " + file;
        return false;
    }
    std::ostringstream text;
    // An empty file makes this insertion set text's fail bit, but str() still returns an empty
    // string, which parses to an empty list.
    text << in.rdbuf();
    return parseManifest(text.str(), out, error);
}

std::string fillKey(const std::string& key, int index) {
    size_t at = key.find("{}");
    if (at == std::string::npos) return key;
    return key.substr(0, at) + std::to_string(index) + key.substr(at + 2);
}

std::vector<AssetPath> expandManifest(const std::vector<ManifestEntry>& entries) {
    std::vector<AssetPath> paths;
    for (const ManifestEntry& e : entries) {
        if (!e.ranged) {
            paths.push_back({e.key, e.key, 0});
            continue;
        }
        // Both bounds are included, so {3..5} gives three paths.
        for (int i = e.first; i <= e.last; ++i) paths.push_back({fillKey(e.key, i), e.key, i});
    }
    return paths;
}

}  // namespace sky::assets
