// Pixel sizes of image files, used as the natural content size of sprites and
// image views. The engine reads them through a provider that knows where assets
// live (the file reader's PNG header reader, installed at start-up).
//
// Thread rule: game thread only.
#pragma once

#include <functional>
#include <string>

#include "base/Geometry.h"

namespace sky {

using ImageSizeProvider = std::function<Size(const std::string& path)>;

/// Installs the provider; an empty one makes every size unknown.
void setImageSizeProvider(ImageSizeProvider provider);

/// The image's size in pixels, or (0, 0) when it is missing or unreadable.
Size imageSize(const std::string& path);

}  // namespace sky
