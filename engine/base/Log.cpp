/*
 * Hands each log line to one process-wide sink, or to stderr while no sink is set, and turns
 * stored values into short quoted text. Swapping and calling the sink take the same mutex, which
 * is not recursive, so a sink must not log or replace itself while it runs.
 */
#include "base/Log.h"

#include <cstdio>
#include <mutex>

namespace sky {

namespace {
std::mutex g_mutex;
LogSink g_sink;

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    LogSink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

std::string quoteForLog(const std::string& value, size_t limit) {
    size_t cut = value.size();
    if (cut > limit) {
        // value[cut] is the first byte left out: with limit 4 and a three-byte character at bytes
        // 3 to 5, cut steps back from 4 to 3.
        cut = limit;
        // Back to the start of the character the limit falls in (continuation bytes are 10xxxxxx).
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    }
    std::string out = "\"";
    for (size_t i = 0; i < cut; ++i) {
        // Unsigned, so UTF-8 bytes from 0x80 up do not compare as negatives below 0x20.
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            static const char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (cut == value.size()) return out + "\"";
    return out + "...\" (" + std::to_string(value.size()) + " bytes)";
}

void log(LogLevel level, const std::string& message) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    std::fprintf(stderr, "skymerge %s: %s\n", levelName(level), message.c_str());
}

}  // namespace sky
