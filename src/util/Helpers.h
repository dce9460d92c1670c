#pragma once

#include <string>

namespace util {

/// One integer printed with a printf-style format holding one conversion of
/// the value's type ("%d" and the like for int, "%u" and the like for unsigned).
std::string formatNumber(int value, const char* format);
std::string formatNumber(unsigned int value, const char* format);

/// Decimal text of an unsigned value ("%u").
std::string toString(unsigned int value);

/// Decimal text of a signed value ("%d").
std::string toString(int value);

}  // namespace util
