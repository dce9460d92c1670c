/*
 * Tokenizes with two scans over a 256-entry delimiter table: skipDelimiters moves to the next
 * token start or END, and skipToken moves to the token's end. _position sits on a token start or
 * at END, so hasMoreTokens is one compare, and countTokens replays the scans without moving.
 */
#include "util/parser/StringTokenizerImpl.h"

#include "exceptions/Assertion.h"

namespace util::parser {

StringTokenizer::~StringTokenizer() = default;

StringTokenizerImpl::StringTokenizerImpl(const std::string& text, const std::string& delimiters)
    : _text(text), _delimiters(delimiters) {
    for (char delimiter : _delimiters) {
        // The cast to unsigned char makes bytes above 127 index the table instead of going
        // negative.
        _isDelimiter[static_cast<unsigned char>(delimiter)] = true;
    }
    _position = skipDelimiters(0);
}

std::size_t StringTokenizerImpl::skipDelimiters(std::size_t from) const {
    while (from < _text.size() && _isDelimiter[static_cast<unsigned char>(_text[from])]) {
        ++from;
    }
    return from < _text.size() ? from : END;
}

std::size_t StringTokenizerImpl::skipToken(std::size_t from) const {
    while (from < _text.size() && !_isDelimiter[static_cast<unsigned char>(_text[from])]) {
        ++from;
    }
    return from;
}

bool StringTokenizerImpl::hasMoreTokens() const { return _position != END; }

std::string StringTokenizerImpl::nextToken() {
    if (!hasMoreTokens()) {
        exceptions::assertionFailed("hasMoreTokens()", __FILE__, __LINE__);
        return {};
    }
    const std::size_t end = skipToken(_position);
    std::string token = _text.substr(_position, end - _position);
    // Skipping the delimiters here keeps _position on a token start; for "a,,b" with "," it moves
    // from 1 to 3.
    _position = skipDelimiters(end);
    return token;
}

std::size_t StringTokenizerImpl::countTokens() const {
    std::size_t count = 0;
    for (std::size_t position = _position; position != END;
         position = skipDelimiters(skipToken(position))) {
        ++count;
    }
    return count;
}

}  // namespace util::parser
