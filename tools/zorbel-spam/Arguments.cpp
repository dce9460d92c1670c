/*
 * Splits the command-line words at the first "--" into options and operands. Commands then remove
 * the words they know from the options with takeFlag and takeValue; rest() checks what is left and
 * returns it, followed by the operands. Each call takes only the first occurrence of its word.
 */
#include "Arguments.h"

#include <algorithm>

namespace tools {

namespace {
const std::string END_OF_OPTIONS = "--";
}  // namespace

Arguments::Arguments(const std::vector<std::string>& words) {
    const auto end = std::find(words.begin(), words.end(), END_OF_OPTIONS);
    _options.assign(words.begin(), end);
    if (end != words.end()) {
        // The first "--" itself is dropped; a later "--" is kept as an operand.
        _operands.assign(end + 1, words.end());
    }
}

bool Arguments::takeFlag(const std::string& flag) {
    const auto found = std::find(_options.begin(), _options.end(), flag);
    if (found == _options.end()) {
        return false;
    }
    _options.erase(found);
    return true;
}

std::optional<std::string> Arguments::takeValue(const std::string& option) {
    const auto found = std::find(_options.begin(), _options.end(), option);
    if (found == _options.end()) {
        return std::nullopt;
    }
    // The value must also stand before "--": with "--dir -- x", --dir has no value, and that is an
    // error.
    if (found + 1 == _options.end()) {
        throw UsageError(option + " needs a value");
    }
    std::string value = *(found + 1);
    _options.erase(found, found + 2);
    return value;
}

std::vector<std::string> Arguments::rest() const {
    for (const std::string& word : _options) {
        // A lone "-" is a file name here, not an option.
        if (word.size() > 1 && word[0] == '-') {
            throw UsageError("unknown option " + word);
        }
    }
    std::vector<std::string> rest = _options;
    rest.insert(rest.end(), _operands.begin(), _operands.end());
    return rest;
}

}  // namespace tools
