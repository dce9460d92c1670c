/*
 * Prints one integer through snprintf with a caller's format into a fixed buffer.
 */
#include "util/Helpers.h"

#include <cstdio>

#include "exceptions/Assertion.h"

namespace util {

namespace {

// snprintf cuts longer output to 63 bytes plus the terminator.
constexpr std::size_t NUMBER_BUFFER_SIZE = 64;  // one formatted integer always fits

template <class Integer>
std::string format(Integer value, const char* format) {
    ZS_ASSERT(format != nullptr, "format");
    // If the assertion lets execution go on, a null format yields empty text instead of a call to
    // snprintf.
    if (format == nullptr) {
        return {};
    }
    // Zeroed, so the returned text always ends inside the buffer.
    char buffer[NUMBER_BUFFER_SIZE] = {};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The format is not a literal, so the compiler cannot check it; its conversion must match
    // Integer.
    std::snprintf(buffer, sizeof buffer, format, value);
#pragma GCC diagnostic pop
    return buffer;
}

}  // namespace

// Each overload passes its own type to the template, so "%d" pairs with int and "%u" with unsigned
// int.
std::string formatNumber(int value, const char* format) { return util::format(value, format); }

std::string formatNumber(unsigned int value, const char* format) {
    return util::format(value, format);
}

std::string toString(unsigned int value) { return formatNumber(value, "%u"); }

std::string toString(int value) { return formatNumber(value, "%d"); }

}  // namespace util
