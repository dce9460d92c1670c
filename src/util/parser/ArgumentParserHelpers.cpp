/*
 * Splits a path into folder and file name at its last "/" or "\", after dropping its double
 * quotes. On any exception, both functions report an assertion and rethrow the same exception.
 */
#include "util/parser/ArgumentParserHelpers.h"

#include "exceptions/Assertion.h"
#include "util/StringHelper.h"

namespace util::parser {

namespace {

constexpr const char* SEPARATORS = "\\/";
constexpr char FULL_STOP = '.';
constexpr char BLANK = ' ';

// Every double quote is removed, including any inside the path, not only a surrounding pair.
std::string withoutDoubleQuotes(const std::string& path) {
    std::string text = path;
    StringHelper::replace(text, "\"", "");
    return text;
}

}  // namespace

std::string ArgumentParserHelpers::getDirectory(const std::string& path) {
    try {
        const std::string text = withoutDoubleQuotes(path);
        // The last separator of either kind counts, so "C:\a/b" splits at the slash.
        const std::size_t lastSeparator = text.find_last_of(SEPARATORS);
        return lastSeparator == std::string::npos ? std::string()
                                                  : text.substr(0, lastSeparator + 1);
    } catch (...) {
        exceptions::assertionFailed("false", __FILE__, __LINE__);
        throw;
    }
}

std::string ArgumentParserHelpers::getFileName(const std::string& path) {
    try {
        const std::string text = withoutDoubleQuotes(path);
        const std::size_t lastSeparator = text.find_last_of(SEPARATORS);
        if (lastSeparator == std::string::npos) {
            return text;
        }
        const std::size_t nameStart = lastSeparator + 1;
        // Only a full stop of the name itself counts: a folder such as
        // ".local" or "mail.d" must not cut a name that holds a blank.
        const std::size_t lastFullStop = text.rfind(FULL_STOP);
        // A full stop before nameStart lies in a folder name, so the file name runs to the end of
        // the text.
        if (lastFullStop == std::string::npos || lastFullStop < nameStart) {
            return text.substr(nameStart);
        }
        // The search starts at the last full stop, so in "b.exe -x" the blank after "exe" ends the
        // name at "b.exe".
        const std::size_t blank = text.find(BLANK, lastFullStop);
        return text.substr(nameStart,
                           blank == std::string::npos ? std::string::npos : blank - nameStart);
    } catch (...) {
        exceptions::assertionFailed("false", __FILE__, __LINE__);
        throw;
    }
}

}  // namespace util::parser
