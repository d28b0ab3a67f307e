// Any bytes as a PNG file's start. The size comes from the header only: (0, 0)
// unless the bytes begin with the PNG signature and hold a whole IHDR chunk,
// never negative, never read past the end (the sanitizers watch that).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "../util/FuzzCheck.h"
#include "layout/PngImageSize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const sky::Size found = sky::pngSize(data, size);
    FUZZ_CHECK(found.width >= 0.f && found.height >= 0.f);
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0)
        FUZZ_CHECK(found.width == 0.f && found.height == 0.f);
    return 0;
}
