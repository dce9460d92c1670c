#pragma once

#include <array>

#include "util/parser/StringTokenizer.h"

namespace util::parser {

/// StringTokenizer over its own copy of the text. Every byte of the delimiter
/// string is a delimiter, the 0 byte included; both strings are taken by
/// length, so 0 bytes are ordinary bytes.
class StringTokenizerImpl : public StringTokenizer {
public:
    StringTokenizerImpl(const std::string& text, const std::string& delimiters);

    std::size_t countTokens() const override;
    bool hasMoreTokens() const override;
    std::string nextToken() override;

private:
    static constexpr std::size_t END = std::string::npos;

    std::size_t skipDelimiters(std::size_t from) const;
    std::size_t skipToken(std::size_t from) const;

    std::string _text;
    std::string _delimiters;
    std::array<bool, 256> _isDelimiter{};  // _delimiters as a table, for speed
    std::size_t _position = END;
};

}  // namespace util::parser
