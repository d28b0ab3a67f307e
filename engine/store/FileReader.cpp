/*
 * Turns a relative asset path into file contents. Every request goes through locate, which checks
 * the spelling, walks the folders in order and answers found, missing or refused. Only a missing
 * path is passed on to the archive; a refused one stops there, so the archive cannot serve what
 * the path rules turned down.
 */
#include "store/FileReader.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/Log.h"

namespace sky {

namespace fs = std::filesystem;

namespace {

// Why a path is refused, or empty when its spelling is acceptable.
std::string refusal(const std::string& path) {
    if (path.empty()) return "empty path";
    if (path.front() == '/') return "absolute path";
    size_t start = 0;
    // Whole segments are compared, so "a/../b" is refused while "a..b/c" passes. After a trailing
    // slash, start equals the size and the last, empty segment is still a valid compare.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return "path climbs out of the asset folder";
        start = end + 1;
    }
    return std::string();
}

// True when `file`, with every link followed, still lies inside `root`.
bool staysInside(const fs::path& root, const fs::path& file) {
    std::error_code ec;
    fs::path realRoot = fs::canonical(root, ec);
    if (ec) return false;
    fs::path realFile = fs::canonical(file, ec);
    if (ec) return false;
    // Compares folder by folder, not as text, so "/data/assets2" does not count as inside
    // "/data/assets".
    auto mismatch = std::mismatch(realRoot.begin(), realRoot.end(), realFile.begin(), realFile.end());
    return mismatch.first == realRoot.end();
}

}  // namespace

FileReader& FileReader::shared() {
    static FileReader reader;
    return reader;
}

FileReader::FileReader(std::vector<std::string> roots) : roots_(std::move(roots)) {}

void FileReader::addRoot(const std::string& dir) {
    roots_.push_back(dir);
}

// Writes `full` only for OnDisk, which fullPath relies on to answer empty otherwise.
FileReader::Found FileReader::locate(const std::string& path, std::string* full) const {
    std::string why = refusal(path);
    if (!why.empty()) {
        logError("asset \"" + path + "\" refused: " + why);
        return Found::Refused;
    }
    for (const std::string& root : roots_) {
        fs::path candidate = fs::path(root) / path;
        std::error_code ec;
        // Folders and paths that cannot be examined are passed over like missing files.
        if (!fs::is_regular_file(candidate, ec)) continue;
        if (!staysInside(root, candidate)) {
            logError("asset \"" + path + "\" refused: it links outside the asset folder " + root);
            // Ends the search: later roots are not tried, even if they hold a proper file of that
            // name.
            return Found::Refused;
        }
        *full = candidate.string();
        return Found::OnDisk;
    }
    return Found::Missing;
}

std::string FileReader::fullPath(const std::string& path) const {
    std::string full;
    locate(path, &full);
    return full;
}

bool FileReader::exists(const std::string& path) const {
    std::string full;
    const Found found = locate(path, &full);
    if (found != Found::Missing) return found == Found::OnDisk;
    std::string ignored;
    // An archive can only be asked by reading, so this probe loads the whole file and drops it.
    return archive_ && archive_->read(path, &ignored);
}

bool FileReader::readInto(const std::string& path, std::string* out) const {
    out->clear();
    std::string full;
    const Found found = locate(path, &full);
    if (found == Found::Refused) return false;
    if (found == Found::Missing) return archive_ && archive_->read(path, out);
    std::FILE* file = std::fopen(full.c_str(), "rb");
    bool ok = file != nullptr;
    char buffer[64 * 1024];
    while (ok) {
        size_t n = std::fread(buffer, 1, sizeof buffer, file);
        out->append(buffer, n);
        // A short read means end or error, and ferror tells which. A file of exactly 64 KiB takes
        // a second read that returns 0.
        if (n < sizeof buffer) {
            ok = !std::ferror(file);
            break;
        }
    }
    if (file) std::fclose(file);
    if (!ok) {
        logError("cannot read asset " + full);
        // Drops the part already read, so a failure halfway never passes for a shorter file.
        out->clear();
    }
    return ok;
}

std::string FileReader::readText(const std::string& path) const {
    std::string text;
    readInto(path, &text);
    return text;
}

std::vector<uint8_t> FileReader::readBytes(const std::string& path) const {
    std::string bytes;
    if (!readInto(path, &bytes)) return {};
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace sky
