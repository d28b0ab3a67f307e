// Image sizes from PNG headers: enough to size sprites, image views and
// buttons without decoding pictures (headless runs, tests, layout loading).
//
// Thread rule: game thread only (the provider keeps a cache).
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/Geometry.h"

namespace sky {

class FileReader;

/// The pixel size in a PNG file's header (its IHDR chunk), or (0, 0) when the
/// bytes do not start like a PNG file.
Size pngSize(const uint8_t* data, size_t length);

/// Makes sky::imageSize read PNG headers through `files`, which must outlive
/// the provider (the shared reader lives for the process). Sizes are cached
/// per path; a missing or unreadable image is reported once and sized (0, 0).
void installPngImageSizes(const FileReader& files);

}  // namespace sky
