// Values quoted into log lines: short, one line, and honest about their length.
#include "base/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace sky {
namespace {

TEST(LogTest, QuotedValuesStayShortAndOnOneLine) {
    const struct {
        std::string value;
        size_t limit;
        std::string quoted;
    } cases[] = {
        {"", 80, "\"\""},
        {"1:3;7:4", 80, "\"1:3;7:4\""},
        {std::string(80, 'a'), 80, "\"" + std::string(80, 'a') + "\""},
        {std::string(81, 'a'), 80, "\"" + std::string(80, 'a') + "...\" (81 bytes)"},
        {std::string(102400, '7'), 8, "\"77777777...\" (102400 bytes)"},
        {"line\nbreak\ttab\x01\x7f", 80, "\"line\\nbreak\\ttab\\x01\\x7f\""},
        {"ab\xc3\xa9z", 3, "\"ab...\" (5 bytes)"},  // the cut falls inside the two bytes of an e acute
        {"ab\xc3\xa9z", 4, "\"ab\xc3\xa9...\" (5 bytes)"},
    };
    for (const auto& c : cases) EXPECT_EQ(quoteForLog(c.value, c.limit), c.quoted) << c.value.substr(0, 20);
}

}  // namespace
}  // namespace sky
