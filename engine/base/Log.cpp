/*
 * Routes each message to the installed sink, or to stderr while the sink is empty. One mutex
 * covers both the swap and the call, so a sink must not log or replace the sink itself: the mutex
 * is not recursive.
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

void log(LogLevel level, const std::string& message) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    std::fprintf(stderr, "skymerge %s: %s\n", levelName(level), message.c_str());
}

}  // namespace sky
