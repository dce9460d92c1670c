/*
 * Replaces substrings in place and converts multibyte text to wide text with the current locale.
 */
#include "util/StringHelper.h"

#include <algorithm>
#include <cwchar>

#include "exceptions/Assertion.h"
#include "util/StringHelperException.h"

namespace util {

int StringHelper::replace(std::string& replaceIn, const std::string& search,
                          const std::string& replacement) {
    // The text must hold no zero byte.
    ZS_ASSERT(std::find(replaceIn.begin(), replaceIn.end(), '\0') == replaceIn.end(),
              "find(replaceIn.begin(), replaceIn.end(), '\\0') == replaceIn.end()");
    if (search.empty()) {
        return 0;  // an empty text is found everywhere and would be replaced without end
    }
    int count = 0;
    std::size_t position = replaceIn.find(search);
    while (position != std::string::npos) {
        replaceIn.replace(position, search.size(), replacement);
        ++count;
        // Searching resumes after the inserted replacement: "aaa" with "a" replaced by "aa" gives
        // "aaaaaa" and a count of 3, not an endless loop.
        position = replaceIn.find(search, position + replacement.size());
    }
    return count;
}

std::wstring StringHelper::toWideString(const std::string& text) {
    // Converted piecewise so that zero bytes inside the text survive.
    std::wstring wide;
    // One shift state across all calls, so a locale with stateful encoding continues where the
    // previous character left it.
    std::mbstate_t state{};
    std::size_t position = 0;
    while (position < text.size()) {
        wchar_t character = 0;
        const std::size_t used =
            std::mbrtowc(&character, text.data() + position, text.size() - position, &state);
        // -1 is an invalid sequence; -2 means the last character is cut off, since every remaining
        // byte was offered.
        if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) {
            throw StringHelperException(
                "Could get the length of the corresponding wide string for '" + text + "'.");
        }
        wide += character;
        // mbrtowc returns 0 for a zero byte; that byte still counts as one, so "a\0b" becomes a
        // three-character wide string rather than stopping or looping.
        position += used == 0 ? 1 : used;
    }
    return wide;
}

}  // namespace util
