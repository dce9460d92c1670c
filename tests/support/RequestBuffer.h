#pragma once

#include <cstdint>
#include <string>

namespace tests::support {

/// A classification request buffer: `announcedLength` as a 32-bit
/// little-endian length, then `message` (which may be shorter or longer).
inline std::string requestBuffer(const std::string& message, std::uint32_t announcedLength) {
    std::string buffer;
    for (int shift = 0; shift < 32; shift += 8) {
        buffer.push_back(static_cast<char>((announcedLength >> shift) & 0xFF));
    }
    return buffer + message;
}

/// The buffer of a well-formed request for `message`.
inline std::string requestBuffer(const std::string& message) {
    return requestBuffer(message, static_cast<std::uint32_t>(message.size()));
}

}  // namespace tests::support
