/*
 * XORs bytes with a repeating key, keeping separate encode and decode positions that survive
 * between calls.
 */
#include "util/ScramblingCodecImpl.h"

namespace util {

Encoder::~Encoder() = default;
Decoder::~Decoder() = default;

ScramblingCodecImpl::ScramblingCodecImpl(const std::string& key) : _key(key) {}

std::string ScramblingCodecImpl::encode(const std::string& bytes) {
    return transform(bytes, _encodePosition);
}

std::string ScramblingCodecImpl::decode(const std::string& bytes) {
    return transform(bytes, _decodePosition);
}

void ScramblingCodecImpl::reset() {
    _encodePosition = 0;
    _decodePosition = 0;
}

std::string ScramblingCodecImpl::transform(const std::string& bytes, std::size_t& position) const {
    // With no key bytes there is nothing to index, so the input comes back unchanged.
    if (_key.empty()) {
        return bytes;
    }
    std::string output(bytes.size(), '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        output[i] = static_cast<char>(bytes[i] ^ _key[position]);
        // The position wraps to 0 after the last key byte: with a 3-byte key starting at position
        // 2, two bytes use key[2] then key[0] and leave the position at 1.
        if (++position == _key.size()) {
            position = 0;
        }
    }
    return output;
}

}  // namespace util
