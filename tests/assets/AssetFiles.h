// Reading generated asset files in tests: whole files, PNG headers and WAV headers.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

inline uint32_t le32(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) | (uint32_t(uint8_t(s[at + 1])) << 8) |
           (uint32_t(uint8_t(s[at + 2])) << 16) | (uint32_t(uint8_t(s[at + 3])) << 24);
}

inline uint16_t le16(const std::string& s, size_t at) {
    return uint16_t(uint8_t(s[at]) | (uint8_t(s[at + 1]) << 8));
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

struct WavInfo {
    bool ok = false;
    std::string why;
    uint16_t channels = 0, bits = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;  // interleaved
};

/// Reads a PCM WAV: RIFF/WAVE header, "fmt " with PCM, then the "data" chunk, whose size must
/// fit the file.
inline WavInfo readWav(const std::string& bytes) {
    WavInfo w;
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        w.why = "no RIFF/WAVE header";
        return w;
    }
    // The RIFF size leaves out its own tag and size field, 8 bytes: a 44-byte file must say 36.
    if (le32(bytes, 4) != bytes.size() - 8) {
        w.why = "RIFF size does not match the file";
        return w;
    }
    size_t at = 12;
    bool haveFmt = false;
    while (at + 8 <= bytes.size()) {
        std::string id = bytes.substr(at, 4);
        uint32_t size = le32(bytes, at + 4);
        size_t body = at + 8;
        // Past this check the whole chunk body lies in the text, so the fmt fields, which end at
        // body + 15, need just the minimum size of 16 tested below.
        if (body + size > bytes.size()) {
            w.why = "chunk " + id + " runs past the end";
            return w;
        }
        if (id == "fmt ") {
            if (size < 16 || le16(bytes, body) != 1) {
                w.why = "not PCM";
                return w;
            }
            w.channels = le16(bytes, body + 2);
            w.rate = le32(bytes, body + 4);
            w.bits = le16(bytes, body + 14);
            haveFmt = true;
        } else if (id == "data") {
            if (!haveFmt || w.bits != 16 || w.channels == 0) {
                w.why = "data before a 16-bit fmt chunk";
                return w;
            }
            // An odd last byte is dropped: a size of 5 gives the samples at 0 and 2.
            for (size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(int16_t(le16(bytes, body + i)));
            w.ok = true;
            return w;
        }
        // Chunks start at even offsets, so an odd size is followed by one padding byte that it
        // does not count: 5 moves on by 6.
        at = body + size + (size & 1);
    }
    w.why = "no data chunk";
    return w;
}

}  // namespace sky::assets::test
