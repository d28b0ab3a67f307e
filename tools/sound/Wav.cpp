/*
 * The whole file is assembled in memory, a 44-byte header and then the samples, and goes out in
 * one write. put16 and put32 emit the low byte first on any machine, as RIFF requires.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace sky::sound {
namespace {

void put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

bool writeWav(const std::string& file, const std::vector<float>& samples, int rate, std::string& error) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts the bytes after this field: 100 samples give 236 in a 244-byte file.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);  // fmt chunk size
    put16(out, 1);   // PCM
    put16(out, 1);   // mono
    put32(out, static_cast<uint32_t>(rate));
    put32(out, static_cast<uint32_t>(rate * 2));  // bytes per second
    put16(out, 2);                                // block align
    put16(out, 16);                               // bits per sample
    out += "data";
    put32(out, dataBytes);
    for (float s : samples) {
        // Without the clamp, a sample above 1 would wrap to a negative value in the 16-bit cast.
        // Full scale maps to 32767 and -32767.
        float c = std::max(-1.0f, std::min(1.0f, s));
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!f) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace sky::sound
