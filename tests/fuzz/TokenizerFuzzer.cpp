// Any bytes tokenise into tokens of 1 to 29 token bytes, in order.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SilentAssertionReporter.h"
#include "util/spam/MessageTokenizerImpl.h"

namespace {

// Only ASCII letters and digits count, because isalnum on bytes above 127 depends on the locale.
// Byte 0 is excluded before strchr, since strchr would match the string's terminating NUL.
bool isTokenByte(unsigned char byte) {
    const bool asciiLetterOrDigit = byte < 128 && std::isalnum(byte) != 0;
    return asciiLetterOrDigit || byte == 255 ||
           (byte != 0 && std::strchr("!,.:;?", byte) != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tests::fuzz::SilentAssertionReporter silent;
    // Built once per process and reused for every input.
    static const util::spam::MessageTokenizerImpl tokenizer;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t searchFrom = 0;
    for (const std::string& token : tokenizer.tokenize(text)) {
        if (token.empty() || token.size() > 29) {
            std::abort();
        }
        for (char byte : token) {
            if (!isTokenByte(static_cast<unsigned char>(byte))) {
                std::abort();
            }
        }
        // Searching from the end of the previous match checks that tokens occur in the text in
        // order and do not overlap.
        const std::size_t at = text.find(token, searchFrom);
        if (at == std::string::npos) {
            std::abort();
        }
        searchFrom = at + token.size();
    }
    return 0;
}
