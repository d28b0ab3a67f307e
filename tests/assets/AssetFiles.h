// Reading generated asset files in tests: whole files and PNG headers.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace sky::assets::test {

inline std::string assetDir() {
    return SKY_ASSET_DIR;
}

// Leaves `out` untouched when the file cannot be opened. An empty file gives true and an empty
// text, because only the opening is checked; a caller that needs content must test for it.
inline bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// The caller makes sure that four bytes exist from `at` on. Going through uint8_t first keeps a
// byte such as 0x89 from being sign-extended over the higher bytes; 00 00 00 0D gives 13.
inline uint32_t be32(const std::string& s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

struct PngInfo {
    bool ok = false;
    std::string why;
    uint32_t width = 0, height = 0;
};

/// Checks the signature, that IHDR comes first with a non-zero size, and that the file ends
/// with an IEND chunk (so it was not cut short).
inline PngInfo readPng(const std::string& bytes) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    PngInfo info;
    // 8 bytes of signature, 25 of IHDR (length 4, type 4, data 13, checksum 4) and 12 of an empty
    // IEND make 45, which also keeps the fixed offsets below inside the text.
    if (bytes.size() < 8 + 25 + 12) {
        info.why = "too short for a PNG";
    } else if (bytes.compare(0, 8, kSignature, 8) != 0) {
        info.why = "no PNG signature";
    } else if (be32(bytes, 8) != 13 || bytes.compare(12, 4, "IHDR") != 0) {
        info.why = "first chunk is not IHDR";
    } else if ((info.width = be32(bytes, 16)) == 0 || (info.height = be32(bytes, 20)) == 0) {
        // The condition stores the size as it tests it, and a zero width ends it before the height
        // is read.
        info.why = "zero width or height";
    } else if (bytes.compare(bytes.size() - 8, 4, "IEND") != 0) {
        info.why = "does not end with IEND";
    } else {
        info.ok = true;
    }
    return info;
}

}  // namespace sky::assets::test
