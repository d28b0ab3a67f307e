// Collects every logged line while it lives (instead of printing it), so a
// test can check that a problem is told, and told once.
#pragma once

#include <string>
#include <vector>

#include "base/Log.h"

namespace skytest {

class LogCapture {
public:
    struct Line {
        sky::LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return m_lines; }
    size_t count(sky::LogLevel level) const;
    /// Lines of that level whose text contains `part`.
    size_t count(sky::LogLevel level, const std::string& part) const;
    void clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    sky::LogSink m_previous;
};

}  // namespace skytest
