/*
 * Describes the shared options to a CommandLine and checks the result. addHostOptions() resets the
 * struct and registers readers that write straight into it, so the struct fills up while the line
 * is parsed. Rules that involve two options wait for checkHostOptions(), because the options may
 * come in any order. parseHostOptions() runs these steps in sequence for callers with no options
 * of their own.
 */
#include "HostOptions.h"

#include "OutputFile.h"

namespace sky {

namespace {
// Also bounds each inset. Whole numbers up to this size convert to float exactly.
constexpr uint64_t kMaxFrameSide = 16384;

// "1080x1920" splits at the x into 1080 and 1920; "1x2x3" fails because "2x3" is not a whole
// number. Zero sides are refused, as applyScreen() divides by the width. The frame is left alone
// on failure.
bool readFrame(const std::string& text, Size* frame) {
    const size_t x = text.find('x');
    uint64_t w = 0, h = 0;
    if (x == std::string::npos || !readWhole(text.substr(0, x), kMaxFrameSide, &w) ||
        !readWhole(text.substr(x + 1), kMaxFrameSide, &h) || w == 0 || h == 0)
        return false;
    *frame = Size{static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// "TOP,BOTTOM": two whole numbers of pixels, each 0 or more.
bool readInsets(const std::string& text, float* top, float* bottom) {
    // Zero is allowed here, unlike for a frame side. Whether the two insets fit the frame is left
    // to checkHostOptions(), since --frame may come later.
    const size_t comma = text.find(',');
    uint64_t t = 0, b = 0;
    if (comma == std::string::npos || !readWhole(text.substr(0, comma), kMaxFrameSide, &t) ||
        !readWhole(text.substr(comma + 1), kMaxFrameSide, &b))
        return false;
    *top = static_cast<float>(t);
    *bottom = static_cast<float>(b);
    return true;
}

// Builds a reader that fills an optional, so that an option not given stays distinct from one
// given as 0. The pointer is captured, so its target must still exist when the line is parsed.
CommandLine::Reader seconds(std::optional<double>* value) {
    return [value](const std::string& text, std::string* why) {
        double v = 0.0;
        if (!readDecimal(text, &v)) {
            *why = "seconds as a plain decimal number, like 90 or 2.5";
            return false;
        }
        *value = v;
        return true;
    };
}
}  // namespace

// The readers capture o itself, not a copy. Each sets its hint before reading the value, which
// does no harm on success because parse() uses the hint only when the value is refused.
void addHostOptions(CommandLine* line, HostKind kind, HostOptions* o) {
    *o = HostOptions{};
    const bool desktop = kind == HostKind::Desktop;
    line->addValue(
        "--frame", "WxH",
        "frame size in pixels, picks the layout (1080x2400, 1080x1920, 1080x1436); default 1080x1920",
        [o](const std::string& text, std::string* why) {
            *why = "width x height in whole pixels, like 1080x1920";
            return readFrame(text, &o->frame);
        });
    line->addValue("--insets", "TOP,BOTTOM",
                   "pixels at the top and bottom the system covers (cutout, bars); default 0,0",
                   [o](const std::string& text, std::string* why) {
                       *why = "two whole numbers of pixels, like 110,63";
                       return readInsets(text, &o->insetTop, &o->insetBottom);
                   });
    line->addText("--data-dir", "DIR", &o->dataDir,
                  desktop ? "folder of the save (default: the player's, ~/.local/share/skymerge)"
                          : "folder of the save to play on (default: a fresh temporary one)");
    line->addText("--assets", "DIR", &o->assetsDir, "asset folder (default: next to the executable)");
    line->addValue("--seed", "N", "seed of the shared random engine",
                   [o](const std::string& text, std::string* why) {
                       uint64_t v = 0;
                       *why = "a whole number from 0 to 4294967295";
                       // The limit makes the cast to 32 bits below lossless: 4294967296 is refused
                       // rather than turned into 0.
                       if (!readWhole(text, UINT32_MAX, &v)) return false;
                       o->seed = static_cast<uint32_t>(v);
                       return true;
                   });
    // In a headless run --scale is never added, so giving it is an unknown option.
    if (desktop) {
        line->addValue("--scale", "S", "window pixels per frame pixel, 0.05 to 8 (default: fit the screen)",
                       [o](const std::string& text, std::string* why) {
                           double v = 0.0;
                           *why = "a plain decimal number from 0.05 to 8";
                           // The lower bound also keeps out 0, which in HostOptions means fit the
                           // screen.
                           if (!readDecimal(text, &v) || v < 0.05 || v > 8.0) return false;
                           o->scale = static_cast<float>(v);
                           return true;
                       });
    }
    line->addValue("--seconds", "S",
                   desktop ? "close the window after S seconds"
                           : "game seconds to run (default 10), stepped at the frame interval",
                   seconds(&o->seconds));
    line->addText("--screenshot", "FILE", &o->screenshot,
                  desktop ? "save the window's picture as PNG (at --at S, or on closing)"
                          : "render one frame offscreen to PNG (at --at S, or at the end)");
    line->addValue("--at", "S", "when to take the screenshot", seconds(&o->at));
    line->addFlag("--demo", &o->demo, "run the runtime demo instead of the game");
    line->addFlag("--no-save", &o->noSave, "play a throwaway game: nothing is saved");
}

bool checkHostOptions(const HostOptions& o, std::string* error) {
    // Insets equal to the height are refused too: on a 1920 high frame, 1000,920 fails and
    // 1000,919 passes.
    if (o.insetTop + o.insetBottom >= o.frame.height) {
        *error = "--insets leave nothing of the frame's height";
        return false;
    }
    if (o.at && o.screenshot.empty()) {
        *error = "--at needs --screenshot FILE";
        return false;
    }
    // Compared only when both are given; a screenshot exactly at the end, such as --at 10
    // --seconds 10, passes.
    if (o.at && o.seconds && *o.at > *o.seconds) {
        *error = "--at lies after the end of the run (--seconds)";
        return false;
    }
    // Comes last, so the file system is asked only once the options agree with each other.
    return o.screenshot.empty() || checkOutputFile("--screenshot", o.screenshot, error);
}

bool parseHostOptions(int argc, const char* const* argv, HostKind kind, HostOptions* options,
                      std::string* error) {
    CommandLine line;
    addHostOptions(&line, kind, options);
    // A failed parse skips the check, so its own error line is kept.
    return line.parse(argc, argv, error) && checkHostOptions(*options, error);
}

std::string usageTitle(HostKind kind) {
    return kind == HostKind::Desktop ? "usage: skymerge [options]\n" : "usage: skymerge-headless [options]\n";
}

}  // namespace sky
