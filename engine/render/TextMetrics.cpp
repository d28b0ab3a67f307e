/*
 * Keeps one global pointer to the metrics in use and falls back to a font-free estimate while it
 * is null.
 */
#include "render/Renderer.h"

namespace sky {

namespace {
class ApproximateMetrics final : public TextMetrics {
public:
    Size measure(const std::string& text, float fontSize) override {
        size_t codePoints = 0;
        // UTF-8 continuation bytes look like 10xxxxxx; skipping them counts a two-byte letter
        // once.
        for (unsigned char ch : text)
            if ((ch & 0xC0) != 0x80) ++codePoints;
        return {0.55f * fontSize * static_cast<float>(codePoints), 1.25f * fontSize};
    }
};

ApproximateMetrics g_approximate;
TextMetrics* g_current = nullptr;
}  // namespace

TextMetrics& TextMetrics::current() { return g_current ? *g_current : g_approximate; }

void TextMetrics::setCurrent(TextMetrics* metrics) { g_current = metrics; }

}  // namespace sky
