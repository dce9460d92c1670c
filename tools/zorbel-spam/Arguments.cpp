#include "Arguments.h"

#include <algorithm>

namespace tools {

bool Arguments::takeFlag(const std::string& flag) {
    const auto found = std::find(_words.begin(), _words.end(), flag);
    if (found == _words.end()) {
        return false;
    }
    _words.erase(found);
    return true;
}

std::optional<std::string> Arguments::takeValue(const std::string& option) {
    const auto found = std::find(_words.begin(), _words.end(), option);
    if (found == _words.end()) {
        return std::nullopt;
    }
    if (found + 1 == _words.end()) {
        throw UsageError(option + " needs a value");
    }
    std::string value = *(found + 1);
    _words.erase(found, found + 2);
    return value;
}

std::vector<std::string> Arguments::rest() const {
    for (const std::string& word : _words) {
        if (word.size() > 1 && word[0] == '-' && word != "--") {
            throw UsageError("unknown option " + word);
        }
    }
    std::vector<std::string> rest;
    std::copy_if(_words.begin(), _words.end(), std::back_inserter(rest),
                 [](const std::string& word) { return word != "--"; });
    return rest;
}

}  // namespace tools
