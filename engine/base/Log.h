// Error reporting at the edges (files, store, layouts, host messages). One line
// per problem goes to the log sink (stderr by default). Tests install a sink to
// check that a problem is reported, and reported once.
//
// Thread rule: any thread; the sink is called under a lock.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace sky {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, const std::string&)>;

/// Replaces the sink; an empty function restores stderr. Returns the old sink.
LogSink setLogSink(LogSink sink);

void log(LogLevel level, const std::string& message);
inline void logInfo(const std::string& m) { log(LogLevel::Info, m); }
inline void logWarning(const std::string& m) { log(LogLevel::Warning, m); }
inline void logError(const std::string& m) { log(LogLevel::Error, m); }

/// `value` in double quotes for a log line, so that one damaged stored value
/// cannot flood the log or break its lines: control characters are written as
/// \n, \t or \xNN, and a value longer than `limit` bytes is cut there (never
/// inside a UTF-8 character) and followed by its length:
/// "1:3;2:1;3:1..." (102400 bytes).
std::string quoteForLog(const std::string& value, size_t limit = 80);

}  // namespace sky
