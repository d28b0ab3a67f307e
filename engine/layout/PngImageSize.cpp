/*
 * Sizes images from the first 24 bytes of their PNG files, without decoding them. The installed
 * provider looks in its cache, else reads the file, has pngSize check the header, and stores the
 * answer.
 */
#include "layout/PngImageSize.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "base/Log.h"
#include "scene/ImageInfo.h"
#include "store/FileReader.h"

namespace sky {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kHeaderEnd = 24;  // signature, IHDR length and name, width, height

// The bytes 00 00 01 2C give 300. Widening before the shift keeps a high top byte from overflowing
// a signed int.
uint32_t bigEndian(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

Size pngSize(const uint8_t* data, size_t length) {
    if (!data || length < kHeaderEnd) return {};
    for (size_t i = 0; i < sizeof kSignature; ++i)
        if (data[i] != kSignature[i]) return {};
    if (bigEndian(data + 8) != 13 || std::string(reinterpret_cast<const char*>(data + 12), 4) != "IHDR")
        return {};
    uint32_t w = bigEndian(data + 16), h = bigEndian(data + 20);
    // The format caps both at 2^31 - 1; zero is not a picture.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

void installPngImageSizes(const FileReader& files) {
    // Copies of the provider share this one cache through the pointer; a map captured by value
    // would be copied with the lambda.
    auto cache = std::make_shared<std::unordered_map<std::string, Size>>();
    setImageSizeProvider([&files, cache](const std::string& path) {
        auto known = cache->find(path);
        if (known != cache->end()) return known->second;
        std::vector<uint8_t> bytes = files.readBytes(path);
        Size size = pngSize(bytes.data(), bytes.size());
        if (bytes.empty())
            logError("image \"" + path + "\" not found");
        else if (size.width <= 0.f)
            logError("image \"" + path + "\" is not a readable PNG file");
        // Failed sizes are stored too; without that, each lookup of a bad image would read the
        // file and log again.
        cache->emplace(path, size);
        return size;
    });
}

}  // namespace sky
