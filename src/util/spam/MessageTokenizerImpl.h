#pragma once

#include <array>
#include <cstdint>

#include "util/spam/MessageTokenizer.h"

namespace util::spam {

/// MessageTokenizer with a fixed delimiter set: tokens are the runs of bytes
/// between delimiters, split as StringTokenizerImpl splits them, but read in
/// place, since a message holds hundreds of tokens and copying the text and
/// every token twice would cost a good share of a classification.
class MessageTokenizerImpl : public MessageTokenizer {
public:
    MessageTokenizerImpl();

    std::vector<std::string> tokenize(const std::string& text) const override;
    std::string getName() const override;

private:
    /// Bit i set when bytes[i] is a token byte, for the 64 bytes at `bytes`.
    std::uint64_t tokenByteMask(const char* bytes) const;

    std::array<bool, 256> _isDelimiter{};  // the 187 delimiter bytes
};

}  // namespace util::spam
