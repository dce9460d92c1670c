#pragma once

#include <string>

namespace util {

/// Small string operations shared across the program.
class StringHelper {
public:
    /// Replaces every occurrence of `search` in `replaceIn`, left to right;
    /// an inserted replacement is never searched again. Returns the count.
    /// An empty `search` replaces nothing and returns 0.
    static int replace(std::string& replaceIn, const std::string& search,
                       const std::string& replacement);

    /// The text converted with the current locale's multibyte conversion.
    /// Throws StringHelperException for a byte sequence the locale cannot read.
    static std::wstring toWideString(const std::string& text);
};

}  // namespace util
