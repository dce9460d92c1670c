/*
 * Splits a command line by searching from a moving position for the next blank and the next double
 * quote. A blank found first closes the argument begun at argumentStart, while a quote found first
 * moves the search past its closing quote. Quotes are stripped only after all splitting is done.
 */
#include "util/parser/CommandLineConverter.h"

#include "exceptions/Assertion.h"
#include "util/StringHelper.h"
#include "util/parser/CommandLineConverterException.h"

namespace util::parser {

namespace {

constexpr char BLANK = ' ';
constexpr char DOUBLE_QUOTE = '"';

}  // namespace

std::vector<std::string> CommandLineConverter::convert(const std::string& commandLine) {
    // The blank at the end closes the last argument like every other one.
    const std::string text = commandLine + BLANK;
    std::vector<std::string> arguments;
    std::size_t argumentStart = 0;
    std::size_t searchFrom = 0;
    while (argumentStart < text.size()) {
        const std::size_t spacePos = text.find(BLANK, searchFrom);
        const std::size_t fnuttPos = text.find(DOUBLE_QUOTE, searchFrom);
        // The two characters differ, so the positions match only when neither is found, and the
        // loop then stops.
        if (spacePos == fnuttPos) {
            exceptions::assertionFailed("spacePos != fnuttPos", __FILE__, __LINE__);
            break;
        }
        if (fnuttPos == std::string::npos || spacePos < fnuttPos) {
            const std::string command = text.substr(argumentStart, spacePos - argumentStart);
            // A run of blanks gives empty substrings, which are skipped; "" with its quotes is not
            // empty, so it gives one argument that the later stripping empties.
            if (!command.empty()) {
                ZS_ASSERT(command.find_first_not_of(" ") != std::string::npos,
                          "command.find_first_not_of(\" \") != string::npos");
                arguments.push_back(command);
            }
            argumentStart = spacePos + 1;
            searchFrom = argumentStart;
        } else {
            const std::size_t closingPos = text.find(DOUBLE_QUOTE, fnuttPos + 1);
            if (closingPos == std::string::npos) {
                throw CommandLineConverterException(
                    "Unmatched \" found when parsing command line: " + text);
            }
            // The quoted part, blanks included, stays in the current argument.
            searchFrom = closingPos + 1;
        }
    }
    // A failure while stripping is reported as an assertion, and the arguments are still returned.
    try {
        for (std::string& argument : arguments) {
            StringHelper::replace(argument, "\"", "");
        }
    } catch (...) {
        exceptions::assertionFailed("false", __FILE__, __LINE__);
    }
    return arguments;
}

}  // namespace util::parser
