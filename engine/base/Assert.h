// Programming-error checks. SKY_ASSERT(cond, "what the caller did wrong") calls
// the assert handler when cond is false; the default handler prints the message
// with its location and aborts. Tests replace the handler to observe misuse.
// Asserts are on unless NDEBUG is defined (the test build keeps them on).
#pragma once

namespace sky {

using AssertHandler = void (*)(const char* expr, const char* message, const char* file, int line);

/// Installs a handler and returns the previous one; nullptr restores the default.
AssertHandler setAssertHandler(AssertHandler handler);

/// Whether SKY_ASSERT checks anything in this build: tests that provoke an
/// assert on purpose skip themselves without.
#ifdef NDEBUG
inline constexpr bool kSkyAssertsOn = false;
#else
inline constexpr bool kSkyAssertsOn = true;
#endif

namespace detail {
void assertFailed(const char* expr, const char* message, const char* file, int line);
}

}  // namespace sky

#ifdef NDEBUG
#define SKY_ASSERT(cond, message) ((void)0)
#else
#define SKY_ASSERT(cond, message) \
    ((cond) ? (void)0 : ::sky::detail::assertFailed(#cond, message, __FILE__, __LINE__))
#endif
