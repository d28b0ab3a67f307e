/*
 * While a capture lives, its sink stores each line in place of the previous sink, which the
 * destructor puts back, so nested captures must end in reverse order.
 */
#include "LogCapture.h"

namespace skytest {

LogCapture::LogCapture() {
    m_previous = sky::setLogSink([this](sky::LogLevel level, const std::string& text) {
        m_lines.push_back({level, text});
    });
}

LogCapture::~LogCapture() { sky::setLogSink(m_previous); }

size_t LogCapture::count(sky::LogLevel level) const { return count(level, ""); }

size_t LogCapture::count(sky::LogLevel level, const std::string& part) const {
    size_t n = 0;
    for (const Line& l : m_lines)
        if (l.level == level && l.text.find(part) != std::string::npos) ++n;
    return n;
}

}  // namespace skytest
