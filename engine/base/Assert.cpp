/*
 * Sends failed checks to one replaceable handler shared by the whole process.
 */
#include "base/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace sky {

namespace {
void defaultHandler(const char* expr, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion '%s' failed: %s\n", file, line, expr, message);
    std::abort();
}
AssertHandler g_handler = &defaultHandler;
}  // namespace

AssertHandler setAssertHandler(AssertHandler handler) {
    AssertHandler previous = g_handler;
    // Null becomes the default here, so assertFailed can call the pointer unchecked.
    g_handler = handler ? handler : &defaultHandler;
    return previous;
}

namespace detail {
void assertFailed(const char* expr, const char* message, const char* file, int line) {
    // If a replaced handler returns, execution continues past the failed check.
    g_handler(expr, message, file, line);
}
}  // namespace detail

}  // namespace sky
