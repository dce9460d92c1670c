// Decoding undoes encoding for any key and text, and encoding in two pieces
// equals encoding at once.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "util/ScramblingCodecImpl.h"

// The first byte sets the key length and the second sets the cut, then the key and the text
// follow. For example, with 10 bytes and data[0] 5, the key is 5 % 9 = 5 bytes and the text is the
// last 3.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::size_t keyLength = data[0] % (size - 1);
    const std::size_t split = data[1];
    const std::string key(reinterpret_cast<const char*>(data + 2), std::min(keyLength, size - 2));
    const std::string text(reinterpret_cast<const char*>(data + 2 + key.size()),
                           size - 2 - key.size());

    util::ScramblingCodecImpl whole(key);
    util::ScramblingCodecImpl pieces(key);
    const std::string encoded = whole.encode(text);
    const std::size_t cut = std::min(split, text.size());
    const std::string first = pieces.encode(text.substr(0, cut));
    // pieces is called twice in a row, so the check holds only if its second call carries on where
    // the first stopped. Decode runs on whole after it has already encoded.
    if (first + pieces.encode(text.substr(cut)) != encoded || whole.decode(encoded) != text) {
        std::abort();
    }
    return 0;
}
