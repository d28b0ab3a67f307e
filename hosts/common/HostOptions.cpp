#include "HostOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace sky {

namespace {
constexpr long kMaxFrameSide = 16384;

bool parseFrame(const std::string& text, Size* frame) {
    size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    char* end = nullptr;
    errno = 0;
    long w = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + x) return false;
    long h = std::strtol(text.c_str() + x + 1, &end, 10);
    if (*end != '\0' || errno != 0 || w <= 0 || h <= 0 || w > kMaxFrameSide || h > kMaxFrameSide)
        return false;
    *frame = Size{static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// "TOP,BOTTOM": two whole numbers of pixels, each 0 or more.
bool parseInsets(const std::string& text, float* top, float* bottom) {
    size_t comma = text.find(',');
    if (comma == std::string::npos || comma == 0 || comma + 1 >= text.size()) return false;
    char* end = nullptr;
    errno = 0;
    long t = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + comma) return false;
    long b = std::strtol(text.c_str() + comma + 1, &end, 10);
    if (*end != '\0' || errno != 0 || t < 0 || b < 0 || t > kMaxFrameSide || b > kMaxFrameSide) return false;
    *top = static_cast<float>(t);
    *bottom = static_cast<float>(b);
    return true;
}

bool parseSeconds(const std::string& text, double* value) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v) || v < 0.0) return false;
    *value = v;
    return true;
}

bool parseSeed(const std::string& text, uint32_t* seed) {
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (text.empty() || text[0] == '-' || *end != '\0' || errno != 0 || v > 0xFFFFFFFFull) return false;
    *seed = static_cast<uint32_t>(v);
    return true;
}
}  // namespace

bool parseHostOptions(int argc, const char* const* argv, HostKind kind, HostOptions* o, std::string* error) {
    *o = HostOptions{};
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        if (name == "--help" || name == "-h" || name == "--demo") {
            (name == "--demo" ? o->demo : o->help) = true;
            continue;
        }
        if (name == "--no-save") {
            o->noSave = true;
            continue;
        }
        bool known = name == "--frame" || name == "--insets" || name == "--data-dir" || name == "--assets" ||
                     name == "--seed" || name == "--seconds" || name == "--screenshot" || name == "--at" ||
                     (name == "--scale" && kind == HostKind::Desktop);
        if (!known) {
            *error = "unknown option " + name;
            return false;
        }
        if (i + 1 >= argc) {
            *error = name + " needs a value";
            return false;
        }
        std::string value = argv[++i];
        bool ok = true;
        double number = 0.0;
        uint32_t seed = 0;
        if (name == "--frame") {
            ok = parseFrame(value, &o->frame);
        } else if (name == "--insets") {
            ok = parseInsets(value, &o->insetTop, &o->insetBottom);
        } else if (name == "--data-dir") {
            o->dataDir = value;
        } else if (name == "--assets") {
            o->assetsDir = value;
        } else if (name == "--seed") {
            ok = parseSeed(value, &seed);
            if (ok) o->seed = seed;
        } else if (name == "--scale") {
            ok = parseSeconds(value, &number) && number >= 0.05 && number <= 8.0;
            o->scale = static_cast<float>(number);
        } else if (name == "--seconds") {
            ok = parseSeconds(value, &number);
            if (ok) o->seconds = number;
        } else if (name == "--screenshot") {
            o->screenshot = value;
        } else {
            ok = parseSeconds(value, &number);
            if (ok) o->at = number;
        }
        if (!ok || value.empty()) {
            *error = "bad value for " + name + ": \"" + value + "\"";
            return false;
        }
    }
    if (o->insetTop + o->insetBottom >= o->frame.height) {
        *error = "--insets leave nothing of the frame's height";
        return false;
    }
    if (o->at && o->screenshot.empty()) {
        *error = "--at needs --screenshot FILE";
        return false;
    }
    if (o->at && o->seconds && *o->at > *o->seconds) {
        *error = "--at lies after the end of the run (--seconds)";
        return false;
    }
    return true;
}

std::string hostUsage(HostKind kind) {
    std::string u =
        kind == HostKind::Desktop ? "usage: skymerge [options]\n" : "usage: skymerge-headless [options]\n";
    u += "  --frame WxH         frame size in pixels, picks the layout (1080x2400, 1080x1920, 1080x1436); "
         "default 1080x1920\n"
         "  --insets TOP,BOTTOM pixels at the top and bottom the system covers (cutout, bars); default 0,0\n"
         "  --data-dir DIR      folder of the save\n"
         "  --assets DIR        asset folder (default: next to the executable)\n"
         "  --seed N            seed of the shared random engine\n";
    if (kind == HostKind::Desktop) {
        u += "  --scale S           window pixels per frame pixel (default: fit the screen)\n"
             "  --seconds S         close the window after S seconds\n"
             "  --screenshot FILE   save the window's picture as PNG (at --at S, or on closing)\n";
    } else {
        u += "  --seconds S         game seconds to run (default 10), stepped at the frame interval\n"
             "  --screenshot FILE   render one frame offscreen to PNG (at --at S, or at the end)\n";
    }
    u += "  --at S              when to take the screenshot\n"
         "  --demo              run the runtime demo instead of the game\n"
         "  --no-save           play a throwaway game: nothing is saved\n";
    return u;
}

}  // namespace sky
