#include "util/parser/ArgumentParserHelpers.h"

#include "exceptions/Assertion.h"
#include "util/StringHelper.h"

namespace util::parser {

namespace {

constexpr const char* SEPARATORS = "\\/";
constexpr char FULL_STOP = '.';
constexpr char BLANK = ' ';

std::string withoutDoubleQuotes(const std::string& path) {
    std::string text = path;
    StringHelper::replace(text, "\"", "");
    return text;
}

}  // namespace

std::string ArgumentParserHelpers::getDirectory(const std::string& path) {
    try {
        const std::string text = withoutDoubleQuotes(path);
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
        const std::size_t lastFullStop = text.rfind(FULL_STOP);
        const std::size_t blank =
            lastFullStop == std::string::npos ? std::string::npos : text.find(BLANK, lastFullStop);
        // A blank before the name (in a folder with a full stop in its name)
        // cuts nothing.
        if (blank == std::string::npos || blank < nameStart) {
            return text.substr(nameStart);
        }
        return text.substr(nameStart, blank - nameStart);
    } catch (...) {
        exceptions::assertionFailed("false", __FILE__, __LINE__);
        throw;
    }
}

}  // namespace util::parser
