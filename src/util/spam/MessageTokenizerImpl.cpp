#include "util/spam/MessageTokenizerImpl.h"

#include <cctype>
#include <cstring>

#include "util/spam/SpamConstants.h"

namespace util::spam {

MessageTokenizer::~MessageTokenizer() = default;

namespace {

constexpr const char* TOKEN_PUNCTUATION = "!,.:;?";

// Mail averages a token every six or so bytes; used only to size the result.
constexpr std::size_t EXPECTED_BYTES_PER_TOKEN = 6;

// The loop stops before 255 on purpose: byte 255 is a token byte, like a letter.
constexpr int LAST_DELIMITER_CANDIDATE = 254;

bool isTokenByte(int byte) {
    const bool asciiLetterOrDigit = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                    (byte >= '0' && byte <= '9');
    return asciiLetterOrDigit || std::strchr(TOKEN_PUNCTUATION, byte) != nullptr;
}

}  // namespace

MessageTokenizerImpl::MessageTokenizerImpl() {
    for (int byte = 0; byte <= LAST_DELIMITER_CANDIDATE; ++byte) {
        // strchr finds the terminator for 0, so test 0 apart: it is a delimiter.
        if (byte == 0 || !isTokenByte(byte)) {
            _isDelimiter[static_cast<std::size_t>(byte)] = true;
        }
    }
}

std::vector<std::string> MessageTokenizerImpl::tokenize(const std::string& text) const {
    std::vector<std::string> tokens;
    tokens.reserve(text.size() / EXPECTED_BYTES_PER_TOKEN);
    const auto isDelimiter = [this](char byte) {
        return _isDelimiter[static_cast<unsigned char>(byte)];
    };
    const char* const end = text.data() + text.size();
    const char* position = text.data();
    while (position != end) {
        while (position != end && isDelimiter(*position)) {
            ++position;
        }
        const char* const start = position;
        while (position != end && !isDelimiter(*position)) {
            ++position;
        }
        const auto length = static_cast<std::size_t>(position - start);
        if (length > 0 && length <= MAX_TOKEN_LENGTH) {
            tokens.emplace_back(start, length);
        }
    }
    return tokens;
}

std::string MessageTokenizerImpl::getName() const { return "words_and_punctuation"; }

}  // namespace util::spam
