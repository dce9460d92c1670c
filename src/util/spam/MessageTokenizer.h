#pragma once

#include <string>
#include <vector>

namespace util::spam {

/// Cuts message text into the tokens every statistic rests on.
class MessageTokenizer {
public:
    virtual ~MessageTokenizer();

    /// The tokens of `text` in order, repetitions kept: maximal runs of ASCII
    /// letters, digits, "!", ",", ".", ":", ";", "?" and byte 255, case kept;
    /// runs longer than 29 bytes are dropped whole.
    virtual std::vector<std::string> tokenize(const std::string& text) const = 0;

    /// "words_and_punctuation".
    virtual std::string getName() const = 0;
};

}  // namespace util::spam
