#pragma once

#include <cstddef>
#include <string>

namespace util::parser {

/// Cuts a text into tokens separated by runs of delimiter bytes.
class StringTokenizer {
public:
    virtual ~StringTokenizer();

    /// Tokens still to come; the position does not move.
    virtual std::size_t countTokens() const = 0;

    /// True while a token is left.
    virtual bool hasMoreTokens() const = 0;

    /// The next token, moving past it. Without one it asserts
    /// "hasMoreTokens()" and returns an empty string.
    virtual std::string nextToken() = 0;
};

}  // namespace util::parser
