/*
 * Forwards size requests to one process-wide provider and answers (0, 0) while none is installed.
 */
#include "scene/ImageInfo.h"

namespace sky {

namespace {
ImageSizeProvider& provider() {
    static ImageSizeProvider p;
    return p;
}
}  // namespace

void setImageSizeProvider(ImageSizeProvider p) { provider() = std::move(p); }

Size imageSize(const std::string& path) {
    const ImageSizeProvider& p = provider();
    return p ? p(path) : Size{};
}

}  // namespace sky
