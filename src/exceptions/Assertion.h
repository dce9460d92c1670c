#pragma once

namespace exceptions {

/// Address that assertion reports name when no reporter is installed.
inline constexpr const char* ASSERTION_CONTACT_ADDRESS = "support@zorbel.example";

/// Reports a failed internal consistency check and returns; the caller goes
/// on after the check. With a reporter installed the report goes to it;
/// otherwise it is written to standard output and appended to "assertion.txt"
/// in the current directory (silently skipped when that file cannot be opened).
void assertionFailed(const char* expression, const char* file, int line);

}  // namespace exceptions

/// Checks a condition and reports `text`, the system's own wording of the
/// check, when it does not hold. Execution always continues.
#define ZS_ASSERT(condition, text)                                     \
    do {                                                               \
        if (!(condition)) {                                            \
            ::exceptions::assertionFailed((text), __FILE__, __LINE__); \
        }                                                              \
    } while (false)
