#include "util/spam/MessageTokenizerImpl.h"

#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Tokens up to this long are copied as this many bytes, as long as the text
// holds them: the most that libstdc++ keeps in the string itself.
constexpr std::size_t SHORT_COPY = 15;

// Text is classified 64 bytes at a time, one bit a byte.
constexpr std::size_t BLOCK = 64;

#if defined(__SSE2__)
/// Bit i set when bytes[i] is a token byte, for 16 bytes: the same set as
/// isTokenByte and byte 255, tested as ranges and single bytes at once.
std::uint64_t tokenByteMask16(const char* bytes) {
    const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const auto inRange = [](__m128i values, char low, char high) {
        const __m128i offset = _mm_sub_epi8(values, _mm_set1_epi8(low));
        return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(static_cast<char>(high - low))),
                              offset);
    };
    const auto equal = [&text](char byte) { return _mm_cmpeq_epi8(text, _mm_set1_epi8(byte)); };
    // Setting bit 5 folds the capitals onto the small letters and nothing else onto them.
    const __m128i letters = inRange(_mm_or_si128(text, _mm_set1_epi8(0x20)), 'a', 'z');
    const __m128i digitsColonSemicolon = inRange(text, '0', ';');
    const __m128i punctuation = _mm_or_si128(_mm_or_si128(equal('!'), equal(',')),
                                             _mm_or_si128(equal('.'), equal('?')));
    const __m128i tokenBytes =
        _mm_or_si128(_mm_or_si128(letters, digitsColonSemicolon),
                     _mm_or_si128(punctuation, equal(static_cast<char>(0xFF))));
    return static_cast<std::uint16_t>(_mm_movemask_epi8(tokenBytes));
}
#endif

}  // namespace

std::uint64_t MessageTokenizerImpl::tokenByteMask(const char* bytes) const {
    std::uint64_t mask = 0;
#if defined(__SSE2__)
    for (std::size_t part = 0; part < BLOCK; part += 16) {
        mask |= tokenByteMask16(bytes + part) << part;
    }
#else
    for (std::size_t i = 0; i < BLOCK; ++i) {
        mask |= std::uint64_t{!_isDelimiter[static_cast<unsigned char>(bytes[i])]} << i;
    }
#endif
    return mask;
}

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
    const auto keep = [&tokens, &text](std::size_t start, std::size_t end) {
        const std::size_t length = end - start;
        if (length <= SHORT_COPY && text.size() - start >= SHORT_COPY) {
            // A copy of fixed length is a few moves rather than a call; the
            // string then drops the bytes past the token.
            tokens.emplace_back(text.data() + start, SHORT_COPY).resize(length);
        } else if (length <= MAX_TOKEN_LENGTH) {
            tokens.emplace_back(text.data() + start, length);
        }
    };
    // Tokens start where a token byte follows a delimiter and end where a
    // delimiter follows a token byte; both show as bits of the block's mask
    // and its shift, so a block is cut with a few bit operations per token.
    bool inToken = false;
    std::size_t tokenStart = 0;
    for (std::size_t block = 0; block < text.size(); block += BLOCK) {
        std::uint64_t mask = 0;
        if (text.size() - block >= BLOCK) {
            mask = tokenByteMask(text.data() + block);
        } else {
            char last[BLOCK] = {};  // 0 bytes are delimiters
            std::memcpy(last, text.data() + block, text.size() - block);
            mask = tokenByteMask(last);
        }
        const std::uint64_t before = mask << 1 | std::uint64_t{inToken};
        std::uint64_t starts = mask & ~before;
        std::uint64_t ends = ~mask & before;
        while (true) {
            std::uint64_t& next = inToken ? ends : starts;
            if (next == 0) {
                break;
            }
            const std::size_t position = block + static_cast<std::size_t>(std::countr_zero(next));
            next &= next - 1;
            if (inToken) {
                keep(tokenStart, position);
            } else {
                tokenStart = position;
            }
            inToken = !inToken;
        }
    }
    if (inToken) {
        keep(tokenStart, text.size());
    }
    return tokens;
}

std::string MessageTokenizerImpl::getName() const { return "words_and_punctuation"; }

}  // namespace util::spam
