// What the code under test logged since the last reset, so that a target can
// hold a parser to "reported once" (and lookups to "quiet").
#pragma once

#include <string>

#include "base/Log.h"

namespace fuzzdata {

struct LogTally {
    int errors = 0;
    int warnings = 0;
    int infos = 0;
    std::string firstError;
};

/// Installs the counting sink on first use and zeroes the counts.
inline LogTally& resetLogTally() {
    static LogTally tally;
    static const bool installed = [] {
        sky::setLogSink([](sky::LogLevel level, const std::string& message) {
            if (level == sky::LogLevel::Error && tally.errors++ == 0) tally.firstError = message;
            if (level == sky::LogLevel::Warning) ++tally.warnings;
            if (level == sky::LogLevel::Info) ++tally.infos;
        });
        return true;
    }();
    (void)installed;
    tally = LogTally();
    return tally;
}

}  // namespace fuzzdata
